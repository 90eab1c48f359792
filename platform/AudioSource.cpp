#include "platform/AudioSource.h"

#include "platform/AudioOutput.h"
#include "platform/GameObject.h"
#include "platform/Journal.h"
#include "platform/JsonWriter.h"

namespace engine {

void AudioSource::reflect(FieldVisitor& v) {
    TK_FIELD(v, clip);
    float vol = volume_;
    field(v, "volume", vol);
    volume_ = vol < 0 ? 0 : (vol > 1 ? 1 : vol);
    TK_FIELD(v, loop);
    TK_FIELD(v, playOnAwake);
    field(v, "playing", playing_);
}

void AudioSource::setVolume(float v) {
    volume_ = v < 0 ? 0 : (v > 1 ? 1 : v);
    if (auto* out = AudioOutput::current()) out->setVolume(gameObject().id(), volume_);
}

void AudioSource::play() {
    if (clip.empty()) return;
    playing_ = true;
    Journal::note("sounds", {{"source", gameObject().name()}, {"clip", clip.name}, {"volume", JsonWriter::number(volume_)}});
    if (auto* out = AudioOutput::current()) out->start(gameObject().id(), clip.name, volume_, loop, true);
}

void AudioSource::playOneShot(const Clip& oneShot) {
    if (oneShot.empty()) return;
    Journal::note("sounds", {{"source", gameObject().name()}, {"clip", oneShot.name}, {"volume", JsonWriter::number(volume_)}});
    if (auto* out = AudioOutput::current()) out->start(gameObject().id(), oneShot.name, volume_, false, false);
}

void AudioSource::stop() {
    playing_ = false;
    if (auto* out = AudioOutput::current()) out->stop(gameObject().id());
}

// Like a phone engine's audio source: an authored source starts each time it is
// switched on. The first time, it waits for its first frame, after every
// behaviour has started: a source that the sound switches silence must not be
// heard until they are applied.
void AudioSource::onEnable() {
    if (playOnAwake && hadFrame_) play();
}

void AudioSource::update() {
    if (playOnAwake && !playing_) play();
    hadFrame_ = true;
    Component::update();
}

void AudioSource::onDisable() {
    if (playing_) stop();
}

}  // namespace engine
