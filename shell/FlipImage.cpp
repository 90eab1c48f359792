#include "shell/FlipImage.h"

#include "platform/GameObject.h"

namespace tapkitchen {

namespace {
constexpr int kStep = 10;
constexpr int kEdgeOn = 90;
constexpr double kFrameWait = 0.01;
}  // namespace

void FlipImage::start() {
    rend = gameObject().getComponent<engine::SpriteRenderer>();
    if (auto* r = rend.get()) r->picture = backSprite;
    facedUp = false;
    startSequence(RotateCard());
}

// One half turn after another, until the object is deactivated or destroyed.
engine::Task FlipImage::RotateCard() {
    for (;;) {
        const bool rising = !facedUp;
        for (int i = 0; i <= 180; i += kStep) {
            const int angle = rising ? i : 180 - i;
            gameObject().localRotation = engine::Vec3{0, static_cast<float>(angle), 0};
            // The picture changes while the card is edge-on, where the swap cannot be seen.
            if (angle == kEdgeOn)
                if (auto* r = rend.get()) r->picture = rising ? faceSprite : backSprite;
            co_await engine::wait(kFrameWait);
        }
        facedUp = !facedUp;
    }
}

void FlipImage::reflect(engine::FieldVisitor& v) {
    TK_FIELD(v, rend);
    TK_FIELD(v, faceSprite);
    TK_FIELD(v, backSprite);
    TK_FIELD(v, facedUp);
}

}  // namespace tapkitchen
