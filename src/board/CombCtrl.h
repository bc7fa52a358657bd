// CombCtrl: the board controller of the play scene "comb". It builds the level's board over a few
// frames, reads taps every frame, runs the group move and the hit primitive CombEle, neighbour and
// cover damage, the fill pass that drops elements and new blocks, the settled-board move scan with
// its hint, forecast sprites and tutorial guides, the shuffle and the re-colouring, and draws the
// frame and the mask.
//
// Board rules live in rules/ (no scene objects); this class carries them out with element objects,
// tweens and step sequences. Screens, analytics and element art are services the board declares
// (link/, pool/EffectLayer.h). Specials, combinations, boosters and the end of level live in
// CombCtrl_special/_combine/_tools/_goal.cpp; the state is private (CombState.h). One per scene,
// found through Live().
#pragma once

#include "board/rules/BoardQuery.h"
#include "config/level/LevelData.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

namespace board {

class ElementItem;
class MapIndex;
struct CombState;

class CombCtrl : public engine::Component, public BoardQuery {
public:
    // Booster kinds, also the keys of the booster stock.
    enum class ToolType { none = 0, t_muchui = 1, t_tanhuangquan = 2, t_xiazhuitiekuai = 3 };

    CombCtrl();
    ~CombCtrl() override;

    // The play scene's board while it exists; null otherwise.
    static CombCtrl* Live();

    // Awake registers the board, Start fits the camera and waits for the resources, Update reads
    // the pointer.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- The grid -------------------------------------------------------------------------------
    int sizeX() const override;
    int sizeY() const override;
    bool Exists(int x, int y) const override;
    const Row* Ele(int x, int y) const override;
    bool Blocked(int x, int y) const override;
    // Null outside the grid and for cells the level does not have.
    MapIndex* GetCell(int x, int y) const;
    MapIndex* GetCell(Cell c) const { return GetCell(c.x, c.y); }

    // ---- Play state -----------------------------------------------------------------------------
    // Built and taking taps.
    bool IsPlaying() const;
    // The board stops playing for good: before its elements are recalled to the pool and the scene
    // that holds it goes.
    void Retire();
    // Nothing moving, filling, waiting or firing.
    bool IsSettled() const;

    // ---- What the level screen reads ------------------------------------------------------------
    int totalStep() const;
    // Collected so far of a goal code; 0 when it is none.
    int Collected(int code) const;
    ToolType selectTool() const;
    // World heights of the board's bottom edge and of its top row.
    float min_height() const;
    float max_height() const;
    const std::shared_ptr<const config::LevelData>& curLevelData() const;
    // Engine time (seconds) when the board began taking taps.
    double levelStartTime() const;

    // ---- Player actions -------------------------------------------------------------------------
    void TapElement(ElementItem* ele);
    // Selects a booster, or deselects it when it is already selected.
    void ChangeToolState(ToolType tool);
    // The skip button: the leftover-move bonus stops and the result opens.
    void StopWaitGameOverToEnd();
    // The small red packet was handed over; the board goes on.
    void OnClickRedpack();
    // The home screen's tutorial steps (4, 8): while one runs the board takes no taps; when it ends,
    // or none was shown, the board plays and hints again.
    void SetHomeGuiding(bool running);

    // ---- What cells and elements report ---------------------------------------------------------
    // The fill pass; once nothing is left to fill, the settled-board decision.
    void CheckFill();
    // A removed element counts towards the goals.
    void OnRemoveEle(int code);
    // Returns an element to the pool (its glow first).
    void PushEle(ElementItem* ele);
    void OnEleStartDrop(engine::GameObject* go);
    void OnEleCompleteDrop(engine::GameObject* go);
    // A collected drop item flies to its goal icon, then back to the pool.
    void MoveToTarget(ElementItem* ele);

private:
    friend class BoardProbe;

    // Building the board, one step a frame (CombCtrl_build.cpp), and the elements it places
    // (CombCtrl.cpp).
    void AdaptiveCamera();
    void StartGame();
    engine::Sequence IEAsynInit();
    bool BuildEmptyGrid();
    void PlaceLayoutCells();
    void FillRandomBlocks();
    void BuildFrame();
    void MarkCollectionRows();
    void PlaceMaskAndCamera();
    void OpenLevelScreen();
    void StartTutorial();
    MapIndex* NewCell(int x, int y);
    void PlaceElement(MapIndex* cell, ElementItem* ele, bool upperSlot);
    int RandElementCode();
    ElementItem* CloneElement(int code, engine::Vector3 pos);
    ElementItem* CloneElement(const std::string& code, engine::Vector3 pos);
    void OnUIModelChanged(bool uiModel);

