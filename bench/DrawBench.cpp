// What drawing a frame of the BreakFast kitchen costs in the software renderer
// at 1280x720, beside a bare SDL2 drawing of the same quads and labels.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "app/Autoplayer.h"
#include "app/HeadlessGame.h"
#include "bench/DrawnFrame.h"
#include "level/Customer.h"
#include "level/LevelHandling.h"
#include "platform/ParticleEffect.h"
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

// Textures made and still backs drawn anew during the timed frames, per frame.
struct Costs {
    long made, composed;
    explicit Costs(const engine::Renderer& r) : made(r.texturesMade()), composed(r.backsComposed()) {}
    void countSince(benchmark::State& state, const engine::Renderer& r) const {
        const auto frames = static_cast<double>(state.iterations());
        state.counters["textures/frame"] = static_cast<double>(r.texturesMade() - made) / frames;
        state.counters["backs/frame"] = static_cast<double>(r.backsComposed() - composed) / frames;
    }
};

// The same moment of the world drawn in every timed frame, once its pictures,
// texts and still back are made.
void drawAgainAndAgain(benchmark::State& state, const engine::Engine& world) {
    engine::OffscreenFrame frame;
    engine::Renderer renderer(frame.renderer());
    renderer.drawFrame(world);
    renderer.drawFrame(world);
    const Costs before(renderer);
    for (auto _ : state) {
        renderer.drawFrame(world);
        SDL_RenderFlush(frame.renderer());
    }
    before.countSince(state, renderer);
}

// One frame drawn by the engine's renderer, its pictures and texts already made.
void BM_EngineFrame(benchmark::State& state) {
    WaitingKitchen kitchen;
    drawAgainAndAgain(state, kitchen.game.engine());
    countItems(state, drawnFrame(kitchen.game.engine()));
}

// The same kitchen played on by the autoplayer, a game frame between drawings
// (not timed): customers walk, cook, pay and leave, coins fly.
void BM_EngineFramePlaying(benchmark::State& state) {
    WaitingKitchen kitchen;
    engine::OffscreenFrame frame;
    engine::Renderer renderer(frame.renderer());
    renderer.drawFrame(kitchen.game.engine());
    const Costs before(renderer);
    for (auto _ : state) {
        state.PauseTiming();
        kitchen.player->frames(1);
        state.ResumeTiming();
        renderer.drawFrame(kitchen.game.engine());
        SDL_RenderFlush(frame.renderer());
    }
    before.countSince(state, renderer);
}
BENCHMARK(BM_EngineFramePlaying)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The kitchen's frame with a burst of `range(0)` stars half way through its
// flight (0: none), the same moment drawn again and again.
void BM_EngineFrameBurst(benchmark::State& state) {
    WaitingKitchen kitchen;
    auto* stars = kitchen.game.engine().find("SoundManager/Stars");
    if (!stars) {
        state.SkipWithError("the kitchen has no stars");
        return;
    }
    auto* burst = stars->getComponent<engine::ParticleEffect>();
    burst->count = static_cast<int>(state.range(0));
    if (burst->count > 0) burst->play();
    burst->age = burst->duration / 2;
    drawAgainAndAgain(state, kitchen.game.engine());
}
BENCHMARK(BM_EngineFrameBurst)->Arg(0)->Arg(768)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The floor under any frame: one copy of a whole 1280x720 frame in memory.
void BM_FullFrameCopy(benchmark::State& state) {
    std::vector<std::uint32_t> from(1280 * 720, 0xFF808080), to(1280 * 720);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), from.size() * sizeof from[0]);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullFrameCopy)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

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
