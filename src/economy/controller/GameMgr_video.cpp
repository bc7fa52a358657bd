// Floating red packets, completed rewarded videos and the return from the background.
#include "economy/controller/GameMgr.h"

#include "economy/controller/Links.h"

#include "engine/util/Random.h"
#include "shell/event/EventMgr.h"

namespace economy {

namespace {

// Advert placements used here.
constexpr const char* id_redpack_piaofu_video = "20006";
constexpr const char* id_redpack_garden_piaofu_video = "20015";
constexpr const char* id_splash = "20011";

} // namespace

// Reports the click, shows a rewarded video and, from its reward callback, requests a credit of
// kind 5, whose result ends in onCredit. Because `ac` runs only there, it is not called when the
// video gives no reward.
void GameMgr::ClickRedpack_pf(std::function<void()> ac, int pos) {
    // Taken at the click, so the events sent after the video still carry the level on which the
    // packet was tapped.
    const int level = UserInfo::Instance().curLevelID;
    const bool board = pos == 0;
    const std::string eventName = board ? "PullzeGame" : "OrchardGame";
    AdvertSink& adverts = links::Adverts();

    AnalyticsEvent click{eventName, {}, {}, {}};
    click.strings["activity_state"] = board ? "点击消除漂浮红包" : "点击果园漂浮红包";
    click.strings["packet_kind"] = "漂浮红包";
    click.ints["activity_state_value"] = 9;
    if (board) click.ints["level_number"] = level;
    adverts.Send(click);

    engine::Weak<GameMgr> self(this);
    // `ac` runs first, whether or not the credit succeeded. The controller is looked up
    // afterwards, so an `ac` that removes it ends the callback there.
    auto onCredit = [self, ac, board, level, eventName](bool ok) {
        if (ac) ac();
        auto* g = self.get();
        if (!g) return;
        g->CheckUserDataLocalAndServer();
        AdvertSink& sink = links::Adverts();

        AnalyticsEvent pop{"pop_click", {}, {}, {}};
        pop.strings["packet_kind"] = "红包券";
        pop.ints["level_number"] = level;
        pop.ints["is_need_view_ad"] = 1;
        // AddRedpack sets this to 0 before sending, so the amount of an earlier packet is not
        // reported here.
        pop.ints["packet_money"] = g->addRedpackNum;
        sink.Send(pop);

        AnalyticsEvent result{eventName, {}, {}, {}};
        result.strings["packet_kind"] = "漂浮红包";
        result.strings["reward_kind"] = board ? "红包券" : "金币";
        if (ok) {
            result.strings["activity_state"] = board ? "领取消除漂浮红包成功" : "领取果园漂浮红包成功";
            result.ints["activity_state_value"] = 10;
            result.ints["reward_number"] = g->addRedpackNum;
            if (board) result.ints["level_number"] = level;
        } else {
            result.strings["activity_state"] = board ? "领取消除漂浮红包校验失败" : "领取果园漂浮红包校验失败";
        }
        sink.Send(result);
    };
    // Kind 5 takes its extra values from the last video, so no `other` is passed; the final 2 is
    // the index creditAnswered hands to the reward screen.
    adverts.ShowRewardVideo(board ? id_redpack_piaofu_video : id_redpack_garden_piaofu_video, true,
                            [self, onCredit] {
                                if (auto* g = self.get()) g->AddRedpack(5, onCredit, std::nullopt, 2);
                            });
}

void GameMgr::OnCompleteVideo(bool isVideoRedpack) {
    const int a = engine::Random::Range(dataConfig.rewardRedpack_Video_Box_Min, dataConfig.rewardRedpack_Video_Box_Max);
    UserInfo& u = UserInfo::Instance();
    u.boxRedPackageNum_cur += a;
    // The box, addBoxNum and the count are all updated before the events below, so listeners that
    // read them see the new values.
    addBoxNum = a;
    // The device's own count, uploaded as its report; the server's count (serverVideoNum) decides.
    u.totalVideoNum += 1;
    shell::EventMgr::Invoke(shell::EventNames::OnCheckPoint_sign);
    shell::EventMgr::Invoke(shell::EventNames::OnVideoSuccess_RewardRedpack, isVideoRedpack);
    shell::EventMgr::Invoke(shell::EventNames::OnCheckPointMoneyEvent, 1);
}

void GameMgr::OnApplicationPause(bool pause) {
    if (pause) {
        // Both ends of the absence are measured on the device clock, since serverTime advances
        // only by the frame time Update collects.
        pauseTime = DateTime::Now();
        return;
    }
    // Asked for on each return, because time spent without frames is missing from serverTime.
    requestServerTime();
    AdvertSink& adverts = links::Adverts();
    if (!adverts.IsAdShowing()) {
        const double away = DateTime::Now().SecondsSince(pauseTime);
        // The absence must be strictly longer than the configured seconds: with a setting of 30,
        // 30.0 shows nothing and 30.5 may show the splash. An open login screen or a lost network
        // also prevents it, the latter without a tip.
        if (away > static_cast<double>(adConfig.t_splash_gameback) && !links::Views().IsLoginOpen() &&
            IsNet(false))
            adverts.ShowSplash(id_splash);
    }
    // Cleared only after the test above has read it; cleared earlier, coming back from an advert
    // would count as a return to the app and could bring up a splash.
    adverts.ClearAdShowing();
}

} // namespace economy
