// EconomyTest with every link faked and a controller on a persistent object.
#pragma once

#include "EconomyFixture.h"
#include "FakePorts.h"

#include "economy/controller/GameMgr.h"
#include "economy/time/mTools.h"
#include "engine/core/GameObject.h"

#include <memory>

class ControllerTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        links = std::make_unique<FakeLinks>();
        gm = engine::GameObject::Create("GameMgr")->AddComponent<economy::GameMgr>();
    }
    void TearDown() override {
        links.reset();
        EconomyTest::TearDown();
    }

    // A withdrawal record made at a local date-time.
    static economy::MoneyWithdrawalRecord Withdrawal(int typeId, int type, economy::DateTime at) {
        return {typeId, type, "1", economy::mTools::ConvertDateTime(at)};
    }

    std::unique_ptr<FakeLinks> links;
    economy::GameMgr* gm = nullptr;
};
