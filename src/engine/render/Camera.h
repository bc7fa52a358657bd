// Camera: the orthographic view of the world. `orthographicSize` is half the view height in world
// units; the view is centred on the camera object's position. CameraView is the plain mapping
// between world units and screen pixels (origin top-left, y down) that rendering, ray casts and
// canvases share. With no camera in the scene a default view (size 9.6 at the origin) is used.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Texture2D.h"

namespace engine {

struct CameraView {
    Vector2 center{};
    float size = 9.6f;  // half the view height, world units
    float screenWidth = 540, screenHeight = 960;

    float pixelsPerUnit() const { return screenHeight / (2 * size); }
    Vector2 WorldToScreen(Vector3 world) const;
    Vector3 ScreenToWorld(Vector2 screen) const;

    // The main camera's view of the current screen.
    static CameraView Current();
};

class Camera : public Component {
public:
    static constexpr float kDefaultSize = 9.6f;  // 1080 reference pixels = 10.8 units: 100 px per unit

    float orthographicSize = kDefaultSize;
    Color32 backgroundColor{20, 24, 32, 255};

    // The first enabled camera on an active object, or null.
    static Camera* main();

    CameraView view() const;
    Vector2 WorldToScreenPoint(Vector3 world) const { return view().WorldToScreen(world); }
    Vector3 ScreenToWorldPoint(Vector2 screen) const { return view().ScreenToWorld(screen); }

    void Awake() override;
    void OnDestroy() override;
};

} // namespace engine
