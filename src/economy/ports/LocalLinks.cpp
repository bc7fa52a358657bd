/*
 * Carries the economy's view and sound requests to the current scene's UIMgr and to the engine's
 * two audio sources. The view manager is looked up again on each call, so nothing here holds on to
 * a scene that may go away. Sound handles are only ids mapped to a music-or-effects flag:
 * CreateSource must come first, and SetVolume and Play ignore an id it did not issue.
 */
#include "economy/ports/LocalLinks.h"

#include "economy/views/GetMoneyView.h"
#include "economy/views/MoneyRecordView.h"
#include "engine/assets/AssetCatalogue.h"
#include "engine/audio/Audio.h"
#include "shell/view/UIMgr.h"

#include <spdlog/spdlog.h>

namespace economy {

void ShellViews::ShowTips(const std::string& text) {
    if (auto* ui = shell::UIMgr::Instance()) ui->ShowTips(text);
    else spdlog::info("[economy] tip (no view manager): {}", text);
}

void ShellViews::ShowNetWait() {
    if (auto* ui = shell::UIMgr::Instance()) ui->ShowWWWLoading();
}

void ShellViews::HideNetWait() {
    if (auto* ui = shell::UIMgr::Instance()) ui->CloseWWWLoading();
}

void ShellViews::ShowMoneyEff(int type) {
    if (auto* ui = shell::UIMgr::Instance()) ui->ShowMoneyEff(type);
}

// Either a missing view manager or a failed Open leaves `view` null. The take action then runs
// before this returns, so the reward is still credited without a screen; otherwise it is moved
// into the view, which is handed it once.
void ShellViews::ShowGetMoney(int type, int titleIndex, std::function<void()> onTake) {
    shell::UIMgr* ui = shell::UIMgr::Instance();
    GetMoneyView* view = ui ? ui->Open<GetMoneyView>() : nullptr;
    if (!view) {
        spdlog::info("[economy] no reward screen in this scene: reward (type {}, title {}) taken at once", type, titleIndex);
        if (onTake) onTake();
        return;
    }
    view->Show(type, std::move(onTake), titleIndex);
}

void ShellViews::ShowWithdrawSuccess(const std::string& text) {
    auto* ui = shell::UIMgr::Instance();
    auto* view = ui ? ui->Open<WXTXView>() : nullptr;
    if (view) view->ShowText(text);
    else spdlog::info("[economy] no withdrawal-success screen in this scene: paid {}", text);
}

// The close action is neither kept nor run here.
void ShellViews::ShowUpdate(int isUpdate, const std::string&, const std::string&, std::function<void()>) {
    spdlog::info("[economy] no update screen plugged in: prompt {} skipped", isUpdate);
}

bool ShellViews::IsLoginOpen() const { return false; }

void ShellViews::OnWXLoginComplete(bool) {}

// Each call issues a new id, starting at 1 because 0 means none. The volume goes to the shared
// engine source, so creating a second effects source at 0.5 also changes the first one's volume.
AudioSourceId EngineAudioPlayer::CreateSource(const std::string& name, bool loop, float volume) {
    const AudioSourceId id = next_++;
    const bool music = name == "bgmusic";
    sources_[id] = music;
    engine::AudioSource& source = music ? engine::Audio::music() : engine::Audio::effects();
    if (music) source.loop = loop;
    source.SetVolume(volume);
    return id;
}

bool EngineAudioPlayer::SourceExists(AudioSourceId source) const { return sources_.count(source) != 0; }

void EngineAudioPlayer::SetVolume(AudioSourceId source, float volume) {
    auto it = sources_.find(source);
    if (it == sources_.end()) return;
    (it->second ? engine::Audio::music() : engine::Audio::effects()).SetVolume(volume);
}

// The lookup is synchronous, so `done` runs before this returns.
void EngineAudioPlayer::LoadClip(const std::string& clip, std::function<void(bool)> done) {
    const bool loaded = engine::AssetCatalogue::Get().LoadAudioClip(clip) != nullptr;
    if (done) done(loaded);
}

void EngineAudioPlayer::Play(AudioSourceId source, const std::string& clip, bool loop) {
    auto it = sources_.find(source);
    if (it == sources_.end()) return;
    // The clip is looked up by name again, since LoadClip keeps no reference. A missing clip
    // returns early and leaves the current music playing.
    engine::AudioClipRef ref = engine::AssetCatalogue::Get().LoadAudioClip(clip);
    if (!ref) return;
    if (it->second) {
        engine::AudioSource& music = engine::Audio::music();
        music.clip = std::move(ref);
        music.loop = loop;
        music.Play();
    } else {
        engine::Audio::effects().PlayOneShot(ref);
    }
}

} // namespace economy
