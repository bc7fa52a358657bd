// The view manager's effect layer: effects hung under the interface keep world units (an effect
// taken at a cell is the cell's size and stays there) whatever the canvas's scale, and the layer
// follows the canvas when the screen or the camera changes.
#include "shell/view/ViewFixture.h"

#include "engine/ui/Canvas.h"

#include <cmath>

using namespace engine;

namespace {

::testing::AssertionResult nearVec(Vector3 a, Vector3 b) {
    if (std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

} // namespace

class EffectRoot : public ViewTest {};

TEST_F(EffectRoot, EffectsUnderTheInterfaceKeepWorldUnits) {
    GameObject* layer = ui->effectRoot.get();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->parent(), ui->root.get());
    UiSystem::LayoutAll();
    ASSERT_LT(ui->root->lossyScale().x, 0.1f);  // the canvas itself is in reference pixels

    // As the pool takes an effect: hung under the layer, moved to a world point, scale 1.
    GameObject* fx = GameObject::Create("fx", layer);
    fx->SetPosition({1.5f, -2, 0});
    fx->localScale = Vector3::one();
    EXPECT_TRUE(nearVec(fx->lossyScale(), {1, 1, 1}));
    EXPECT_TRUE(nearVec(fx->position(), {1.5f, -2, 0}));

    // A new screen size and a new camera size rescale the canvas, not the effects.
    for (auto [w, h, size] : {std::tuple{1080, 1920, 9.6f}, {720, 1560, 7.0f}, {540, 960, 12.0f}}) {
        Screen::SetSize(w, h);
        Camera::main()->orthographicSize = size;
        UiSystem::LayoutAll();
        EXPECT_TRUE(nearVec(fx->lossyScale(), {1, 1, 1})) << w << "x" << h;
        EXPECT_TRUE(nearVec(fx->position(), {1.5f, -2, 0})) << w << "x" << h;
    }
    // Views opened afterwards go above it in the tree; the layer keeps its place.
    ui->ShowTips("x");
    EXPECT_EQ(ui->root->GetChild(0), layer);
}
