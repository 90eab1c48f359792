// A clip player: a volume between 0 and 1, a current clip, play (from the start,
// replacing what it played) and play-once (on top; several overlap).
#pragma once

#include "platform/Component.h"

namespace engine {

class AudioSource : public Component {
    TK_COMPONENT(AudioSource)
public:
    Clip clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void setVolume(float v);
    bool isPlaying() const { return playing_; }
    void play();
    void playOneShot(const Clip& clip);
    void stop();

    void reflect(FieldVisitor& v) override;
    void onEnable() override;
    void update() override;
    void onDisable() override;

private:
    float volume_ = 1;
    bool playing_ = false;
    bool hadFrame_ = false;  // its scene's behaviours have started and set the volumes they want
};

}  // namespace engine
