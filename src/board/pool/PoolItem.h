// Pool items: components on pooled effects. PoolItem schedules AddPool() `inPoolTime` seconds after
// each time its object is shown; EffPoolItem's AddPool returns its object to the effect pool — only
// if it is still shown, so an effect its taker already returned never enters the idle list twice.
#pragma once

#include "engine/prefab/ShowAware.h"

namespace board {

class PoolItem : public engine::prefab::ShowAware {
public:
    float inPoolTime = 1.0f;
    virtual void AddPool() {}

protected:
    void OnShow() override;
};

class EffPoolItem : public PoolItem {
public:
    void AddPool() override;
};

} // namespace board
