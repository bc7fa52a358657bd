// RedPackageView (layout "RedPackagePanel"): the red-packet offer. Kind 1 is the level packet of a
// won level (opened by a rewarded video, pays coupons), kind 2 the lucky packet (video, coupons) or,
// with `has200`, the cash packet paying pseudo money (free for the first four grants), kind 4 the
// new-player packet (free, coupon kind 1). Kind 4 and the first cash packet cannot be dismissed.
// While it is up the board takes no taps; closing lets the board re-check its fill.
//
// The opener calls SetRedpackType right after opening and sets onClickBtnClose: true when the player
// closed the offer, false once an opening was handled (paid or not). Credits go through the
// application controller (GameMgr); the board and the level through shell::LevelHost.
#pragma once

#include "shell/view/VIewBase.h"

#include <functional>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace economy {

class RedPackageView : public shell::VIewBase {
public:
    engine::Image* bg = nullptr;
    engine::GameObject* panel = nullptr;
    engine::GameObject* go_normal = nullptr;
    engine::GameObject* go_cash = nullptr;
    engine::Text* tx_cashPrice = nullptr;
    engine::Image* im_red = nullptr;
    engine::Button* btn_open = nullptr;
    engine::GameObject* im_video = nullptr;
    engine::Button* btn_close = nullptr;
    engine::Image* im_process = nullptr;
    engine::Text* tx_process = nullptr;
    engine::Text* tx_processDesc = nullptr;
    engine::Button* btn_process = nullptr;

    int mtype = 0;
    int lvl = 0;
    int pos = 0;
    std::function<void(bool)> onClickBtnClose;

    void BindFields(engine::FieldBinder& b) override;
    void OnOpen() override;
    void OnClose() override;
    void OnDestroy() override;

    void SetRedpackType(int type, int lvl, int pos);
    void ShowType(int type) { mtype = type; }
    void ClickOpen();
    void OnSuccess();
    void AddResult(bool r);
    void DelayShowCloseBtn();

    // The cash variant: kind 2 while the game data's `has200` is set.
    bool IsCash() const;
    // AddResult's analytics and upload, for an opening whose view has already closed.
    static void Report(int type, int lvl, bool cash, bool r);

private:
    void ClickClose();
    void ShowProgress();
    void ReleaseBoard(bool resume);
    bool opening_ = false;
    bool holdsBoard_ = false;
};

} // namespace economy
