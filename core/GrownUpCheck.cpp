/*
 * Puts a question over the current screen and opens a link once it is answered. thenOpen creates
 * the check and hands it the link and the callback, start holds the screen beneath and connects
 * the buttons, and newQuestion sets the digits that DigitPressed compares with the taps. A right
 * answer and GoBack both end in destroy, and onDestroy then gives the screen its former state
 * back.
 */
#include "core/GrownUpCheck.h"

#include <array>

#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Random.h"

namespace tapkitchen {

namespace {

const engine::Template kCheck{"templates/GrownUpCheck.json"};
// Three digits of nine: one chance in 729 for a child tapping at random.
constexpr size_t kDigitsAsked = 3;
constexpr std::array<const char*, 10> kWords{"zero", "one", "two", "three", "four",
                                              "five", "six", "seven", "eight", "nine"};

}  // namespace

void GrownUpCheck::thenOpen(const std::string& url, std::function<void()> opened) {
    engine::Engine& e = engine::Engine::get();
    // A second request while a check is up is dropped, so the first link and callback stay as they
    // were.
    if (e.findComponent<GrownUpCheck>()) return;
    engine::Vec3 at{};
    if (const engine::Camera* camera = engine::Camera::main()) at = camera->gameObject().position();
    at.z = 0;
    engine::GameObject* copy = e.instantiate(kCheck, at);
    if (!copy) return;  // the engine has said why; nothing opens without the check
    GrownUpCheck* check = copy->getComponent<GrownUpCheck>();
    if (!check) {
        e.destroy(copy);
        e.reportError(kCheck.file + " has no GrownUpCheck on its root");
        return;
    }
    check->link = url;
    check->opened_ = std::move(opened);
}

void GrownUpCheck::start() {
    // Nothing behind the check takes a press or the back key meanwhile.
    GameManager& gm = *GameManager::Instance();
    // Remembered before it is overwritten: a screen that was already busy stays busy after the
    // check closes.
    screenWasBusy_ = gm.ForUI;
    gm.ForUI = true;
    // The listeners reach the check through a Ref and do nothing once it yields null.
    engine::Ref<GrownUpCheck> self{this};
    for (size_t i = 0; i < Digits.size(); ++i)
        Digits[i]->addListener([self, digit = static_cast<int>(i) + 1] {
            if (GrownUpCheck* c = self.get()) c->DigitPressed(digit);
        });
    Back->addListener([self] {
        if (GrownUpCheck* c = self.get()) c->GoBack();
    });
    newQuestion();
}

void GrownUpCheck::update() {
    if (engine::Input::backReleased()) GoBack();
}

void GrownUpCheck::newQuestion() {
    asked.clear();
    entered.clear();
    std::string words;
    for (size_t i = 0; i < kDigitsAsked; ++i) {
        // The upper bound is excluded: nine buttons give range(1, 10), so 1 to 9. Digits may
        // repeat: 4, 4, 7 makes asked "447" and the words "four, four, seven".
        const int digit = engine::Random::range(1, static_cast<int>(Digits.size()) + 1);
        asked += static_cast<char>('0' + digit);
        words += (i ? ", " : "") + std::string(kWords[static_cast<size_t>(digit)]);
    }
    Question->text = "Tap " + words;
    showEntered();
}

void GrownUpCheck::showEntered() {
    std::string shown;
    // After a single tap on 4 this reads "4 _ _".
    for (size_t i = 0; i < kDigitsAsked; ++i) shown += std::string(i ? " " : "") + (i < entered.size() ? entered[i] : '_');
    Answer->text = shown;
}

void GrownUpCheck::DigitPressed(int digit) {
    // A destroyed check lives until the end of the frame; without this a further press in that
    // frame would still count.
    if (gameObject().destroyed()) return;
    SoundManager::ButtonSoundOnCurrent();
    entered += static_cast<char>('0' + digit);
    if (entered.size() < asked.size()) {
        showEntered();
        return;
    }
    if (entered != asked) {
        newQuestion();  // no hint which digit was wrong
        return;
    }
    engine::Engine::get().device().openURL(link);
    // Runs before destroy, so ForUI is still true during the callback.
    if (opened_) opened_();
    engine::Engine::get().destroy(&gameObject());
}

void GrownUpCheck::GoBack() {
    if (gameObject().destroyed()) return;
    SoundManager::ButtonSoundOnCurrent();
    engine::Engine::get().destroy(&gameObject());
}

// Destroyed objects leave at the end of the frame, so the back key that closed
// the check is not also taken by the screen under it.
void GrownUpCheck::onDestroy() { GameManager::Instance()->ForUI = screenWasBusy_; }

void GrownUpCheck::reflect(engine::FieldVisitor& v) {
    TK_FIELD(v, Question);
    TK_FIELD(v, Answer);
    TK_FIELD(v, Digits);
    TK_FIELD(v, Back);
    TK_FIELD(v, link);
    TK_FIELD(v, asked);
    TK_FIELD(v, entered);
}

// An empty result means valid. start and newQuestion use these references unchecked, and a tenth
// button would let newQuestion draw 10, past the end of kWords and no single character.
std::string GrownUpCheck::validate() const {
    if (!Question || !Answer || !Back) return "the grown-up check needs its Question, Answer and Back";
    if (Digits.size() != 9) return "the grown-up check needs the nine buttons of 1 to 9 in Digits";
    for (size_t i = 0; i < Digits.size(); ++i)
        if (!Digits[i]) return "Digits/" + std::to_string(i) + " names no button";
    return {};
}

}  // namespace tapkitchen
