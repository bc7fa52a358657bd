// The in-process links the economy uses when no other is installed: sound through the engine's
// two audio sources, and toasts, the network-wait overlay, the coin effect, the reward screen
// (GetMoneyView) and the withdrawal-success notice (WXTXView) through the current scene's view
// manager (UIMgr). Screens owned by other folders (update prompt, login notice) are virtual here:
// the app installs a subclass of ShellViews as the ViewOpener; until then those calls are logged.
#pragma once

#include "economy/ports/AudioPort.h"
#include "economy/ports/ViewPorts.h"

#include <map>
#include <string>

namespace economy {

class ShellViews : public ViewOpener {
public:
    // Overlays of the scene's UIMgr (logged when the scene has none).
    void ShowTips(const std::string& text) override;
    void ShowNetWait() override;
    void HideNetWait() override;
    void ShowMoneyEff(int type) override;
    // The reward screen; without a scene its take action runs at once.
    void ShowGetMoney(int type, int titleIndex, std::function<void()> onTake) override;
    // Screens of other folders.
    void ShowWithdrawSuccess(const std::string& text) override;
    void ShowUpdate(int isUpdate, const std::string& url, const std::string& desc, std::function<void()> onClose) override;
    bool IsLoginOpen() const override;
    void OnWXLoginComplete(bool hasResult) override;
};

// Source "bgmusic" is the engine's music source; every other source shares the engine's effects
// source, which plays each clip once (a looping request on it plays once).
class EngineAudioPlayer final : public AudioPlayer {
public:
    AudioSourceId CreateSource(const std::string& name, bool loop, float volume) override;
    bool SourceExists(AudioSourceId source) const override;
    void SetVolume(AudioSourceId source, float volume) override;
    void LoadClip(const std::string& clip, std::function<void(bool loaded)> done) override;
    void Play(AudioSourceId source, const std::string& clip, bool loop) override;

private:
    std::map<AudioSourceId, bool> sources_;  // id -> is the music source
    AudioSourceId next_ = 1;
};

} // namespace economy
