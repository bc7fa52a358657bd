// One software-rendered frame at 1080 × 1920 of a 9 × 9 board: 81 cell backs and 119 blocks over a
// board mask (a run-time texture with holes, as a level builds it), drawn "visible inside mask",
// against the same frame with the sprites unmasked. The goal: masked within 2× of unmasked.
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

using namespace engine;

namespace {

constexpr int kCellPixels = 16;  // mask pixels per cell

void buildBoard(bool masked) {
    spdlog::set_level(spdlog::level::warn);
    Engine::Reset();
    Screen::SetSize(1080, 1920);
    AssetCatalogue::Get().Load();
    auto& cat = AssetCatalogue::Get();
    // The board's camera at 9:16 (8.5 units half height): cells of about 113 px.
    GameObject::Create("Main Camera")->AddComponent<Camera>()->orthographicSize = 8.5f;
    const auto interaction = masked ? SpriteMaskInteraction::VisibleInsideMask : SpriteMaskInteraction::None;
    const char* blocks[] = {"block_red", "block_yellow", "block_blue", "block_green", "bomb", "rocket_h"};
    for (int i = 0; i < 200; ++i) {
        auto* sr = GameObject::Create("s" + std::to_string(i))->AddComponent<SpriteRenderer>();
        sr->sprite = cat.LoadSprite(i < 81 ? "back1_1" : blocks[i % 6]);
        sr->sortingOrder = i < 81 ? 0 : 1;
        sr->maskInteraction = interaction;
        const int cell = i % 81;
        // Blocks past the first 81 hang half a cell higher, as while falling in.
        sr->gameObject()->localPosition = {static_cast<float>(cell % 9) - 4, static_cast<float>(cell / 9) - 4 + (i >= 162 ? 0.5f : 0), 0};
    }
    // The board mask: covered (alpha 0.5) on the cells, with two missing corners and a hole.
    auto texture = std::make_shared<Texture2D>(9 * kCellPixels, 9 * kCellPixels);
    for (int y = 0; y < 9 * kCellPixels; ++y)
        for (int x = 0; x < 9 * kCellPixels; ++x) {
            const int cx = x / kCellPixels, cy = y / kCellPixels;
            const bool missing = (cx + cy < 2) || (cx > 6 && cy > 6) || (cx == 4 && cy == 4);
            texture->SetPixel32(x, y, missing ? Color32{0, 0, 0, 0} : Color32{0, 0, 0, 128});
        }
    texture->Apply();
    auto* mask = GameObject::Create("Mask")->AddComponent<SpriteMask>();
    mask->sprite = Sprite::Create(texture, static_cast<float>(kCellPixels));
}

void frame(benchmark::State& state, bool masked) {
    buildBoard(masked);
    HeadlessRenderer renderer;
    renderer.RenderFrame();  // decodes the pictures, and works out the mask coverage, once
    for (auto _ : state) renderer.RenderFrame();
    Engine::Reset();
}

void BM_BoardFrameUnmasked(benchmark::State& state) { frame(state, false); }
void BM_BoardFrameMasked(benchmark::State& state) { frame(state, true); }

// The first frame of a level: the coverage is worked out (once per level).
void BM_BoardFrameMaskedFirst(benchmark::State& state) {
    buildBoard(true);
    for (auto _ : state) {
        HeadlessRenderer renderer;
        renderer.RenderFrame();
    }
    Engine::Reset();
}

} // namespace

BENCHMARK(BM_BoardFrameUnmasked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardFrameMasked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardFrameMaskedFirst)->Unit(benchmark::kMillisecond);
