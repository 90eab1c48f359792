/*
 * Reads and advances the clock of the current world, so a world must exist before these calls.
 */
#include "platform/Time.h"

#include "platform/World.h"

namespace engine {

namespace {
Time::State& clock() { return World::current().clock; }
// The slack is 1e-7 up to one second and grows with `at` beyond it: for 100 s it is 0.00001 s.
bool reachedBy(double now, double at) { return now + 1e-7 * (at > 1 ? at : 1) >= at; }
}  // namespace

double Time::time() { return clock().time; }
double Time::unscaledTime() { return clock().unscaledTime; }
float Time::deltaTime() { return clock().deltaTime; }
float Time::unscaledDeltaTime() { return clock().unscaledDeltaTime; }
float Time::timeScale() { return clock().timeScale; }
void Time::setTimeScale(float scale) { clock().timeScale = scale < 0 ? 0 : scale; }
long Time::frameCount() { return clock().frameCount; }
bool Time::reached(double at) { return reachedBy(clock().time, at); }
bool Time::unscaledReached(double at) { return reachedBy(clock().unscaledTime, at); }

void Time::advance(float unscaledDelta) {
    State& c = clock();
    c.unscaledDeltaTime = unscaledDelta;
    // At scale 0 game time stands still while unscaled time and the frame count go on.
    c.deltaTime = unscaledDelta * c.timeScale;
    c.unscaledTime += unscaledDelta;
    c.time += c.deltaTime;
    ++c.frameCount;
}

}  // namespace engine
