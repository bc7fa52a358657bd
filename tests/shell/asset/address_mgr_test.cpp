// The asset manager: cache keys, the asynchronous load states, cache hits before returning, missing
// keys and labels (message and completion), blocking loads and the catalogue set-up.
#include "shell/asset/AssetFixture.h"
#include "shell/asset/AddressMgr.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

using shell::AddressMgr;
using shell::IAddressLoading;
using shell::TextAsset;
using State = IAddressLoading::State;

namespace {

// A loader whose asynchronous steps wait until the test releases them, one at a time.
class ScriptedLoader : public shell::AssetLoader {
public:
    // A key that is absent here is unknown to the loader; 0 means known with nothing left to
    // download. Labels need an entry too, to pass the size query.
    std::map<std::string, std::int64_t> sizes;  // known keys and their missing bytes
    // Each asynchronous call adds one step, released in the order of the calls, so the size tells
    // how many answers are outstanding.
    std::deque<std::function<void()>> pending;
    int downloads = 0;

    // Needs a queued step. The step leaves the queue before it runs, so whatever it queues in turn
    // is all that a test finds afterwards.
    void Release() {
        auto step = std::move(pending.front());
        pending.pop_front();
        step();
    }

    void Initialize(std::function<void()> done) override { pending.push_back(std::move(done)); }
    // Always reports one newer catalogue, so that the set-up has to go on to UpdateCatalogs.
    void CheckForCatalogUpdates(std::function<void(std::vector<std::string>)> done) override {
        pending.push_back([done] { done({"remote"}); });
    }
    void UpdateCatalogs(const std::vector<std::string>&, std::function<void()> done) override {
        pending.push_back(std::move(done));
    }
    // The answer is fixed when the query is made, not when it is released; a later change to
    // `sizes` does not alter it.
    void GetDownloadSize(engine::AssetType, const std::string& key, std::function<void(bool, std::int64_t)> done) override {
        auto it = sizes.find(key);
        const bool known = it != sizes.end();
        const std::int64_t bytes = known ? it->second : 0;
        pending.push_back([done, known, bytes] { done(known, bytes); });
    }
    // The key counts as downloaded from the call on, though the caller hears of it only at the
    // release. `downloads` counts calls.
    void DownloadDependencies(const std::string& key, std::function<void(bool)> done) override {
        ++downloads;
        sizes[key] = 0;
        pending.push_back([done] { done(true); });
    }
    // Unlike the size query, the asset is looked up at the release. A null asset is reported as a
    // failure.
    void Load(engine::AssetType type, const std::string& key, std::function<void(bool, shell::AnyAsset)> done) override {
        pending.push_back([=, this] {
            auto a = LoadNow(type, key);
            done(a != nullptr, a);
        });
    }
    void LoadAll(engine::AssetType type, const std::string& label, std::function<void(bool, shell::NamedAssets)> done) override {
        pending.push_back([=, this] {
            auto all = LoadAllNow(type, label);
            done(!all.empty(), all);
        });
    }
    // Keys starting with "lab_" are refused even when `sizes` has them, so a label cannot load as
    // a single asset. The text is made from the key, which lets a test tell which key was loaded.
    shell::AnyAsset LoadNow(engine::AssetType, const std::string& key) override {
        if (!sizes.count(key) || key.rfind("lab_", 0) == 0) return nullptr;
        return std::make_shared<const TextAsset>(TextAsset{key, "text of " + key});
    }
    // One label exists, with the members "a" and "b"; any other gives an empty list, which LoadAll
    // reports as a failure.
    shell::NamedAssets LoadAllNow(engine::AssetType, const std::string& label) override {
        if (label != "lab_levels") return {};
        return {{"a", std::make_shared<const TextAsset>(TextAsset{"a", "A"})},
                {"b", std::make_shared<const TextAsset>(TextAsset{"b", "B"})}};
    }
    void ClearDownloadCache() override {}
};

class AddressMgrTest : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        // The manager is a singleton, so each test gives it a new loader with no sizes or queued
        // steps from the test before.
        loader = std::make_shared<ScriptedLoader>();
        AddressMgr::Instance().SetLoader(loader);
    }
    // For tests that start a single text load. A finished load stays in the list, so its final
    // state can still be read. The size check is an EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    IAddressLoading& OnlyLoading() {
        auto& list = AddressMgr::Instance().allAALoadingDic["TextAsset"];
        EXPECT_EQ(list.size(), 1u);
        return *list.back();
    }
    std::shared_ptr<ScriptedLoader> loader;
};

} // namespace

