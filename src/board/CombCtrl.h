// CombCtrl: the board controller of the play scene "comb". It builds the level's board in the ten
// one-frame steps of IEAsynInit, reads taps every frame, runs the group move and the hit primitive
// CombEle, neighbour and cover damage, the fill pass that drops elements and new blocks, the
// settled-board move scan with its hint, forecast sprites and tutorial guides, the shuffle and the
// re-colouring, and draws the frame and the mask.
//
// Board rules live in rules/ (no scene objects); this class carries them out with element objects,
// tweens and step sequences. What belongs to screens and later board parts is reached through
// BoardLinks (see BoardLinks.h). Specials, combinations, boosters and the end of level live in
// CombCtrl_special/_combine/_tools/_goal.cpp. One per scene, registered as `instance`.
#pragma once

#include "board/MapIndex.h"
#include "board/rules/BoardQuery.h"
#include "config/level/LevelData.h"
#include "config/level/LvlDM.h"
#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/core/Weak.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Camera;
class GameObject;
class SpriteMask;
} // namespace engine

namespace shell {
class LevelView;
class VIewBase;
}

namespace board {

class ElementItem;
class NewGuidanceView;

class CombCtrl : public engine::Component, public BoardQuery {
public:
    // Booster kinds, also the keys of the booster stock.
    enum class ToolType { none = 0, t_muchui = 1, t_tanhuangquan = 2, t_xiazhuitiekuai = 3 };

    static inline CombCtrl* instance = nullptr;

    // Setup (2.1).
    engine::Weak<engine::Camera> mCamera;
    engine::Weak<engine::GameObject> eleRoot;
    std::vector<std::vector<std::unique_ptr<MapIndex>>> mMap;  // [x][y]
    int size_x = 8, size_y = 8;
    float interal = 0, eleSize = 1;
    int combNum = 2;
    config::LvlDM* lvlDM = nullptr;
    std::shared_ptr<const config::LevelData> curLevelData;
    bool isStartGame = false;
    int hitEleIndex = 0;
    int tapSpecialTimes = 0;
    bool hasTapElement = false;
    float startGameTime = 0;
    bool testTool = false;
    // Automation: every non-empty ResName without a sprite draws the placeholder.
    static inline bool anySprite = false;
    int testToolChangeCode = 0;
    float offsetCameraY = 0;
    float max_height = 0, min_height = 0;
    engine::Weak<shell::VIewBase> mainView;
    engine::Weak<shell::VIewBase> lvlView;
    int totalStep = 0;
    int totalTargetNum = 0;

    // Goals and end (2.8), counted and decided in CombCtrl_goal.cpp.
    bool isCompleteTask = false;
    bool openGameEndView = false;
    bool isChangingStep = false;
    bool isSkipGameWaiting = false;
    bool isGameWaiting_ChangeStep = false;
    int completeTargetNum = 0;
    config::Dictionary_Ser<int, int> taskCodeNum;  // goal code -> collected so far
    MapIndex* redpackMapIndex = nullptr;
    bool isWaittingShowSmallRedpack = false;

    // Falling (2.2).
    std::vector<board::Cell> waitFillList;
    bool isCheckFilling = false;
    engine::Ease dropEase = engine::Ease::Linear;
    bool isEleDropSpeed = true;
    float eleDropSpeed = 15;
    float delayTimeFillEle = 0.1f;
    std::vector<engine::Weak<engine::GameObject>> dropObject;
    std::map<int, std::vector<int>> waitingRemoveVDic;

    // Move detection, shuffle and hint (2.6).
    std::vector<MapIndex*> promptList;
    float promptTime = 0;
    bool isPrompting = false;
    std::vector<MapIndex*> refreshMIs;
    std::vector<engine::Weak<ElementItem>> refreshEles;
    std::vector<engine::Weak<ElementItem>> canRefresEls;
    std::vector<MapIndex*> canRefreshMis;
    bool isRefreshing = false;
    std::vector<MapIndex*> list_guide1, list_guide2;

    // Boosters (2.7).
    ToolType selectTool = ToolType::none;
    bool isUsingTools = false;

