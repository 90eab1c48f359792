// What drawing a frame of a kitchen costs in the software renderer at 1280x720,
// beside a bare SDL2 drawing of the same quads and labels: the BreakFast kitchen
// (Arg 0) and the busiest kitchen of four customers, Broast at its last level
// with every station (Arg 1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
#include "platform/PictureCache.h"
#include "platform/Renderer.h"

namespace tapkitchen {
namespace {

// A kitchen with its counter full: customers waiting at every place but none served.
struct Kitchen {
    int scene, level, customers;
};
const Kitchen kKitchens[] = {{3, 2, 3}, {16, 50, 4}};

struct WaitingKitchen {
    HeadlessGame game{TK_ASSETS_DIR};
    std::unique_ptr<Autoplayer> player;

    // `drawing`, if any, draws every frame as the customers walk in, as the game does.
    explicit WaitingKitchen(const Kitchen& k = kKitchens[0], engine::Renderer* drawing = nullptr) {
        game.startLevel(k.scene, k.level);
        player = std::make_unique<Autoplayer>(game.engine(), 1.0f / 60);
        for (int frame = 0; waiting() < k.customers && frame < 60 * 60; ++frame) {
            player->frames(1);
            if (drawing) drawing->drawFrame(game.engine());
        }
    }
    explicit WaitingKitchen(const benchmark::State& state) : WaitingKitchen(kKitchens[state.range(0)]) {}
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
    WaitingKitchen kitchen(state);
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

// The same play as the software window draws it: a frame only when it changed,
// and then only the parts that changed.
void BM_EngineFramePlayingInParts(benchmark::State& state) {
    WaitingKitchen kitchen;
    engine::OffscreenFrame frame;
    engine::Renderer renderer(frame.renderer());
    renderer.keepsPixels(true);
    renderer.drawFrameIfChanged(kitchen.game.engine(), [] {});
    const Costs before(renderer);
    for (auto _ : state) {
        state.PauseTiming();
        kitchen.player->frames(1);
        state.ResumeTiming();
        renderer.drawFrameIfChanged(kitchen.game.engine(), [] {});
        SDL_RenderFlush(frame.renderer());
    }
    before.countSince(state, renderer);
}
BENCHMARK(BM_EngineFramePlayingInParts)->Iterations(600)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrame)->Arg(0)->Arg(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// The busiest kitchen when three of its customers are served at once and pay:
// coins fly, stars burst, the customers cheer and walk away. Each timed frame
// is one of the two seconds after, a game frame between them (not timed);
// "worst" is the costliest of them, in microseconds. `range(0)` 1: the kitchen
// drawn at every frame as its customers walked in, as the game draws it (0:
// first drawn once they wait).
void BM_EngineFramePaying(benchmark::State& state) {
    engine::OffscreenFrame frame;
    engine::Renderer renderer(frame.renderer());
    WaitingKitchen kitchen(kKitchens[1], state.range(0) ? &renderer : nullptr);
    renderer.drawFrame(kitchen.game.engine());
    renderer.drawFrame(kitchen.game.engine());
    int paying = 0;
    for (const auto& c : kitchen.player->level().customers) {
        if (!c || !c->hasTime || paying == 3) continue;
        ++paying;
        c->completeMyOrder(c->FirstOrder);
        c->completeMyOrder(c->SecondOrder);
    }
    if (paying < 3) {
        state.SkipWithError("fewer than three customers to serve");
        return;
    }
    const Costs before(renderer);
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        kitchen.player->frames(1);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        renderer.drawFrame(kitchen.game.engine());
        SDL_RenderFlush(frame.renderer());
        worst = std::max(worst, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    before.countSince(state, renderer);
    state.counters["worst"] = worst;
}
BENCHMARK(BM_EngineFramePaying)->Arg(0)->Arg(1)->Iterations(120)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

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

// The floor under those 768 pieces: as many plain blended copies of one star
// the size the burst's pieces are half way (36 pixels), turned and faded once,
// spread over the middle of the frame.
void BM_BurstFloor(benchmark::State& state) {
    engine::OffscreenFrame frame;
    engine::PictureCache pictures(frame.renderer());
    const auto star = pictures.turned(pictures.picture("emoji:2B50", 36, 36, 1, {}), 20, 0.75f);
    for (auto _ : state) {
        for (int i = 0; i < 768; ++i) {
            const SDL_Rect to{340 + i * 37 % 600, 100 + i * 53 % 480, star.w, star.h};
            SDL_RenderCopy(frame.renderer(), star.texture, nullptr, &to);
        }
        SDL_RenderFlush(frame.renderer());
    }
    state.counters["pixels"] = 768.0 * star.w * star.h;
}
BENCHMARK(BM_BurstFloor)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// One look never made before: a customer's face as Broast draws it (54 x 51
// pixels), turned to a new angle each time, as a sway or a burst needs them.
void BM_NewTurnedLook(benchmark::State& state) {
    engine::OffscreenFrame frame;
    engine::PictureCache pictures(frame.renderer());
    const auto face = pictures.picture("emoji:1F60B", 54, 51, 1, {});
    float degrees = 0;
    for (auto _ : state) {
        degrees += 0.01f;
        benchmark::DoNotOptimize(pictures.turned(face, degrees));
    }
}
BENCHMARK(BM_NewTurnedLook)->Iterations(300)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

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
    DrawnFrame drawn = drawnFrame(WaitingKitchen(state).game.engine());
    bare::BareFrame frame(drawn.layout);
    frame.draw();
    for (auto _ : state) frame.draw();
    countItems(state, drawn);
}
BENCHMARK(BM_BareFrame)->Arg(0)->Arg(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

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
