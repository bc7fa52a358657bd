// Creation, clock, audio, WeChat identity, avatars and the small queries of the controller.
#include "economy/controller/GameMgr.h"

#include "economy/controller/Links.h"
#include "economy/controller/ServerAnswers.h"
#include "economy/controller/SoundType.h"
#include "economy/time/mTools.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/storage/Settings.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#ifndef POPGROVE_APP_VERSION
#define POPGROVE_APP_VERSION "0.0.0"
#endif
#ifndef POPGROVE_URL_PRIVATE
#define POPGROVE_URL_PRIVATE ""
#endif
#ifndef POPGROVE_URL_USER
#define POPGROVE_URL_USER ""
#endif
#ifndef POPGROVE_SERVER_ENV
#define POPGROVE_SERVER_ENV 1
#endif

namespace economy {

namespace {
// Handed to FetchImage as the timeout of each avatar download.
constexpr float kIconTimeoutSeconds = 10.0f;
} // namespace

const std::string& AppVersion() {
    static const std::string version = POPGROVE_APP_VERSION;
    return version;
}

void GameMgr::Awake() {
    // A second controller leaves Instacne alone and only marks itself. It lives until the end of
    // its first frame, so Start and Update test duplicate_ to keep it from sending requests or
    // creating audio sources.
    if (Instacne && Instacne != this) {
        duplicate_ = true;
        engine::GameObject::Destroy(gameObject());
        return;
    }
    Instacne = this;
    if (gameObject()->parent() == nullptr) engine::GameObject::DontDestroyOnLoad(gameObject());
    curEnv = static_cast<ServerEnv>(POPGROVE_SERVER_ENV);
    url_private = POPGROVE_URL_PRIVATE;
    url_user = POPGROVE_URL_USER;
    // Device time seeds the clock. Because hasSerTime starts out true, NowTime returns this seed,
    // advanced by Update, until SetServerTime replaces it.
    serverTime = DateTime::Now();
    pauseTime = serverTime;
    links::Server().SetEnvironment(curEnv);
    spdlog::info("Env : {}", EnvName(curEnv));
    wxInfo = WXResultUserInfo::ReadWechatInfo();
    // The handler looks up Instacne when it is called instead of capturing this, so an upload
    // asked for while no controller exists does nothing.
    UserInfo::SetUploadHandler([] {
        if (Instacne) Instacne->CheckUserDataLocalAndServer();
    });
}

void GameMgr::Start() {
    if (duplicate_) return;
    requestServerTime();
    // Both settings default to 1 when absent. The volume has to be read before the music source is
    // created with it, and that source has to exist before PlayMusic, whose callback plays on
    // asourceBG.
    musicV_ = static_cast<float>(engine::Settings::GetInt("Music", 1));
    soundV = static_cast<float>(engine::Settings::GetInt("Sound", 1));
    AudioPlayer& audio = links::Audio();
    asourceBG = audio.CreateSource("bgmusic", true, musicV_);
    // The effects source gets a fixed volume of 1; soundV acts as an on/off gate in PlaySound and
    // PlaySound_Loop.
    asourceSound = audio.CreateSource("sound", false, 1);
    PlayMusic();
}

void GameMgr::Update() {
    if (duplicate_ || !hasSerTime) return;
    passTime += engine::Time::deltaTime;
    // Frame time is collected and added in one piece once it reaches a second. With frames of 0.4
    // s the sum goes 0.4, 0.8, 1.2, then serverTime moves by 1.2 s and passTime returns to 0, so
    // no fraction is lost.
    if (passTime >= 1.0f) {
        serverTime = serverTime.AddSeconds(passTime);
        passTime = 0;
    }
}

void GameMgr::OnDestroy() {
    // The end of a duplicate must not clear the pointer or the upload handler that belong to the
    // live controller.
    if (Instacne != this) return;
    Instacne = nullptr;
    UserInfo::SetUploadHandler({});
}

void GameMgr::requestServerTime() {
    engine::Weak<GameMgr> self(this);
    links::Server().RequestServerTime([self](bool ok, const std::string& text) {
        if (auto* g = self.get()) ApplyServerTimeAnswer(*g, ok, text);
    });
}

DateTime GameMgr::NowTime() const { return hasSerTime ? serverTime : DateTime::Now(); }

void GameMgr::SetServerTime(DateTime dt) {
    serverTime = dt;
    // The fraction collected so far belongs to the old time; keeping it would push the new time
    // ahead by up to a second.
    passTime = 0;
    hasSerTime = true;
}

void GameMgr::SetServerTimeMillis(std::int64_t serverMillis) { SetServerTime(mTools::GetTimeMillisToLocal(serverMillis)); }

void GameMgr::musicV(float value) {
    musicV_ = value;
    links::Audio().SetVolume(asourceBG, value);
}

void GameMgr::PlayMusic() {
    engine::Weak<GameMgr> self(this);
    links::Audio().LoadClip(SoundType::bgm, [self](bool loaded) {
        auto* g = self.get();
        if (!g || !loaded) return;
        // Plays whatever the volume: a volume of 0 only mutes it.
        links::Audio().Play(g->asourceBG, SoundType::bgm, true);
    });
}

void GameMgr::PlaySound(const std::string& resName) {
    engine::Weak<GameMgr> self(this);
    links::Audio().LoadClip(resName, [self, resName](bool loaded) {
        auto* g = self.get();
        // The volume is tested after loading, so an effect muted while its clip was loading stays
        // silent.
        if (!g || !loaded || g->soundV <= 0) return;
        links::Audio().Play(g->asourceSound, resName, false);
    });
}

void GameMgr::PlaySound_Loop(AudioSourceId source, const std::string& resName) {
    engine::Weak<GameMgr> self(this);
    links::Audio().LoadClip(resName, [self, source, resName](bool loaded) {
        auto* g = self.get();
        AudioPlayer& audio = links::Audio();
        // The source is the caller's and may have disappeared while the clip loaded, hence the
        // extra existence test.
        if (!g || !loaded || g->soundV <= 0 || !audio.SourceExists(source)) return;
        audio.Play(source, resName, true);
    });
}

void GameMgr::ClickBtn() { PlaySound(SoundType::ui_click); }

// Any number outside 1 to 4 gives an empty name.
std::string GameMgr::GetSeedName(int seed) {
    switch (seed) {
    case 1: return "苹果";
    case 2: return "梨";
    case 3: return "香蕉";
    case 4: return "蓝莓";
    default: return "";
    }
}

// An empty info means the login failed: the stored identity and avatar stay as they are, but an
// open login screen is still told false. On success, head changes only once the picture arrives,
// so a failed download keeps the previous one.
void GameMgr::SetWXInfo(const std::optional<WXResultUserInfo>& info) {
    if (info) {
        wxInfo = *info;
        wxInfo.SaveWechatInfo();
        engine::Weak<GameMgr> self(this);
        LoadIcon(wxInfo.userInfo.iconUrl, [self](IconTexture texture) {
            if (auto* g = self.get()) g->head = std::move(texture);
        });
    }
    ViewOpener& views = links::Views();
    if (views.IsLoginOpen()) views.OnWXLoginComplete(info.has_value());
}

// `complete` runs only with a texture: before this call returns when the avatar is cached,
// otherwise after the download. It is not called for an empty url, for one already being fetched
// or after a failed fetch, so no caller may wait on it.
void GameMgr::LoadIcon(const std::string& url, std::function<void(IconTexture)> complete) {
    if (url.empty()) return;
    if (auto it = headDic.find(url); it != headDic.end()) {
        if (complete) complete(it->second);
        return;
    }
    if (loadingIconUrl.count(url)) return;
    // Marked before the request goes out, so that an answer arriving inside FetchImage still finds
    // its mark and removes it.
    loadingIconUrl.insert(url);
    engine::Weak<GameMgr> self(this);
    links::Server().FetchImage(url, kIconTimeoutSeconds, [self, url, complete](IconTexture texture) {
        auto* g = self.get();
        if (!g) return;
        // The mark goes on failure too, which lets a later call try the same url again; only real
        // textures enter headDic.
        g->loadingIconUrl.erase(url);
        if (!texture) return;
        g->headDic[url] = texture;
        if (complete) complete(texture);
    });
}

bool GameMgr::IsNet(bool tips) const {
    const bool reachable = links::Server().IsReachable();
    if (!reachable && tips) links::Views().ShowTips("请检测网络连接是否通畅");
    return reachable;
}

bool GameMgr::IsCanShowFeed() const { return UserInfo::Instance().curLevelID > 1; }

bool GameMgr::CheckUpdate(std::function<void()> complete) {
    // Only the values 1 and 2 open the update screen. For any other value `complete` is dropped
    // uncalled, and the caller must carry on by itself when it gets false.
    if (isUpdate != 1 && isUpdate != 2) return false;
    links::Views().ShowUpdate(isUpdate, updateUrl, updateDesc, std::move(complete));
    return true;
}

} // namespace economy