    // Tutorial.
    int newGuidStep = 0;
    bool isNewGuiding = false;
    engine::Weak<NewGuidanceView> newGuidView;
    bool isCheckNewGuid_comb1 = false;
    bool isCheckNewGuid_comb2 = false;

    // Frame and mask (2.9).
    static constexpr int order_edge = -80;
    bool isMask = true;
    engine::Weak<engine::SpriteMask> mSpriteMask;
    engine::Weak<engine::GameObject> maskObject;
    std::shared_ptr<engine::Texture2D> maskTexture;

    // Component lifecycle: Awake registers the instance, Start fits the camera and waits for the
    // resources, Update reads the pointer.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // BoardQuery over the grid.
    int sizeX() const override { return size_x; }
    int sizeY() const override { return size_y; }
    bool Exists(int x, int y) const override;
    const Row* Ele(int x, int y) const override;
    bool Blocked(int x, int y) const override;

    MapIndex* GetCell(int x, int y) const;
    MapIndex* GetCell(board::Cell c) const { return GetCell(c.x, c.y); }
    bool CheckInArea(int x, int y) const { return BoardQuery::CheckInArea(x, y); }

    // Setup.
    int RandElementCode();
    ElementItem* CloneElement(int code, engine::Vector3 pos);
    ElementItem* CloneElement(const std::string& code, engine::Vector3 pos);
    void AdaptiveCamera();
    void StartGame();
    engine::Sequence IEAsynInit();
    // Nothing moving, filling, waiting or firing: the board has settled.
    bool IsSettled() const;
    // Returns an element to the pool (its glow first).
    void PushEle(ElementItem* ele);

    // Tapping (2.12).
    bool CanTapEle() const;
    void TapElement(ElementItem* ele);
    void CheckComb(MapIndex* mi, std::vector<MapIndex*>& mapList);
    void CheckCombSpecail(MapIndex* mi, std::vector<MapIndex*>& mapList);
    int GetHitSourceCount() { return ++hitEleIndex; }
    void CombEle(ElementItem* ele, bool checkUp, bool checkAround, bool SetNullButNotDestory, bool OpEle, int hitSource,
                 bool checkSpecail);
    void CombEle(ElementItem* ele, bool checkUp, bool checkAround, int hitSource) {
        CombEle(ele, checkUp, checkAround, false, true, hitSource, false);
    }
    void CombEle_CheckSpecial(ElementItem* ele, bool checkUp, bool checkAround, int hitSource) {
        CombEle(ele, checkUp, checkAround, false, true, hitSource, true);
    }
    void CheckGuidComb();

    // Obstacles (2.3).
    void RemoveUp(int x, int y);
    void RemoveAroundEleObs(int x, int y, int hitSource);

    // Falling (2.2).
    void CheckFill();
    void StartFill(int x, int y);
    bool CheckCanFill(int x, int y) const;
    void OnEleStartDrop(engine::GameObject* go);
    void OnEleCompleteDrop(engine::GameObject* go);

    // Move detection, shuffle, hint (2.6).
    bool CheckSpecial();
    void RefreshMap();
    void CanRefreshToTap2();
    std::vector<MapIndex*> FindMapIndexCanRefreshToTap();
    engine::Sequence IERefershChange();
    void ResetEleSprite(const std::vector<std::vector<MapIndex*>>& lists, const std::string& add);
    void StartPrompt();
    void StopPrompt(bool clear);

    // Frame and mask (2.9).
    void CheckEdge(int i, int j);
    engine::SpriteRenderer* CreateSpriteRenderer(engine::SpriteRef sprite, int order,
                                                 engine::SpriteMaskInteraction maskType);
    void CreateMask();

    // Entry points of the specials, boosters and goals (CombCtrl_special/_tools/_goal.cpp).
    void OnRemoveEle(int code);
    void CheckCompleteTask();
    bool IsGameOver() const;
    void CheckGameOver();
    void OpenEndView();
    void CombToSpecial(const std::vector<MapIndex*>& group, int hitSource);
    void RemoveSpecial(ElementItem* ele);
    void RemoveSpecialList(const std::vector<MapIndex*>& cluster);
    void UseTool(ElementItem* ele);
    void ChangeToolState(ToolType tool);
    void MoveToTarget(ElementItem* ele);
    void PlaceSmallRedpack();

