// What loading a kitchen costs: scene 3 (the BreakFast kitchen)
// loaded and thrown away, its files already read and built once, as every level start after
// the first does.
#include <benchmark/benchmark.h>

#include "app/HeadlessGame.h"

namespace tapkitchen {
namespace {

constexpr int kBreakFast = 3;

void BM_BuildKitchenScene(benchmark::State& state) {
    HeadlessGame game(TK_ASSETS_DIR);
    engine::Engine& engine = game.engine();
    const engine::Engine::SceneEntry& kitchen = *engine.scene(kBreakFast);
    engine.validateScene(kitchen);  // reads the files and builds the kitchen once
    for (auto _ : state) engine.validateScene(kitchen);
}
BENCHMARK(BM_BuildKitchenScene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tapkitchen