    // Tapping and the hit primitive (CombCtrl_tap.cpp).
    bool CanTapEle() const;
    bool TutorialLetsTap(const MapIndex* mi, const ElementItem* ele);
    // The cells a tutorial step lets the player tap now; nullopt when no step restricts taps.
    std::optional<std::vector<MapIndex*>> GuidedCells() const;
    void PlayMove(ElementItem* ele);
    void CheckComb(MapIndex* mi, std::vector<MapIndex*>& mapList);
    void CheckCombSpecail(MapIndex* mi, std::vector<MapIndex*>& mapList);
    int GetHitSourceCount();
    void CombEle(ElementItem* ele, bool checkUp, bool checkAround, bool SetNullButNotDestory, bool OpEle, int hitSource,
                 bool checkSpecail);
    void CombEle(ElementItem* ele, bool checkUp, bool checkAround, int hitSource) {
        CombEle(ele, checkUp, checkAround, false, true, hitSource, false);
    }
    void CombEle_CheckSpecial(ElementItem* ele, bool checkUp, bool checkAround, int hitSource) {
        CombEle(ele, checkUp, checkAround, false, true, hitSource, true);
    }
    void TrackFirstTap();

    // The tutorial (CombCtrl_tap.cpp).
    void CheckGuidComb();
    void OpenGuide(int step, engine::Vector3 handPos);
    bool GuideViewOpen() const;
    engine::Sequence IENewGuidStep2();
    engine::Sequence IENewGuidStep13();
    void FinishGuidStep13();

    // Fill and obstacles (CombCtrl_fill.cpp).
    // False when the cell needed a new block and none could be made.
    bool StartFill(int x, int y);
    bool CheckCanFill(int x, int y) const;
    void RemoveUp(int x, int y);
    void RemoveAroundEleObs(int x, int y, int hitSource);

    // Move scan, shuffle and hint (CombCtrl_moves.cpp).
    bool CheckSpecial();
    void RefreshMap();
    void CanRefreshToTap2();
    std::vector<MapIndex*> FindMapIndexCanRefreshToTap();
    engine::Sequence IERefershChange();
    void ReColour(const std::vector<MapIndex*>& pair);
    void ResetEleSprite(const std::vector<std::vector<MapIndex*>>& lists, const std::string& add);
    void StartPrompt();
    void StopPrompt(bool clear);

    // Frame and mask (CombCtrl_frame.cpp).
    static constexpr int order_edge = -80;
    void CheckEdge(int i, int j);
    engine::SpriteRenderer* CreateSpriteRenderer(engine::SpriteRef sprite, int order,
                                                 engine::SpriteMaskInteraction maskType);
    void CreateMask();

    // Specials (CombCtrl_special.cpp).
    struct BombBlast;
    void CombToSpecial(const std::vector<MapIndex*>& group, int hitSource);
    void RemoveSpecial(ElementItem* ele);
    void RemoveH(ElementItem* ele);
    void RemoveV(ElementItem* ele);
    void RemoveE(ElementItem* ele);
    void RemoveJ(ElementItem* ele);
    engine::Sequence IERemoveH(int x, int y);
    engine::Sequence IERemoveV(int x, int y);
    engine::Sequence IERemoveE(int x, int y);
    engine::Sequence IERemoveJ(int x, int y);
    engine::Sequence IEBombBlast(int x, int y, BombBlast blast);
    // The ball's line to a target and the spark at its end, both from the effect pool (either may be
    // null when the effect is missing); the caller returns them.
    std::pair<engine::GameObject*, engine::GameObject*> CreateBallLine(engine::Vector3 startPos, engine::Vector3 endPos);
    // A sweep's hit on cell (x, y): specials met fire, reserved and protected elements are passed.
    void HitCell(int x, int y);
    // The world position of cell (x, y), also for cells the grid lacks.
    engine::Vector3 CellPos(int x, int y) const;

    // Combinations of touching specials (CombCtrl_combine.cpp).
    void RemoveSpecialList(const std::vector<MapIndex*>& cluster);
    engine::Sequence IECombSpAll(std::vector<MapIndex*> list, bool checkAround);
    engine::Sequence IEHV(std::vector<MapIndex*> list);
    engine::Sequence IEHV_E(std::vector<MapIndex*> list);
    engine::Sequence IEE_E(std::vector<MapIndex*> list);
    engine::Sequence IEJ_E(std::vector<MapIndex*> list);
    engine::Sequence IEJ_HV(std::vector<MapIndex*> list);
    engine::Sequence IEJ_J(std::vector<MapIndex*> list);
    engine::Sequence IEJ_Convert(std::vector<MapIndex*> list, bool toBomb);

    // Boosters (CombCtrl_tools.cpp). A booster never costs a move.
    void UseTool(ElementItem* ele);
    engine::Sequence IEHammer(int x, int y);
    engine::Sequence IERemove_H_Tool(int x, int y);
    engine::Sequence IERemove_V_Tool(int x);

    // Goals and the end of the level (CombCtrl_goal.cpp).
    void CheckCompleteTask();
    bool IsGameOver() const;
    void CheckGameOver();
    void OpenEndView();
    engine::Sequence IEOpenEndView();
    engine::Sequence IEWaitGameOver();
    void PlaceSmallRedpack();

    std::unique_ptr<CombState> st_;
};

} // namespace board
