// A burst of pictures (coins, stars) that flies out from the object when played.
#pragma once

#include "platform/Component.h"

namespace engine {

class ParticleEffect : public Component {
    TK_COMPONENT(ParticleEffect)
public:
    Picture picture;
    int count = 8;
    float duration = 0.8f;
    float speed = 3;
    // Run time: bursts played so far and the age of the current one.
    int plays = 0;
    float age = -1;

    void play();
    bool playing() const { return age >= 0 && age < duration; }
    void update() override;
    void reflect(FieldVisitor& v) override {
        TK_FIELD(v, picture);
        TK_FIELD(v, count);
        TK_FIELD(v, duration);
        TK_FIELD(v, speed);
        TK_FIELD(v, plays);
    }
};

}  // namespace engine
