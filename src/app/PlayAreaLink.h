// The economy's PlayArea over the board, its level model and the tutorial view (installed by
// WireSubsystems).
#pragma once

#include "economy/ports/PlayArea.h"

namespace app {

class BoardPlayArea final : public economy::PlayArea {
public:
    void SetUIModel(bool on) override;
    int curLevel() const override;
    bool IsBoardActive() const override;
    bool isGameEnding() const override;
    void EnterGarden() override;
    void CheckGuidComb() override;
    bool ShowGuide(int step, engine::GameObject* target, std::function<void()> closed) override;
    void CloseGuide() override;
};

} // namespace app
