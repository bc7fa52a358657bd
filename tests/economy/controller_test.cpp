/*
 * Drives one GameMgr through recorded links: a test calls gm, then reads the lists and counters
 * that links gathered or answers a waiting request by hand. Asynchronous work moves only when the
 * test pushes it, so a frame must run before start-up effects show, and FinishLoads before a clip
 * plays. Player progress sits in the UserInfo singleton, which tests also write directly to set up
 * a state. The closing test uses the plainer EconomyTest fixture and checks the implementations
 * that Services::Get supplies when Find has nothing registered.
 */
#include "ControllerFixture.h"

#include "economy/controller/SoundType.h"
#include "engine/audio/Audio.h"
#include "engine/util/Random.h"

using economy::DateTime;
using economy::GameMgr;
using economy::UserInfo;

TEST_F(ControllerTest, CreationKeepsTheFirstControllerAndSetsUp) {
    EXPECT_EQ(GameMgr::Instacne, gm);
    EXPECT_TRUE(gm->gameObject()->persistent());
    EXPECT_EQ(links->requests->env, economy::ServerEnv::test);
    EXPECT_EQ(gm->serverTime, now_);
    EXPECT_EQ(gm->pauseTime, now_);

    // A duplicate must remove itself together with its object and leave the static pointer on the
    // first controller.
    auto* second = engine::GameObject::Create("GameMgr2")->AddComponent<GameMgr>();
    // The raw pointer dangles once the duplicate is destroyed, so a weak handle is taken first and
    // asked through Exists.
    engine::Weak<engine::GameObject> secondObject(second->gameObject());
    // Removal is checked after a frame. The same frame starts the survivor, so a count of 2 would
    // mean that the duplicate had started as well.
    Frames(1);
    EXPECT_FALSE(secondObject.Exists());
    EXPECT_EQ(GameMgr::Instacne, gm);
    EXPECT_EQ(links->serverTime->requests, 1) << "only the surviving controller asks for the time";
}

TEST_F(ControllerTest, StartAsksForTheTimeAndPlaysTheMusic) {
    // Written before the first frame because the volume is read during start: 0 gives soundV 0,
    // while the music setting, untouched here, comes out as 1.
    engine::Settings::SetInt("Sound", 0);
    Frames(1);
    EXPECT_EQ(links->serverTime->requests, 1);
    EXPECT_EQ(gm->soundV, 0.0f);
    EXPECT_EQ(gm->musicV(), 1.0f);
    ASSERT_EQ(links->audio->loads.size(), 1u);
    EXPECT_EQ(links->audio->loads[0].first, "bgm");
    links->audio->FinishLoads(true);
    // An entry reads source number, clip key, then "loop" for a repeating clip. Music goes to
    // source 1 and effects to source 2.
    EXPECT_EQ(links->audio->plays, std::vector<std::string>{"1:bgm:loop"});

    gm->PlaySound(economy::SoundType::win);
    links->audio->FinishLoads(true);
    EXPECT_EQ(links->audio->plays.size(), 1u) << "effects are off";
    gm->soundV = 1;
    gm->ClickBtn();
    // This call leaves no entry even after its loads finish: the expected list holds only the
    // music, the click and the loop on the real source.
    gm->PlaySound_Loop(99, economy::SoundType::spin);  // a source that does not exist
    gm->PlaySound_Loop(gm->asourceSound, economy::SoundType::spin);
    links->audio->FinishLoads(true);
    EXPECT_EQ(links->audio->plays,
              (std::vector<std::string>{"1:bgm:loop", "2:ui_click", "2:zhuanpan:loop"}));
    // soundV is still 1 here, so the failed load is the only thing that keeps the clip silent.
    gm->PlaySound(economy::SoundType::fail);
    links->audio->FinishLoads(false);
    EXPECT_EQ(links->audio->plays.size(), 3u) << "a clip that did not load plays nothing";
}

TEST_F(ControllerTest, ClockFollowsTheServerAndAdvancesInWholeSeconds) {
    Frames(1);
    // Answers the pending time request by calling its stored callback with the instant in
    // converted form; NowTime must give the same instant back.
    links->serverTime->onTime(economy::mTools::ConvertDateTime(DateTime::FromParts(2026, 6, 1, 12)));
    EXPECT_EQ(gm->NowTime(), DateTime::FromParts(2026, 6, 1, 12));
    // Two steps gather 0.8 s in passTime and the clock stands still. The third reaches 1.2 s, and
    // the whole 1.2 is added, not just 1, after which passTime restarts from 0. The tolerance
    // covers the rounding of summed floats.
    engine::Engine::Step(0.4f);
    engine::Engine::Step(0.4f);
    EXPECT_EQ(gm->NowTime(), DateTime::FromParts(2026, 6, 1, 12)) << "less than a second gathered";
    engine::Engine::Step(0.4f);
    EXPECT_NEAR(gm->NowTime().SecondsSince(DateTime::FromParts(2026, 6, 1, 12)), 1.2, 1e-5);
    EXPECT_EQ(gm->passTime, 0.0f);

    // Clearing the flag switches NowTime to the device clock that SetNow controls; SetServerTime
    // raises the flag again by itself.
    gm->hasSerTime = false;
    SetNow(DateTime::FromParts(2030, 1, 1));
    EXPECT_EQ(gm->NowTime(), DateTime::FromParts(2030, 1, 1)) << "device time without the server";
    gm->SetServerTime(DateTime::FromParts(2026, 6, 2));
    EXPECT_TRUE(gm->hasSerTime);
    EXPECT_EQ(gm->NowTime(), DateTime::FromParts(2026, 6, 2));
}