// A key is the kind, "_" and the name; passing false adds "_loadkey", which keeps a list apart
// from a single asset of the same name.
TEST(AddressMgrKeys, CacheKeysNameKindKeyAndListMark) {
    EXPECT_EQ(AddressMgr::GetResKey<engine::Sprite>("block_red", true), "Sprite_block_red");
    EXPECT_EQ(AddressMgr::GetResKey<engine::Sprite>("lab_ele_sprite", false), "Sprite_lab_ele_sprite_loadkey");
    EXPECT_EQ(AddressMgr::GetResKey<engine::AudioClip>("win", true), "AudioClip_win");
    EXPECT_EQ(AddressMgr::GetResKey<TextAsset>("lv_local_1_20", true), "TextAsset_lv_local_1_20");
}

TEST_F(AddressMgrTest, AsyncLoadWalksTheStatesAndDownloadsMissingBytes) {
    // Bytes are missing, so the load must go through the download step.
    loader->sizes["lv_big"] = 4096;
    auto& mgr = AddressMgr::Instance();
    int calls = 0;
    std::shared_ptr<const TextAsset> got;
    mgr.LoadAssetAsync<TextAsset>("lv_big", [&](bool ok, auto asset) {
        ++calls;
        EXPECT_TRUE(ok);
        got = asset;
        // Cached before the caller hears of it.
        EXPECT_NE(AddressMgr::Instance().GetRes<TextAsset>("lv_big", false), nullptr);
    });
    auto& loading = OnlyLoading();
    EXPECT_EQ(loading.GetLoadingType(), "TextAsset");
    EXPECT_TRUE(loading.IsAssignableFrom("TextAsset"));
    EXPECT_FALSE(loading.IsAssignableFrom("Sprite"));

    // The first state is taken before any release. The size answer, the download and the load then
    // add one state each, which makes the four expected below.
    std::vector<State> seen{loading.mState};
    // Ends when the load has queued no further step.
    while (!loader->pending.empty()) {
        loader->Release();
        Frames(1);  // a delivered completion resumes the load on the next sequence step
        seen.push_back(loading.mState);
    }
    EXPECT_EQ(seen, (std::vector<State>{State::CheckSize, State::CheckDependencies, State::LoadAsset, State::Success}));
    EXPECT_EQ(loading.mTotalSize, 4096);
    EXPECT_EQ(loader->downloads, 1);
    EXPECT_TRUE(loading.mIsCompleted);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(got->text, "text of lv_big");
    EXPECT_TRUE(Logged("[AddressLoading]  useDownloadTime : "));
    EXPECT_TRUE(Logged("[AddressLoading]  mTotalLoadingTime : "));

    // Served from the cache: called back before returning, no new load.
    bool immediate = false;
    // Comparing the pointers shows that it is the same object, not an equal copy loaded again.
    mgr.LoadAssetAsync<TextAsset>("lv_big", [&](bool ok, auto asset) { immediate = ok && asset == got; });
    EXPECT_TRUE(immediate);
    EXPECT_EQ(mgr.allAALoadingDic["TextAsset"].size(), 1u);
    EXPECT_TRUE(loader->pending.empty());
}

// The key is not in `sizes`, so the size query answers "unknown" and the load ends there.
TEST_F(AddressMgrTest, UnknownKeyFailsWithAMessageAndOneCompletion) {
    auto& mgr = AddressMgr::Instance();
    int calls = 0;
    // Starts true so that a callback that never ran cannot pass; it turns false only when `ok` is
    // false and the asset is null.
    bool result = true;
    mgr.LoadAssetAsync<TextAsset>("lv_local_221_240", [&](bool ok, auto asset) {
        ++calls;
        result = ok || asset != nullptr;
    });
    EXPECT_EQ(calls, 0);
    loader->Release();
    // Further frames give a second completion the chance to show up in `calls`.
    Frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(result);
    EXPECT_EQ(OnlyLoading().mState, State::Fail);
    EXPECT_TRUE(OnlyLoading().mIsCompleted);
    EXPECT_TRUE(Logged("[AddressLoading] lv_local_221_240 : no TextAsset"));
    EXPECT_EQ(mgr.GetRes<TextAsset>("lv_local_221_240", false), nullptr);
    // Nothing was loaded after the failed size query.
    EXPECT_TRUE(loader->pending.empty());
}

