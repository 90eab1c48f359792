/*
 * Applies the saved sound, music, vibration and hint switches to the scene and lets the player
 * flip them from a panel that pauses the game. start() wires the buttons and brings volumes and
 * pictures in line with the store; each switch method then reads its key, writes the opposite and
 * updates its picture, and the two sound switches their volumes too. settingPanelOpen() and
 * settingPanelClose() belong together, since one takes and the other releases ForUI, the time
 * scale and the looping sound.
 */
#include "shell/SettingPopup.h"

#include <string>

#include "core/GameManager.h"
#include "core/Saved.h"
#include "core/SavedKeys.h"
#include "core/SoundManager.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Time.h"
#include "platform/Tweens.h"

namespace tapkitchen {

namespace {

constexpr double kHomeDelay = 0.25;

// A key counts as on only when it holds exactly 1; any other value reads as off.
bool on(const char* key) { return Saved::read(key) == 1; }

void setVolume(engine::Ref<engine::AudioSource>& source, float volume) {
    if (auto* s = source.get()) s->setVolume(volume);
}

// Sound effects: the two sources every effect and loop goes through.
void setEffectVolumes(float volume) {
    if (SoundManager* sound = SoundManager::instance().get()) {
        setVolume(sound->effectSource, volume);
        setVolume(sound->loopSource, volume);
    }
}

void setLoopVolume(float volume) {
    if (SoundManager* sound = SoundManager::instance().get()) setVolume(sound->loopSource, volume);
}

void extraSounds(bool audible) {
    if (SoundManager* sound = SoundManager::instance().get()) {
        if (audible) sound->PlayExtraSounds();
        else sound->StopExtraSounds();
    }
}

// The background music plays on the scene object "BgSound".
void setMusicVolume(float volume) {
    engine::GameObject* bg = engine::Engine::get().findByName("BgSound");
    // A scene without that object, or with no audio source on it, is left alone.
    if (auto* source = bg ? bg->getComponent<engine::AudioSource>() : nullptr) source->setVolume(volume);
}

void showPicture(engine::Ref<engine::Button>& button, const engine::Picture& picture) {
    if (auto* image = button ? button->gameObject().getComponent<engine::Image>() : nullptr) image->picture = picture;
}

void bind(engine::Ref<engine::Button>& button, SettingPopup* popup, void (SettingPopup::*op)()) {
    // The listener keeps a reference and asks it for the popup at each press, so a press that
    // finds the popup gone does nothing.
    engine::Ref<SettingPopup> self(popup);
    button->addListener([self, op] {
        if (SettingPopup* p = self.get()) (p->*op)();
    });
}

}  // namespace

void SettingPopup::start() {
    bind(MusicButton, this, &SettingPopup::MusicBtn);
    bind(VolumeButton, this, &SettingPopup::VolumeBtn);
    bind(VibrationButton, this, &SettingPopup::VibrationBtn);
    bind(HintButton, this, &SettingPopup::HintBtn);
    bind(HomeButton, this, &SettingPopup::HomeBtn);
    bind(SettingOpenButton, this, &SettingPopup::settingPanelOpen);
    bind(SettingCloseButton, this, &SettingPopup::settingPanelClose);
    SettingCloseButton->gameObject().setActive(false);
    // Hints are on until a grown-up turns them off: nothing to write on the first run.
    showPicture(HintButton, on(SavedKeys::HintsOff) ? HintOff : HintOn);

    // The value runs against the key's name: 1 means the first run is over and the saved switches
    // can be read.
    if (on(SavedKeys::IsFirstTime)) {
        // The key Music governs effects, loops and extra sounds, while Volume governs the
        // background music; the buttons and methods of those names follow the same split.
        const bool effects = on(SavedKeys::Music);
        setEffectVolumes(effects ? 1 : 0);
        showPicture(MusicButton, effects ? MusicOn : MusicOff);
        extraSounds(effects);
        const bool music = on(SavedKeys::Volume);
        setMusicVolume(music ? 1 : 0);
        showPicture(VolumeButton, music ? VolumeOn : VolumeOff);
        showPicture(VibrationButton, on(SavedKeys::Vibration) ? VibrationOn : VibrationOff);
    } else {
        // First run: every switch on; the scene's button images already show "on".
        {
            // The four writes belong together: IsFirstTime saved without the switches would make
            // the next start read them as off.
            const Saved::Group together;
            Saved::write(SavedKeys::IsFirstTime, 1);
            Saved::write(SavedKeys::Music, 1);
            Saved::write(SavedKeys::Volume, 1);
            Saved::write(SavedKeys::Vibration, 1);
        }
        setEffectVolumes(1);
        setMusicVolume(1);
    }
}

void SettingPopup::settingPanelOpen() {
    GameManager* gm = GameManager::Instance();
    if (gm->ForUI) return;  // another popup or a scene change holds the screen
    SettingPanelPopup->setActive(true);
    SoundManager::ButtonSoundOnCurrent();
    // Only the loop source is silenced; the effect source keeps its volume while the panel is
    // open.
    setLoopVolume(0);
    gm->ForUI = true;
    SettingCloseButton->gameObject().setActive(true);
    extraSounds(false);
    engine::Time::setTimeScale(0);
}

void SettingPopup::settingPanelClose() {
    SoundManager::ButtonSoundOnCurrent();
    const bool effects = on(SavedKeys::Music);
    // The saved key decides, not the volume from before opening, so a switch flipped in the panel
    // counts: with Music at 0 the loop stays silent after closing.
    setLoopVolume(effects ? 1 : 0);
    extraSounds(effects);
    GameManager::Instance()->ForUI = false;
    SettingPanelPopup->setActive(false);
    SettingCloseButton->gameObject().setActive(false);
    engine::Time::setTimeScale(1);
}

void SettingPopup::MusicBtn() {
    SoundManager::ButtonSoundOnCurrent();
    const bool nowOn = !on(SavedKeys::Music);
    Saved::write(SavedKeys::Music, nowOn ? 1 : 0);
    // Extra sounds are not touched here; settingPanelClose() starts or stops them from the key
    // just written.
    setEffectVolumes(nowOn ? 1 : 0);
    showPicture(MusicButton, nowOn ? MusicOn : MusicOff);
}

void SettingPopup::VolumeBtn() {
    SoundManager::ButtonSoundOnCurrent();
    const bool nowOn = !on(SavedKeys::Volume);
    Saved::write(SavedKeys::Volume, nowOn ? 1 : 0);
    setMusicVolume(nowOn ? 1 : 0);
    showPicture(VolumeButton, nowOn ? VolumeOn : VolumeOff);
}

void SettingPopup::VibrationBtn() {
    SoundManager::ButtonSoundOnCurrent();
    const bool nowOn = !on(SavedKeys::Vibration);
    Saved::write(SavedKeys::Vibration, nowOn ? 1 : 0);
    showPicture(VibrationButton, nowOn ? VibrationOn : VibrationOff);
}

void SettingPopup::HintBtn() {
    SoundManager::ButtonSoundOnCurrent();
    // This key is stored the other way round from the other switches, with 1 meaning off. From 0 a
    // tap writes 1 and shows HintOff; the next tap writes 0 and shows HintOn.
    const bool nowOff = !on(SavedKeys::HintsOff);
    Saved::write(SavedKeys::HintsOff, nowOff ? 1 : 0);
    showPicture(HintButton, nowOff ? HintOff : HintOn);
}

void SettingPopup::HomeBtn() {
    SoundManager::ButtonSoundOnCurrent();
    // Unpaused first, so the short wait for the click runs even from the open panel.
    engine::Time::setTimeScale(1);
    GameManager::Instance()->ForUI = false;
    invoke("waitingforSound", kHomeDelay);
}

void SettingPopup::waitingforSound() {
    // ForUI is cleared a second time in case something claimed the screen during the wait.
    GameManager::Instance()->ForUI = false;
    engine::Tweens::stopAll();
    // Straight to the menu: no loading screen, and no count towards advert pacing.
    engine::Engine::get().loadScene(0);
}

void SettingPopup::reflect(engine::FieldVisitor& v) {
    TK_FIELD(v, SettingPanelPopup);
    TK_FIELD(v, SettingOpenButton);
    TK_FIELD(v, SettingCloseButton);
    TK_FIELD(v, HomeButton);
    TK_FIELD(v, MusicButton);
    TK_FIELD(v, MusicOn);
    TK_FIELD(v, MusicOff);
    TK_FIELD(v, VolumeButton);
    TK_FIELD(v, VolumeOn);
    TK_FIELD(v, VolumeOff);
    TK_FIELD(v, VibrationButton);
    TK_FIELD(v, VibrationOn);
    TK_FIELD(v, VibrationOff);
    TK_FIELD(v, HintButton);
    TK_FIELD(v, HintOn);
    TK_FIELD(v, HintOff);
}

std::string SettingPopup::validate() const {
    if (!SettingPanelPopup) return "the settings popup needs its SettingPanelPopup";
    // start() calls through these buttons with no null check of its own, so a missing one has to
    // be reported here.
    if (!SettingOpenButton || !SettingCloseButton || !HomeButton || !MusicButton || !VolumeButton || !VibrationButton ||
        !HintButton)
        return "the settings popup needs all seven buttons: SettingOpenButton, SettingCloseButton, HomeButton, "
               "MusicButton, VolumeButton, VibrationButton, HintButton";
    return {};
}

}  // namespace tapkitchen
