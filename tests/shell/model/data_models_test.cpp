/*
 * Checks that the data model registry creates one instance per class, initialises it once and
 * hands the same one out afterwards.
 */
#include "shell/model/DataModelBase.h"

#include <gtest/gtest.h>

namespace {
struct CountingModel : shell::DataModelBase {
    // Static, so it counts across instances and has to be zeroed by the test.
    static inline int inits = 0;
    int value = 0;
    void Init() override { ++inits; }
};
struct OtherModel : shell::DataModelBase {};
} // namespace

TEST(DataModelsTest, OneInstancePerClassInitialisedOnce) {
    auto& registry = shell::DataModelManager::Instance();
    registry.ResetForTests();
    CountingModel::inits = 0;
    auto& first = registry.GetDataModel<CountingModel>();
    first.value = 5;
    auto& again = registry.GetDataModel<CountingModel>();
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(again.value, 5);
    EXPECT_EQ(CountingModel::inits, 1);
    EXPECT_EQ(first.mgr, &registry);
    // The cast lets pointers to unrelated classes be compared.
    EXPECT_NE(static_cast<void*>(&registry.GetDataModel<OtherModel>()), static_cast<void*>(&first));
    EXPECT_EQ(&first.localModelMgr(), &registry.localModelMgr());
    registry.ResetForTests();
}
