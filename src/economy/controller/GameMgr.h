// The application controller: one persistent object from start-up to the end of the process.
//
// It keeps the clock that follows the server (NowTime), music and effects, the configuration
// records of the login, the gold / coupon credits and cash withdrawals (each at most one in flight;
// the server's answer carries the balances, written into the player record), the last known server
// copy of the record and the upload of its differences, the floating red packets, the count of
// completed rewarded videos, the splash advert on return and the avatar cache. It reaches the network,
// the SDK, the screens and audio only through the links of economy/ports, installed by the app with
// engine::Services; every server answer is read and applied by ServerAnswers.h. Main thread only.
// Reached as GameMgr::Instacne.
#pragma once

#include "economy/config/GameConfigs.h"
#include "economy/controller/Record.h"
#include "economy/ports/AudioPort.h"
#include "economy/ports/HostPorts.h"
#include "economy/ports/ServerPorts.h"
#include "economy/ports/ViewPorts.h"
#include "economy/record/DayRollover.h"
#include "economy/record/NestedRecords.h"
#include "economy/record/Sameness.h"
#include "economy/record/UserInfo.h"
#include "economy/record/WXResultUserInfo.h"
#include "economy/time/DateTime.h"
#include "engine/core/Component.h"
#include "engine/util/Json.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace economy {

// The application's version text, sent with uploads.
const std::string& AppVersion();

class GameMgr : public engine::Component {
public:
    using Callback = std::function<void(bool)>;

    // NOTE: `Instacne` keeps its established spelling.
    static inline GameMgr* Instacne = nullptr;

    ServerEnv curEnv = ServerEnv::test;
    DateTime serverTime;
    bool hasSerTime = true;
    float passTime = 0;
    std::string url_private;
    std::string url_user;
    bool redPackFuncState = true;
    AudioSourceId asourceBG = 0;
    AudioSourceId asourceSound = 0;
    float soundV = 1;
    WXResultUserInfo wxInfo;
    IconTexture head;
    std::unique_ptr<UserInfo> user_server;  // null until the login answer
    GameADConfig adConfig;
    GameDataConfig dataConfig;
    float addFalseNum = 0;
    std::int32_t addGoldNum = 0;
    std::int32_t addRedpackNum = 0;
    std::int32_t addBoxNum = 0;
    DateTime pauseTime;
    bool canWithdrawal = false;
    std::int32_t isUpdate = 0;
    std::string updateUrl;
    std::string updateDesc;
    // The request in flight of each kind, or none.
    std::optional<AddCoinRequest> www_gold;
    std::optional<AddCoinRequest> www_redpack;
    std::optional<WithdrawalRequest> www_withdrawal;
    std::vector<MoneyWithdrawalRecord> moneyRecordList;
    std::vector<Record> otherRecordList;
    std::string game_version = "A";
    // The server's day zone (login answer); the device's zone until then.
    DayZone dayZone;
    // The server's count of rewarded videos (login, credit, withdrawal and reward-callback answers):
    // what the withdrawal condition and the save box go by. The record's own count is only uploaded.
    std::int32_t serverVideoNum = 0;
    // The garden's order milestone (3, 6, 10) the next video red packet (kind 5) is claimed for;
    // none for every other packet. Set by the garden while its milestone offer is open.
    std::optional<int> redpackMilestone;
    std::map<std::string, IconTexture> headDic;
    std::set<std::string> loadingIconUrl;

    // Lifecycle (component): Awake is creation, Start sends the server-time request and starts the
    // music, Update advances the server clock.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Clock.
    DateTime NowTime() const;
    void SetServerTime(DateTime dt);
    // The same from the wire's milliseconds.
    void SetServerTimeMillis(std::int64_t serverMillis);

    // Audio.
    float musicV() const { return musicV_; }
    void musicV(float value);
    void PlayMusic();
    void PlaySound(const std::string& resName);
    void PlaySound_Loop(AudioSourceId source, const std::string& resName);
    void ClickBtn();

    static std::string GetSeedName(int seed);

    // WeChat identity and avatars.
    void SetWXInfo(const std::optional<WXResultUserInfo>& info);
    void LoadIcon(const std::string& url, std::function<void(IconTexture)> complete);

    // Credits. `complete` may be empty. `other` is the kind's extra value ("index" or "num").
    void AddGold(int id, Callback complete, std::optional<int> other = std::nullopt, bool showGetMoenyUI = false);
    void AddRedpack(int id, Callback complete, std::optional<int> other = std::nullopt, int index = 0);
    void AddFalseMoney(float money);

    // Withdrawals: type 0 gold tier, 1 red-packet tier.
    void Withdrawarl(int type, int id, Callback complete);
    void OnWithdrawSuccess(int type, int id);

    // The login and the lists the start-up fetches; `done(ok)` after the answer was applied.
    void Login(Callback done);
    void RequestLamp(Callback done);
    void RequestSham(Callback done);

    // Upload of the record's differences from the last known server copy.
    void CheckUserDataLocalAndServer();
    // The save message's body for the current differences; empty when nothing differs or no server
    // copy is known.
    std::optional<engine::OrderedJson> BuildUploadJson() const;

    // Floating red packet: pos 0 the level screen's, 1 the garden's.
    void ClickRedpack_pf(std::function<void()> ac, int pos);
    void OnCompleteVideo(bool isVideoRedpack);
    void OnApplicationPause(bool pause);

    // Sameness of record collections, as the login merge and the upload use it (Sameness.h).
    static bool IsSame(const Dictionary_Ser<int, int>& a, const Dictionary_Ser<int, int>& b) { return economy::IsSame(a, b); }
    static bool IsSame1(const Dictionary_Ser<int, bool>& a, const Dictionary_Ser<int, bool>& b) { return economy::IsSame1(a, b); }
    static bool IsSame2(const Dictionary_Ser<int, GroundOrder>& a, const Dictionary_Ser<int, GroundOrder>& b) {
        return economy::IsSame2(a, b);
    }
    static bool IsSame3(const Dictionary_Ser<int, GroundInfo>& a, const Dictionary_Ser<int, GroundInfo>& b) {
        return economy::IsSame3(a, b);
    }
    static bool IsSame5(const std::vector<int>& a, const std::vector<int>& b) { return economy::IsSame5(a, b); }

    bool IsNet(bool tips) const;
    bool IsCanShowFeed() const;
    bool CheckUpdate(std::function<void()> complete);

    // The pseudo-money balance stays just below its 200-yuan withdrawal threshold.
    static constexpr float kFalseMoneyCap = 199.99f;

private:
    void creditAnswered(bool ok, bool gold, int index, bool showGetMoenyUI, Callback complete);
    void requestServerTime();

    float musicV_ = 1;
    bool duplicate_ = false;  // a second controller, destroyed at the end of its first frame
};

} // namespace economy
