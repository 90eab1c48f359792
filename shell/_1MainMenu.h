// The main menu: reports the entry, starts the adverts and the banner, writes
// the first-run defaults, slides the title in, and leads to the restaurant
// choice, the privacy policy, the store page or the exit confirmation.
#pragma once

#include <string>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"

namespace tapkitchen {

class _1MainMenu : public engine::Component {
    TK_COMPONENT(_1MainMenu)
public:
    // The run's copy of GooglePackage, made at start; the store link is built from it.
    static std::string& GooglePackageLoc();
    // True while the consent and policy notice is up: the back key does nothing then.
    static bool& isPolicy();

    engine::Ref<engine::Button> PlayBtn;
    engine::Ref<engine::Button> exitBtn;
    engine::ObjectRef PrivacyPopup;
    engine::Ref<engine::Button> PolicyBtn;
    engine::Ref<engine::Button> PolicyOkBtn;
    engine::Ref<engine::Button> RateusBtn;
    std::string GooglePackage;
    engine::ObjectRef ExitPopup;
    engine::Ref<engine::Button> YesBtn;
    engine::Ref<engine::Button> NoBtn;
    engine::ObjectRef title;

    _1MainMenu();

    void PlayBtnPress();
    void ExitBtnPress();
    void YesBtnPress();
    void NoBtnPress();
    void PolicyBtnPress();
    void PolicyOkBtnPress();
    void RateUs();
    void VisitWebsite();
    void VisitWebsitePolicy();
    void moreGames();
    void ad();
    void toSetSomePlayerPrefValues();

    void start() override;
    void update() override;
    void reflect(engine::FieldVisitor& v) override;
    std::string validate() const override;

private:
    engine::Task play();
    void click();
};

}  // namespace tapkitchen
