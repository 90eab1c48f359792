// What building a kitchen from its files costs: scene 3 (the BreakFast kitchen)
// built and thrown away, its files already read once, as every level start after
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
    engine.validateScene(kitchen);  // reads the files once
    for (auto _ : state) engine.validateScene(kitchen);
}
BENCHMARK(BM_BuildKitchenScene)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tapkitchen