    // ---- Specials (CombCtrl_special.cpp) -------------------------------------------------------
    // Step and pause times, seconds.
    float interal_time_h = 0.04f;  // rockets, the rockets' combinations and the spring fist
    float interal_time_h_waitfill = 0.2f;
    float interal_time_v_waitfill = 0.1f;
    float interal_time_e_waitfill = 0.2f;
    float interal_time_j_waitfill = 0.2f;
    void RemoveH(ElementItem* ele);
    void RemoveV(ElementItem* ele);
    void RemoveE(ElementItem* ele);
    void RemoveJ(ElementItem* ele);
    engine::Sequence IERemoveH(int x, int y);
    engine::Sequence IERemoveV(int x, int y);
    engine::Sequence IERemoveE(int x, int y);
    engine::Sequence IERemoveJ(int x, int y);
    // The ball's line to a target and the spark at its end, both from the effect pool (either may be
    // null when the effect is missing); the caller returns them.
    std::pair<engine::GameObject*, engine::GameObject*> CreateBallLine(engine::Vector3 startPos, engine::Vector3 endPos);
    // A sweep's hit on cell (x, y): specials met fire, reserved and protected elements are passed.
    void HitCell(int x, int y);
    // The world position of cell (x, y), also for cells the grid lacks.
    engine::Vector3 CellPos(int x, int y) const;

    // ---- Combinations (CombCtrl_combine.cpp) ---------------------------------------------------
    float interal_time_j_j = 0.04f;
    float interal_time_j_e_remove = 0.2f;
    float interal_time_h_v_waitfill = 0.2f;
    float interal_time_e_hv_waitfill = 0.2f;
    float interal_time_e_e_waitfill = 0.2f;
    float interal_time_j_e_waitfill = 0.2f;
    float interal_time_j_hv_waitfill = 0.2f;
    float interal_time_j_j_waitfill = 0.2f;
    engine::Sequence IECombSpAll(std::vector<MapIndex*> list, bool checkAround);
    engine::Sequence IEHV(std::vector<MapIndex*> list);
    engine::Sequence IEHV_E(std::vector<MapIndex*> list);
    engine::Sequence IEE_E(std::vector<MapIndex*> list);
    engine::Sequence IEJ_E(std::vector<MapIndex*> list);
    engine::Sequence IEJ_HV(std::vector<MapIndex*> list);
    engine::Sequence IEJ_J(std::vector<MapIndex*> list);

    // ---- Boosters (CombCtrl_tools.cpp) ---------------------------------------------------------
    float interal_H_tool_waitTime = 0.5f;
    float interal_V_tool_waitTime = 0.5f;
    float interal_time_v = 0.04f;
    engine::Sequence IEHammer(int x, int y);
    engine::Sequence IERemove_H_Tool(int x, int y);
    engine::Sequence IERemove_V_Tool(int x);

    // ---- Goals and end of level (CombCtrl_goal.cpp) --------------------------------------------
    engine::Sequence IEOpenEndView();
    engine::Sequence IEWaitGameOver();
    void StopWaitGameOverToEnd();
    void OnClickRedpack();
    // The level screen, when it is open.
    shell::LevelView* LevelScreen() const;

private:
    engine::Sequence IEJ_Convert(std::vector<MapIndex*> list, bool toBomb);
    // ---- end of the specials, combinations, boosters and goals blocks --------------------------

    engine::Sequence IENewGuidStep2();
    engine::Sequence IENewGuidStep13();
    void FinishGuidStep13();
    void OpenGuide(int step, engine::Vector3 handPos);
    bool GuideViewOpen() const;
    void TrackFirstTap();
    void ApplyMoveScan();
    void ReColour(const std::vector<MapIndex*>& pair);
    void OnUIModelChanged(bool uiModel);
    MapIndex* NewCell(int x, int y);
    void PlaceElement(MapIndex* cell, ElementItem* ele, bool upperSlot);

    bool running_ = true;  // per-frame processing (off in garden mode)
    bool startRequested_ = false;
};

} // namespace board
