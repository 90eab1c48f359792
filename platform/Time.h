// The one game clock. Read once per frame by the engine; nothing reads the
// system clock directly, so pausing and the time scale hold everywhere.
#pragma once

namespace engine {

class Time {
public:
    static double time() { return time_; }              // scaled game time, seconds
    static double unscaledTime() { return unscaledTime_; }
    static float deltaTime() { return deltaTime_; }     // scaled frame time
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    static float timeScale() { return timeScale_; }
    static void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static long frameCount() { return frameCount_; }
    // Whether game time has reached `at`. Summed float frame times fall short by
    // up to a part in ten million (25 frames of 0.02 s come to 0.49999999 s).
    static bool reached(double at) { return time_ + 1e-7 * (at > 1 ? at : 1) >= at; }
    // The same for unscaled time (moments of a scripted run).
    static bool unscaledReached(double at) { return unscaledTime_ + 1e-7 * (at > 1 ? at : 1) >= at; }

    // Called by the engine at the start of each frame with the real (or fixed) frame time.
    static void advance(float unscaledDelta);
    static void reset();

private:
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float timeScale_ = 1;
    static inline long frameCount_ = 0;
};

}  // namespace engine
