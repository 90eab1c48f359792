#include "level/CoinFlight.h"

#include "platform/Engine.h"
#include "platform/Tweens.h"

namespace tapkitchen {

void CoinFlight::reflect(engine::FieldVisitor& v) {
    TK_FIELD(v, Coin);
    TK_FIELD(v, Counter);
    TK_FIELD(v, CounterBounce);
    TK_FIELD(v, coins);
    TK_FIELD(v, flightTime);
    TK_FIELD(v, spacing);
}

void CoinFlight::fly(const engine::Vec3& from) { startSequence(flight(from)); }

engine::Task CoinFlight::flight(engine::Vec3 from) {
    engine::Engine& e = engine::Engine::get();
    for (int i = 0; i < coins && Counter; ++i) {
        if (i > 0) co_await engine::wait(spacing);
        engine::GameObject* coin = e.instantiate(Coin, from);
        if (!coin) co_return;  // the template did not load; the engine has said why
        engine::Ref<CoinFlight> self{this};
        engine::ObjectRef flying{coin};
        // The interface shares the kitchen's units, so the counter's place is where to go.
        engine::Tweens::move(*coin, Counter->position(), flightTime).setOnComplete([self, flying] {
            if (engine::GameObject* c = flying.get()) engine::Engine::get().destroy(c);
            if (CoinFlight* f = self.get()) f->landed();
        });
    }
}

void CoinFlight::landed() {
    engine::Animator* bounce = CounterBounce.get();
    if (!bounce) return;
    bounce->time = 0;
    bounce->setEnabled(true);
}

}  // namespace tapkitchen
