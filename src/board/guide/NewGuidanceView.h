// NewGuidanceView: the tutorial overlay (layout "NewGuidancePanel"): a shade, a pointing hand over
// the thing to tap and a text banner. Show(step, handPos) places and words one step and reports it
// to analytics; CloseNewGuid() records the step's settings flag and closes the view; a plain Close()
// records nothing. Steps 1 and 2 also dim the interface root and take its input away until step 2
// ends. `instance` is the tutorial view opened last (null once it is gone).
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Weak.h"
#include "shell/view/VIewBase.h"

#include <map>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace board {

class NewGuidanceView : public shell::VIewBase {
public:
    static inline engine::Weak<NewGuidanceView> instance;

    // Opens the view through the scene's view manager; null (logged) when it cannot.
    static NewGuidanceView* OpenGuide();

    std::map<int, std::string> descDic;
    engine::GameObject* hand = nullptr;
    engine::GameObject* ban = nullptr;
    engine::Text* tx_desc = nullptr;
    engine::GameObject* black = nullptr;
    engine::GameObject* black2 = nullptr;
    int mStep = 0;

    NewGuidanceView();
    void BindFields(engine::FieldBinder& b) override;
    void OnOpen() override;
    void OnDestroy() override;

    // `handPos` is a world position; `empty` is not used.
    void Show(int step, engine::Vector3 handPos, engine::Image* empty);
    void CloseNewGuid();

    // Sorting order of the interface root's canvas while step 1 is up, and otherwise.
    static constexpr int kDimmedRootOrder = -200;
    static constexpr int kRootOrder = 300;

private:
    static void SetRootInput(bool on);
    static void SetRootOrder(int order);
};

} // namespace board
