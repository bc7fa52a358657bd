/*
 * Offers two automation commands over the live player record. `daily.state` gathers figures from
 * the record, and from the controller and the open wheel when there are any; `daily.work` changes
 * the record and saves it. Both look up what they need when they run, so they can be registered
 * before a controller or a view exists.
 */
#include "app/DailyCommands.h"

#include "economy/controller/GameMgr.h"
#include "economy/daily/SaveBoxDM.h"
#include "economy/record/UserInfo.h"
#include "economy/views/SpinView.h"
#include "engine/automation/Automation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "shell/view/UIMgr.h"


namespace app {

void RegisterDailyCommands() {
    using economy::GameMgr;
    using economy::SpinView;
    using economy::UserInfo;
    using engine::Automation;
    Automation::Register("daily.state", [](const Automation::Json&) {
        const UserInfo& u = UserInfo::Instance();
        Automation::Json out{{"goldNum", u.goldNum},
                             {"redPackageNum", u.redPackageNum},
                             {"spinNum", u.spinNum},
                             {"signDayRewardList", u.signDayRewardList},
                             {"completeSignContinuityDay", u.completeSignContinuityDay},
                             {"completeWaterOrWormNumDay", u.completeWaterOrWormNumDay},
                             {"boxRedPackageNum_cur", u.boxRedPackageNum_cur},
                             {"boxRedPackageNum_before", u.boxRedPackageNum_before},
                             {"uid", u.uid}};
        // "now", "wheelAngle" and "curIndex" are left out when their source is missing, so a
        // script must test for the key first.
        if (const GameMgr* g = GameMgr::Instacne) out["now"] = g->NowTime().ToString();
        shell::UIMgr* mgr = shell::UIMgr::Instance();
        // A cast of null gives null, so a missing manager and a closed wheel skip the block in the
        // same way.
        if (auto* spin = mgr ? dynamic_cast<SpinView*>(mgr->FindView("SpinView")) : nullptr) {
            out["wheelAngle"] = spin->wheel->localRotation;
            out["curIndex"] = spin->curIndex;
        }
        return out;
    });
    // Stands in for the garden's waterings and worm removals of the day: the day's work count grows
    // by `n`, the check-in streak by one when it reaches the threshold, and the record is uploaded.
    Automation::Register("daily.work", [](const Automation::Json& cmd) {
        const auto n = static_cast<int>(Automation::Integer(cmd, "n", 1, 100));
        // The rollover check comes before the counting, so that the work falls on the current
        // day's figures.
        economy::CheckDailyRollover();
        UserInfo& u = UserInfo::Instance();
        const int least = GameMgr::Instacne ? GameMgr::Instacne->dataConfig.signDayCompleteWaterOrWormLeastNum : 6;
        // Testing for equality adds to the streak only at the moment the count reaches the
        // threshold. With a threshold of 6, a count of 4 and n = 5 the count runs 5, 6, 7, 8, 9
        // and the streak grows once, at 6; a further call from 9 leaves it alone.
        for (int i = 0; i < n; ++i)
            if (++u.completeWaterOrWormNumDay == least) ++u.completeSignContinuityDay;
        u.SaveUserInfo(true);
        return Automation::Json{{"completeSignContinuityDay", u.completeSignContinuityDay}};
    });
}

} // namespace app