TEST_F(AddressMgrTest, LabelListsAreCachedUnderTheLabelAndEachMember) {
    // Zero bytes: the label is known and nothing needs downloading.
    loader->sizes["lab_levels"] = 0;
    auto& mgr = AddressMgr::Instance();
    AddressMgr::ListRef<TextAsset> list;
    // `list` stays null on failure, which the ASSERT after the loop catches.
    mgr.LoadAssetsAsync<TextAsset>("lab_levels", [&](bool ok, auto l) { if (ok) list = l; });
    while (!loader->pending.empty()) {
        loader->Release();
        Frames(1);
    }
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u);
    EXPECT_EQ(mgr.GetMoreRes<TextAsset>("lab_levels"), list);
    EXPECT_EQ(mgr.GetRes<TextAsset>("b")->text, "B");
    // The list is stored with the suffix and its members without, so GetRes finds "b" although
    // only the label was asked for.
    EXPECT_TRUE(mgr.allResDic.count("TextAsset_lab_levels_loadkey"));
    EXPECT_TRUE(mgr.allResDic.count("TextAsset_a"));
}

// The quiet call has to come before the warning one: Logged() searches all lines captured so far,
// so the EXPECT_FALSE could not hold afterwards. A single asset and a list have different
// messages.
TEST_F(AddressMgrTest, AbsentCacheEntriesWarnOnlyWhenAsked) {
    auto& mgr = AddressMgr::Instance();
    EXPECT_EQ(mgr.GetRes<engine::Sprite>("block_red", false), nullptr);
    EXPECT_FALSE(Logged("检查是否预先加载资源？"));
    EXPECT_EQ(mgr.GetRes<engine::Sprite>("block_red", true), nullptr);
    EXPECT_TRUE(Logged("检查是否预先加载资源？"));
    EXPECT_EQ(mgr.GetMoreRes<engine::Sprite>("lab_ele_sprite", true), nullptr);
    EXPECT_TRUE(Logged("检查是否预先加载List资源？"));
}

TEST_F(AddressMgrTest, CatalogueSetUpUpdatesOnceAndCallsBackOnce) {
    auto& mgr = AddressMgr::Instance();
    int calls = 0;
    // A success adds 1 and a failure 100, so a total of 1 proves exactly one call, and a
    // successful one.
    mgr.OnUpdateEvent.push_back([&](bool ok) { calls += ok ? 1 : 100; });
    mgr.Init();
    mgr.Init();  // a second call starts nothing
    // Only the first Init() has queued its Initialize step.
    EXPECT_EQ(loader->pending.size(), 1u);
    for (int step = 0; step < 3; ++step) {  // initialise, check (one newer), update
        // Checked before each release: the flag may turn true only after the third step.
        EXPECT_FALSE(mgr.isCompleteUpdate);
        loader->Release();
        Frames(1);
    }
    EXPECT_TRUE(mgr.isCompleteUpdate);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(logs.Has("info|UpdateCatalogs complete!"));
}

// The packaged catalogue: real keys, blocking and asynchronous.
TEST_F(AssetTest, PackagedCatalogueServesSpritesClipsAndBlocks) {
    // This test builds on AssetTest directly and installs no ScriptedLoader, so there are no steps
    // to release.
    auto& mgr = AddressMgr::Instance();
    mgr.Init();
    EXPECT_TRUE(mgr.isCompleteUpdate);  // nothing newer remotely: complete at once

    auto red = mgr.LoadAsset<engine::Sprite>("block_red");
    ASSERT_TRUE(red);
    // A blocking load fills the cache as well, and the cache returns the same object.
    EXPECT_EQ(mgr.GetRes<engine::Sprite>("block_red"), red);
    EXPECT_EQ(mgr.LoadAsset<engine::Sprite>("no_such_sprite"), nullptr);
    EXPECT_EQ(mgr.LoadAsset<engine::AudioClip>("block_red"), nullptr);  // a sprite is not a clip

    auto sounds = mgr.LoadAssets<engine::AudioClip>("sound_1");
    ASSERT_TRUE(sounds);
    // Pins the number of clips under this label in the package; adding or removing one means
    // changing it here.
    EXPECT_EQ(sounds->size(), 23u);
    // A clip and a sprite may share a key: each kind finds its own.
    EXPECT_TRUE(mgr.GetRes<engine::AudioClip>("bomb", false));
    // The label load above cached the clip as "AudioClip_bomb"; the sprite's key is "Sprite_bomb",
    // so neither replaces the other.
    EXPECT_TRUE(mgr.LoadAsset<engine::Sprite>("bomb"));
    EXPECT_EQ(mgr.LoadAssets<engine::AudioClip>("no_label"), nullptr);

    bool done = false;
    std::string text;
    mgr.LoadAssetAsync<TextAsset>("lv_local_1_20", [&](bool ok, auto asset) {
        done = true;
        // On failure `text` stays empty, and the search for "list" below then fails the test.
        if (ok) text = asset->text;
    });
    EXPECT_FALSE(done);  // a later frame
    ASSERT_TRUE(FramesUntil([&] { return done; }, 10));
    EXPECT_NE(text.find("\"list\""), std::string::npos);
}