TEST_F(ControllerTest, SplashOnReturnOnlyAfterMoreThanTheBackgroundTime) {
    Frames(1);
    struct Case {
        double away;
        bool adShowing, loginOpen, reachable, splash;
    };
    // The first two rows pin the limit: 15.0 s away is not enough, 15.1 s is. The other rows stay
    // away 60 s, long enough, and each sets one thing that suppresses the splash: an advert
    // showing, the login open, or no network.
    const Case cases[] = {
        {15.0, false, false, true, false}, {15.1, false, false, true, true}, {60, true, false, true, false},
        {60, false, true, true, false},    {60, false, false, false, false},
    };
    int timeRequests = links->serverTime->requests;
    for (const auto& c : cases) {
        links->adverts->splashes.clear();
        links->adverts->showing = c.adShowing;
        links->views->loginOpen = c.loginOpen;
        links->requests->reachable = c.reachable;
        gm->OnApplicationPause(true);
        SetNow(now_.AddSeconds(c.away));
        gm->OnApplicationPause(false);
        EXPECT_EQ(links->adverts->splashes.size(), c.splash ? 1u : 0u) << c.away;
        if (c.splash) {
            EXPECT_EQ(links->adverts->splashes[0], "20011");
        }
        // The flag is cleared also in the row where it suppressed the splash, so a shown advert
        // holds back one return and not the following ones.
        EXPECT_FALSE(links->adverts->showing) << "the advert flag is cleared";
        // The pre-increment demands exactly one more request for each return, with or without a
        // splash and even while the network is unreachable.
        EXPECT_EQ(links->serverTime->requests, ++timeRequests) << "the time is asked again";
    }
}

TEST_F(ControllerTest, CompletedVideoFillsTheBoxAndRaisesItsEvents) {
    std::vector<std::string> events;
    shell::EventMgr::SetObserver([&](shell::EventNames n, const std::any&) { events.emplace_back(shell::EventName(n)); });
    // A fixed seed makes the run repeatable, yet the checks use only the range, so they do not
    // depend on the generator's sequence.
    engine::Random::InitState(7);
    UserInfo& u = UserInfo::Instance();
    // A start value other than 0 shows that the amount is added to the box and does not replace
    // it.
    u.boxRedPackageNum_cur = 100;
    for (int i = 0; i < 20; ++i) {
        const int before = u.boxRedPackageNum_cur;
        gm->OnCompleteVideo(true);
        // The draw is half-open: 300 can come up, 399 is the largest amount and 400 is excluded.
        EXPECT_GE(gm->addBoxNum, 300);
        EXPECT_LT(gm->addBoxNum, 400);
        EXPECT_EQ(u.boxRedPackageNum_cur, before + gm->addBoxNum);
    }
    EXPECT_EQ(u.totalVideoNum, 20);
    // Stops the test when fewer events arrived, because begin() + 3 on the next line would then
    // run past the end.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ((std::vector<std::string>(events.begin(), events.begin() + 3)),
              (std::vector<std::string>{"OnCheckPoint_sign", "OnVideoSuccess_RewardRedpack", "OnCheckPointMoneyEvent"}));
    EXPECT_TRUE(engine::Settings::GetString("UserData").empty()) << "not saved here";
}

TEST_F(ControllerTest, AvatarCacheFetchesOnceAndRetriesAfterAFailure) {
    std::vector<economy::IconTexture> got;
    auto keep = [&](economy::IconTexture t) { got.push_back(std::move(t)); };
    // An empty address neither starts a fetch nor calls back; got is still empty after the next
    // two calls.
    gm->LoadIcon("", keep);
    EXPECT_TRUE(links->requests->fetched.empty());
    gm->LoadIcon("http://127.0.0.1/a.png", keep);
    gm->LoadIcon("http://127.0.0.1/a.png", keep);  // in flight: this caller gets nothing
    ASSERT_EQ(links->requests->fetched.size(), 1u);
    // A null sprite is a failed download. The callback is run before it is popped, since popping
    // destroys it. The caller is not told of the failure, and the address becomes fetchable again.
    links->requests->pending.front()(nullptr);
    links->requests->pending.pop_front();
    EXPECT_TRUE(got.empty());
    gm->LoadIcon("http://127.0.0.1/a.png", keep);
    ASSERT_EQ(links->requests->fetched.size(), 2u) << "a failure is not cached";
    auto texture = engine::Sprite::Create(std::make_shared<engine::Texture2D>(2, 2));
    links->requests->pending.front()(texture);
    links->requests->pending.pop_front();
    // Served from the cache without a third fetch. got[0] came from the finished download, got[1]
    // from this call.
    gm->LoadIcon("http://127.0.0.1/a.png", keep);
    EXPECT_EQ(links->requests->fetched.size(), 2u);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], texture);
}

