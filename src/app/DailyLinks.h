// The economy's PlayArea over the board (installed by WireSubsystems).
#pragma once

#include "economy/daily/PlayArea.h"

namespace app {

class BoardPlayArea final : public economy::PlayArea {
public:
    void SetUIModel(bool on) override;
    int curLevel() const override;
    bool IsBoardActive() const override;
    bool isGameEnding() const override;
    void EnterGarden() override;
};

} // namespace app
