// Tweens: moves (also along x only), scales and colour fades of objects, sprites
// and images, by duration or by speed, with an easing curve, a delay and start
// and completion callbacks. They run in scaled game time. A tween is bound to
// its object and ends quietly, without callbacks, when that object is destroyed.
// They belong to the current world and end with it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"

namespace engine {

class GameObject;
class SpriteRenderer;
class Image;

enum class Ease { Linear, QuadOut };

class Tween {
public:
    // Quadratic ease-out is the default curve.
    Tween& setEase(Ease ease) { ease_ = ease; return *this; }
    Tween& setDelay(float seconds) { delay_ = seconds; return *this; }
    // Turns the duration into a speed in units per second; the duration then
    // follows from the distance when the tween starts.
    Tween& setSpeed(float unitsPerSecond) { speed_ = unitsPerSecond; return *this; }
    Tween& setOnStart(std::function<void()> fn) { onStart_ = std::move(fn); return *this; }
    Tween& setOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); return *this; }

private:
    friend class Tweens;
    enum class Kind { Move, MoveX, Scale, SpriteColor, ImageColor };
    bool step(float dt);  // false when finished or dead
    void apply(float t);
    bool begin();

    Kind kind_ = Kind::Move;
    ObjectRef target_;
    Vec3 fromV_, toV_;
    Color fromC_, toC_;
    float duration_ = 0, speed_ = 0, delay_ = 0, elapsed_ = 0;
    Ease ease_ = Ease::QuadOut;
    bool started_ = false, dead_ = false;
    std::function<void()> onStart_, onComplete_;
};

class Tweens {
public:
    static Tween& move(GameObject& object, const Vec3& to, float duration);
    static Tween& moveX(GameObject& object, float x, float duration);
    static Tween& scale(GameObject& object, const Vec3& to, float duration);
    static Tween& color(SpriteRenderer& sprite, const Color& to, float duration);
    static Tween& color(Image& image, const Color& to, float duration);
    static void stopAll();
    static void step(float dt);
    static size_t running();

private:
    static Tween& add(Tween::Kind kind, GameObject& object, float duration);
};

}  // namespace engine