TEST_F(ControllerTest, WechatResultIsStoredItsAvatarLoadedAndTheLoginTold) {
    links->views->loginOpen = true;
    // A login without a result still notifies the open login view, with false, and queues no
    // avatar.
    gm->SetWXInfo(std::nullopt);
    EXPECT_EQ(links->views->wxNotices, std::vector<bool>{false});
    economy::WXResultUserInfo info;
    info.unionId = "union-9";
    info.accessToken = "token";
    info.userInfo.iconUrl = "http://127.0.0.1/me.png";
    gm->SetWXInfo(info);
    EXPECT_EQ(links->views->wxNotices, (std::vector<bool>{false, true}));
    EXPECT_EQ(economy::WXResultUserInfo::ReadWechatInfo().unionId, "union-9");
    auto texture = engine::Sprite::Create(std::make_shared<engine::Texture2D>(1, 1));
    // The login view was told before this picture arrived; head is filled only when the fetch
    // answers.
    links->requests->pending.front()(texture);
    EXPECT_EQ(gm->head, texture);
}

TEST_F(ControllerTest, SmallQueries) {
    // Seeds 1 to 4 have names. The neighbours 0 and 5 check both ends, where the answer is an
    // empty string.
    const std::pair<int, const char*> seeds[] = {{0, ""}, {1, "苹果"}, {2, "梨"}, {3, "香蕉"}, {4, "蓝莓"}, {5, ""}};
    for (const auto& [seed, name] : seeds) EXPECT_EQ(GameMgr::GetSeedName(seed), name);

    // Values other than 1 and 2 must also leave updates untouched, which the single comparison
    // after both loops proves.
    for (int value : {0, 3, -1}) {
        gm->isUpdate = value;
        EXPECT_FALSE(gm->CheckUpdate(nullptr));
    }
    for (int value : {1, 2}) {
        gm->isUpdate = value;
        EXPECT_TRUE(gm->CheckUpdate(nullptr));
    }
    EXPECT_EQ(links->views->updates, (std::vector<int>{1, 2}));

    EXPECT_FALSE(gm->IsCanShowFeed());
    UserInfo::Instance().curLevelID = 2;
    EXPECT_TRUE(gm->IsCanShowFeed());

    EXPECT_TRUE(gm->IsNet(true));
    links->requests->reachable = false;
    // The argument decides whether a failed check shows a tip. The silent call comes first so that
    // the list can be seen empty before the loud one fills it.
    EXPECT_FALSE(gm->IsNet(false));
    EXPECT_TRUE(links->views->tips.empty());
    EXPECT_FALSE(gm->IsNet(true));
    EXPECT_EQ(links->views->tips, std::vector<std::string>{"请检测网络连接是否通畅"});
}

TEST_F(EconomyTest, LocalLinksPlayThroughTheEngineAndRunRewardsWithoutScreens) {
    ASSERT_EQ(engine::Services::Find<economy::AudioPlayer>(), nullptr);
    economy::AudioPlayer& audio = engine::Services::Get<economy::AudioPlayer>();
    const auto music = audio.CreateSource("bgmusic", true, 0.5f);
    bool loaded = false;
    // The callback runs before LoadClip returns, so the captured flag can be read on the next
    // line.
    audio.LoadClip("bgm", [&](bool ok) { loaded = ok; });
    ASSERT_TRUE(loaded) << "the packaged catalogue has the music";
    audio.Play(music, "bgm", true);
    ASSERT_TRUE(engine::Audio::music().clip);
    EXPECT_EQ(engine::Audio::music().clip->key, "bgm");
    EXPECT_TRUE(engine::Audio::music().isPlaying());
    EXPECT_FLOAT_EQ(engine::Audio::music().volume(), 0.5f);
    // loaded is still true from the music, so reading false proves that the callback ran and
    // reported the failure.
    audio.LoadClip("no_such_clip", [&](bool ok) { loaded = ok; });
    EXPECT_FALSE(loaded);
    engine::Audio::music().Stop();

    bool taken = false;
    economy::ViewOpener& views = engine::Services::Get<economy::ViewOpener>();
    // With no scene to show the reward, the opener calls the take callback at once, so reward
    // logic waiting on it can finish.
    views.ShowGetMoney(1, 2, [&] { taken = true; });
    EXPECT_TRUE(taken);
    views.ShowTips("无场景");  // no view manager: logged, nothing else
    EXPECT_FALSE(views.IsLoginOpen());
}
