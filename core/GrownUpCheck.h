// Stands between a child and everything outside the game (the store pages, the
// publisher's pages): a short question in words, answered on number buttons,
// that a child who cannot read does not pass by chance. Only the right answer
// opens the link; the back arrow and the back key return to the game.
//
// It is the root of its own template, placed over whatever screen asked for it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Label.h"
#include "platform/Ref.h"

namespace tapkitchen {

class GrownUpCheck : public engine::Component {
    TK_COMPONENT(GrownUpCheck)
public:
    engine::Ref<engine::Label> Question;
    engine::Ref<engine::Label> Answer;                // what has been tapped so far
    std::vector<engine::Ref<engine::Button>> Digits;  // the buttons of 1 to 9, in order
    engine::Ref<engine::Button> Back;

    // Run time.
    std::string link;
    std::string asked;    // the digits to tap, in order
    std::string entered;  // the digits tapped so far

    // Shows the check over the current screen and opens `url` once it is passed;
    // `opened` runs then too. While one check is up, another asks nothing.
    static void thenOpen(const std::string& url, std::function<void()> opened = {});

    void DigitPressed(int digit);
    void GoBack();

    void start() override;
    void update() override;
    void onDestroy() override;
    void reflect(engine::FieldVisitor& v) override;
    std::string validate() const override;

private:
    void newQuestion();
    void showEntered();

    std::function<void()> opened_;
    bool screenWasBusy_ = false;
};

}  // namespace tapkitchen
