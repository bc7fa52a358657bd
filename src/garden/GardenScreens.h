// The orchard's entry points for the app: view registration, the garden play area of the play scene
// (SceneModel 1) and the garden's automation commands.
#pragma once

namespace shell {
class UIMgr;
}

namespace garden {

// Registers GardenView, FruitTreePlantingView, FruitTreeOrderView, WaterView and WormView for
// opening by name.
void RegisterViews();

// Builds the garden play area in the scene being loaded: the garden screen, over the home screen that
// shows the orchard background (Canvas_Low_1). The play scene calls it when SceneModel is 1.
void BuildPlayArea(shell::UIMgr& ui);

// Automation: {"cmd":"garden.enter"} enters the orchard through LvlDM::EnterLvl(1) as the garden
// button does and answers once the garden screen is open;
// {"cmd":"garden"} dumps the plots, orders, seeds and the day's counters;
// {"cmd":"garden.clock","seconds":s} moves the controller's clock forward by s seconds;
// {"cmd":"garden.seed","code":c,"num":n} hands over a won level's seeds; {"cmd":"garden.worm",
// "index":i} makes a worm come up on a growing plot; {"cmd":"garden.wait","for":"login"|"credits",
// "seconds":s} runs frames until the server's answers arrived.
void RegisterCommands();

} // namespace garden
