// Software-rendered frames at 1080 × 1920: 200 sprites (a 9 × 9 board of cells and blocks with
// extras) and 50 UI nodes over a full-screen background. Reported per frame.
#include "engine/assets/AssetCatalogue.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>
#include <spdlog/spdlog.h>

using namespace engine;

namespace {

void buildScene() {
    Engine::Reset();
    Screen::SetSize(1080, 1920);
    AssetCatalogue::Get().Load();
    auto& cat = AssetCatalogue::Get();
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    const char* blocks[] = {"block_red", "block_yellow", "block_blue", "block_green", "bomb", "rocket_h"};
    for (int i = 0; i < 200; ++i) {
        auto* sr = GameObject::Create("s" + std::to_string(i))->AddComponent<SpriteRenderer>();
        sr->sprite = cat.LoadSprite(i < 81 ? "back1_1" : blocks[i % 6]);
        sr->sortingOrder = i < 81 ? 0 : 1;
        const int cell = i % 81;
        sr->gameObject()->localPosition = {static_cast<float>(cell % 9) - 4, static_cast<float>(cell / 9) - 4, 0};
    }
    auto* canvasObject = GameObject::Create("UIRoot");
    canvasObject->AddComponent<RectTransform>();
    canvasObject->AddComponent<Canvas>();
    auto* bg = GameObject::Create("bg", canvasObject);
    bg->AddComponent<RectTransform>()->Stretch();
    auto* bgImage = bg->AddComponent<Image>();
    bgImage->sprite = cat.LoadSprite("bg_low_1");
    bg->GetComponent<RectTransform>()->SetOffsetMax({0, -1500});  // a top banner strip
    for (int i = 0; i < 49; ++i) {
        auto* o = GameObject::Create("n" + std::to_string(i), canvasObject);
        auto* rt = o->AddComponent<RectTransform>();
        rt->sizeDelta = {300, 100};
        rt->SetAnchoredPosition({static_cast<float>((i % 3) * 340 - 340), static_cast<float>(800 - (i / 3) * 110)});
        if (i % 3 == 2) {
            auto* t = o->AddComponent<Text>();
            t->text = "第" + std::to_string(i) + "关 <color=#FEF27B>30</color>";
        } else {
            auto* img = o->AddComponent<Image>();
            img->sprite = cat.LoadSprite(i % 3 ? "ui_coin_gold" : "ui_toast_bg");
            img->type = i % 3 ? ImageType::Simple : ImageType::Sliced;
        }
    }
    UiSystem::LayoutAll();
}

void BM_BuildDrawList(benchmark::State& state) {
    buildScene();
    DrawList list;
    for (auto _ : state) {
        BuildDrawList(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
    Engine::Reset();
}

void BM_SoftwareFrame(benchmark::State& state) {
    buildScene();
    HeadlessRenderer renderer;
    renderer.RenderFrame();  // decodes the pictures and the text once
    for (auto _ : state) renderer.RenderFrame();
    Engine::Reset();
}

} // namespace

BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    spdlog::set_level(spdlog::level::warn);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
