// What a level of the BreakFast kitchen costs to run headless: one engine frame
// of a busy kitchen, and a whole level played by the autoplayer.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/Autoplayer.h"
#include "app/HeadlessGame.h"
#include "core/GameManager.h"
#include "level/Customer.h"
#include "level/LevelHandling.h"
#include "level/TappingObject.h"
#include "platform/Time.h"
#include "shell/ShellComponents.h"

namespace tapkitchen {
namespace {

constexpr int kBreakFast = 3;
constexpr float kDt = 1.0f / 60.0f;

// A kitchen in full swing: three customers waiting at the counter and every
// cooking place busy, the juicer running by itself.
struct BusyKitchen {
    HeadlessGame game{TK_ASSETS_DIR};
    std::unique_ptr<Autoplayer> player;

    explicit BusyKitchen(int levelNumber) {
        game.startLevel(kBreakFast, levelNumber);
        player = std::make_unique<Autoplayer>(game.engine(), kDt);
        while (waiting() < 3) player->frames(1);
        // Feed every empty cooking place from a source that reaches it.
        for (TappingObject* cooker : player->stations())
            if (cooker->startType == StartType::OnOther && cooker->timerType != TimerType::None)
                for (TappingObject* source : player->stations())
                    if (player->landing(*source) == cooker && !cooker->startedTheItem) player->tap(*source);
    }

    int waiting() const {
        int n = 0;
        for (const auto& c : player->level().customers) n += c && c->hasTime;
        return n;
    }
    int timersRunning() const {
        int n = 0;
        for (TappingObject* s : player->stations()) n += s->OnTheTimer || s->OnTheBurn;
        return n;
    }
};

// One frame of the engine with three waiting customers and every timer running.
// The kitchen is set up again before its timers run out.
void BM_BusyKitchenFrame(benchmark::State& state) {
    constexpr int kFramesPerKitchen = 300;  // 5 s: nothing has burnt yet, the juicer is still busy
    std::unique_ptr<BusyKitchen> kitchen;
    int left = 0, timers = 0;
    for (auto _ : state) {
        if (left == 0) {
            state.PauseTiming();
            kitchen.reset();
            kitchen = std::make_unique<BusyKitchen>(2);
            timers = kitchen->timersRunning();
            left = kFramesPerKitchen;
            state.ResumeTiming();
        }
        kitchen->game.engine().frame(kDt);
        --left;
    }
    state.counters["customers waiting"] = kitchen->waiting();
    state.counters["timers running"] = timers;
}
BENCHMARK(BM_BusyKitchenFrame)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);

// A whole level played by the autoplayer, from the start to the result popup.
void BM_WholeLevel(benchmark::State& state) {
    double played = 0;
    bool won = true;
    for (auto _ : state) {
        state.PauseTiming();
        HeadlessGame game(TK_ASSETS_DIR);
        game.startLevel(kBreakFast, static_cast<int>(state.range(0)));
        Autoplayer player(game.engine(), kDt);
        state.ResumeTiming();
        LevelOutcome r = player.play();
        played += r.played;
        won = won && r.won;
    }
    state.counters["simulated s per wall s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
    state.counters["won"] = won;
}
BENCHMARK(BM_WholeLevel)->Arg(1)->Arg(25)->Arg(50)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tapkitchen

int main(int argc, char** argv) {
    tapkitchen::registerGame();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
