// The in-scene settings panel: the sound-effects, background-music,
// vibration and hint switches, and the way home. Starting in a scene, it applies the
// saved switches to that scene's sounds; while open, the game is paused.
#pragma once

#include "platform/Assets.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace tapkitchen {

class SettingPopup : public engine::Component {
    TK_COMPONENT(SettingPopup)
public:
    engine::ObjectRef SettingPanelPopup;
    engine::Ref<engine::Button> SettingOpenButton;
    engine::Ref<engine::Button> SettingCloseButton;
    engine::Ref<engine::Button> HomeButton;
    engine::Ref<engine::Button> MusicButton;
    engine::Picture MusicOn, MusicOff;
    engine::Ref<engine::Button> VolumeButton;
    engine::Picture VolumeOn, VolumeOff;
    engine::Ref<engine::Button> VibrationButton;
    engine::Picture VibrationOn, VibrationOff;
    engine::Ref<engine::Button> HintButton;
    engine::Picture HintOn, HintOff;

    void settingPanelOpen();
    void settingPanelClose();
    void MusicBtn();
    void VolumeBtn();
    void VibrationBtn();
    void HintBtn();
    void HomeBtn();
    void waitingforSound();

    void start() override;
    void reflect(engine::FieldVisitor& v) override;
    std::string validate() const override;
};

}  // namespace tapkitchen
