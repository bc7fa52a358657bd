// CombCtrl's state, grouped by topic. Private to the controller: only its own files
// (CombCtrl*.cpp) and its probe (automation/BoardProbe.cpp) include this header.
#pragma once

#include "board/CombCtrl.h"
#include "board/CombTuning.h"
#include "board/MapIndex.h"
#include "config/Dictionary_Ser.h"
#include "config/level/LevelData.h"
#include "engine/core/Weak.h"
#include "engine/tween/Ease.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace shell {
class LvlDM;
}
namespace engine {
class Camera;
class GameObject;
class SpriteMask;
class Texture2D;
} // namespace engine

namespace board {

class ElementItem;
class NewGuidanceView;

struct CombState {
    // The grid, its level and its place in the world.
    struct Grid {
        engine::Weak<engine::Camera> mCamera;
        engine::Weak<engine::GameObject> eleRoot;
        std::vector<std::vector<std::unique_ptr<MapIndex>>> mMap;  // [x][y]
        int size_x = 8, size_y = 8;
        float interal = 0, eleSize = 1;
        int combNum = 2;
        float offsetCameraY = 0;
        float max_height = 0, min_height = 0;
        shell::LvlDM* lvlDM = nullptr;
        std::shared_ptr<const config::LevelData> curLevelData;
        bool isStartGame = false;      // built, and taking taps
        bool running = true;           // per-frame processing (off in garden mode)
        bool startRequested = false;
        // The first tap of the level, for analytics.
        bool hasTapElement = false;
        float startGameTime = 0;
        // Developer switch: a tap turns the element into testToolChangeCode instead of playing.
        bool testTool = false;
        int testToolChangeCode = 0;
    };

    struct Fill {
        std::vector<Cell> waitFillList;
        bool isCheckFilling = false;
        engine::Ease dropEase = engine::Ease::Linear;
        bool isEleDropSpeed = true;  // drops by speed, not by duration
        std::vector<engine::Weak<engine::GameObject>> dropObject;
        // Column -> rows held by a burning bomb: nothing falls through them until it has blown.
        std::map<int, std::vector<int>> waitingRemoveVDic;
        bool refillFailureLogged = false;  // once per board
    };

    // The idle hint and the repair of a board without a move.
    struct HintAndShuffle {
        std::vector<MapIndex*> promptList;
        float promptTime = 0;
        bool isPrompting = false;
        std::vector<MapIndex*> refreshMIs;
        std::vector<engine::Weak<ElementItem>> refreshEles;
        std::vector<engine::Weak<ElementItem>> canRefresEls;
        std::vector<MapIndex*> canRefreshMis;
        bool isRefreshing = false;
    };

    // Specials and boosters at work.
    struct Specials {
        int hitEleIndex = 0;      // the last hit source handed out
        int tapSpecialTimes = 0;  // sequences of specials still running
        CombCtrl::ToolType selectTool = CombCtrl::ToolType::none;
        bool isUsingTools = false;
    };

    struct GoalsAndEnd {
        int totalStep = 0;
        int totalTargetNum = 0;
        int completeTargetNum = 0;
        config::Dictionary_Ser<int, int> taskCodeNum;  // goal code -> collected so far
        bool isCompleteTask = false;
        bool openGameEndView = false;
        bool isChangingStep = false;
        bool isSkipGameWaiting = false;
        bool isGameWaiting_ChangeStep = false;
        MapIndex* redpackMapIndex = nullptr;
        bool isWaittingShowSmallRedpack = false;
        double startTime = 0;  // engine time when the board began taking taps
    };

    struct Tutorial {
        int newGuidStep = 0;
        bool isNewGuiding = false;
        // Where step 2 points: the rocket the first guided move made, which forms in the tapped column.
        int rocketColumn = 3;
        Cell rocketCell{3, 3};
        engine::Weak<NewGuidanceView> newGuidView;
        bool isCheckNewGuid_comb1 = false;
        bool isCheckNewGuid_comb2 = false;
        std::vector<MapIndex*> list_guide1, list_guide2;
    };

    struct FrameAndMask {
        bool isMask = true;
        engine::Weak<engine::SpriteMask> mSpriteMask;
        engine::Weak<engine::GameObject> maskObject;
        std::shared_ptr<engine::Texture2D> maskTexture;
    };

    Grid grid;
    Fill fill;
    HintAndShuffle hint;
    Specials special;
    GoalsAndEnd goal;
    Tutorial guide;
    FrameAndMask frame;
    CombTuning tuning;
};

// A bomb's blast (CombCtrl::IEBombBlast). From the fuse until the blast has settled the bomb's
// cell is held, so nothing falls through it into the square that is about to be hit.
struct CombCtrl::BombBlast {
    int radius = 1;
    const char* effect = "";           // lit with the fuse
    std::string litSound, blastSound;  // either may be empty
    float fuse = 0;
    float settle = 0;                  // from the blast to freeing the column
    bool shrink = false;               // the bomb in the cell shrinks while its fuse burns
};

// An element remembered across waits, with its recycle count at that time: a sequence that waited
// acts on it only if the pool has not handed the object out again meanwhile.
struct RememberedEle {
    engine::Weak<ElementItem> ele;
    int recoveryTimes = 0;
    ElementItem* get() const;
};

// An element code of a layout ("12"); nullopt when the text is not a whole decimal number.
std::optional<int> ParseCode(std::string_view text);

// The grid cells of a rule's answer.
std::vector<MapIndex*> ToCells(const CombCtrl& ctrl, const std::vector<Cell>& cells);

} // namespace board
