// The one game clock of the current world. Read once per frame by the engine;
// nothing reads the system clock directly, so pausing and the time scale hold
// everywhere.
#pragma once

namespace engine {

class Time {
public:
    static double time();  // scaled game time, seconds
    static double unscaledTime();
    static float deltaTime();  // scaled frame time
    static float unscaledDeltaTime();
    static float timeScale();
    static void setTimeScale(float scale);
    static long frameCount();
    // Whether game time has reached `at`. Summed float frame times fall short by
    // up to a part in ten million (25 frames of 0.02 s come to 0.49999999 s).
    static bool reached(double at);
    // The same for unscaled time (moments of a scripted run).
    static bool unscaledReached(double at);

    // Called by the engine at the start of each frame with the real (or fixed) frame time.
    static void advance(float unscaledDelta);

    // A world's clock.
    struct State {
        double time = 0;
        double unscaledTime = 0;
        float deltaTime = 0;
        float unscaledDeltaTime = 0;
        float timeScale = 1;
        long frameCount = 0;
    };
};

}  // namespace engine
