// What drawing a frame of the BreakFast kitchen costs in the software renderer
// at 1280x720, beside a bare SDL2 drawing of the same quads and labels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "app/Autoplayer.h"
#include "app/HeadlessGame.h"
#include "bench/DrawnFrame.h"
#include "level/Customer.h"
#include "level/LevelHandling.h"
#include "platform/Renderer.h"

namespace tapkitchen {
namespace {

// The BreakFast kitchen with three customers waiting at the counter.
struct WaitingKitchen {
    HeadlessGame game{TK_ASSETS_DIR};
    std::unique_ptr<Autoplayer> player;

    WaitingKitchen() {
        game.startLevel(3, 2);
        player = std::make_unique<Autoplayer>(game.engine(), 1.0f / 60);
        while (waiting() < 3) player->frames(1);
    }
    int waiting() const {
        int n = 0;
        for (const auto& c : player->level().customers) n += c && c->hasTime;
        return n;
    }
};

void countItems(benchmark::State& state, const DrawnFrame& drawn) {
    state.counters["sprites"] = drawn.sprites;
    state.counters["images"] = drawn.images;
    state.counters["labels"] = drawn.labels;
}

// One frame drawn by the engine's renderer, its pictures and texts already made.
void BM_EngineFrame(benchmark::State& state) {
    WaitingKitchen kitchen;
    engine::OffscreenFrame frame;
    engine::Renderer renderer(frame.renderer());
    renderer.drawFrame(kitchen.game.engine());
    for (auto _ : state) {
        renderer.drawFrame(kitchen.game.engine());
        SDL_RenderFlush(frame.renderer());
    }
    countItems(state, drawnFrame(kitchen.game.engine()));
}
BENCHMARK(BM_EngineFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The same kitchen standing still, as the window sees it: the frame is walked to
// learn that it looks as the last one did, and nothing is drawn.
void BM_EngineStillFrame(benchmark::State& state) {
    WaitingKitchen kitchen;
    engine::OffscreenFrame frame;
    engine::Renderer renderer(frame.renderer());
    renderer.drawFrameIfChanged(kitchen.game.engine(), [] {});
    const std::uint64_t drawn = renderer.drawCalls();
    for (auto _ : state) benchmark::DoNotOptimize(renderer.drawFrameIfChanged(kitchen.game.engine(), [] {}));
    state.counters["drawCalls"] = static_cast<double>(renderer.drawCalls() - drawn);
}
BENCHMARK(BM_EngineStillFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The same quads and labels drawn with bare SDL2, every texture made up front.
void BM_BareFrame(benchmark::State& state) {
    DrawnFrame drawn = drawnFrame(WaitingKitchen().game.engine());
    bare::BareFrame frame(drawn.layout);
    frame.draw();
    for (auto _ : state) frame.draw();
    countItems(state, drawn);
}
BENCHMARK(BM_BareFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// A new renderer's first frame: every picture and text made on the way.
void BM_EngineFirstFrame(benchmark::State& state) {
    WaitingKitchen kitchen;
    for (auto _ : state) {
        engine::OffscreenFrame frame;
        engine::Renderer renderer(frame.renderer());
        renderer.drawFrame(kitchen.game.engine());
        SDL_RenderFlush(frame.renderer());
    }
}
BENCHMARK(BM_EngineFirstFrame)->Unit(benchmark::kMillisecond);

// The bare program's first frame: fonts opened, textures made, one frame drawn.
void BM_BareFirstFrame(benchmark::State& state) {
    DrawnFrame drawn = drawnFrame(WaitingKitchen().game.engine());
    for (auto _ : state) bare::BareFrame(drawn.layout).draw();
}
BENCHMARK(BM_BareFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tapkitchen
