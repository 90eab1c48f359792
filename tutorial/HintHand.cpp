/*
 * Shows the guide's hand over the station to tap next once the player has gone idleSeconds without
 * a taken tap. Each update either withdraws the hint, when hints are barred or a station took a
 * press, or starts one sequence that waits and then asks the planner again every frame. An update
 * with a planner ends by noting which stations a tap would move, so the next frame's press is
 * judged by the kitchen as it stood before that press.
 */
#include "tutorial/HintHand.h"

#include "core/GameManager.h"
#include "core/Saved.h"
#include "core/SavedKeys.h"
#include "core/SoundManager.h"
#include "level/LevelHandling.h"
#include "level/OrderHandler.h"
#include "level/SceneControllers.h"
#include "level/TappingObject.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "tutorial/TutorialManager.h"

namespace tapkitchen {

void HintHand::start() {
    LevelHandling* level = SceneControllers::levelHandling();
    OrderHandler* orders = SceneControllers::orderHandler();
    if (level && orders) planner_ = std::make_unique<KitchenPlanner>(*level, *orders);
}

void HintHand::update() {
    if (!planner_) return;
    // A taken tap clears waiting_ through putAway, so the next update that may hint starts the
    // full idle spell again. While waiting_ is set, no second sequence starts beside the first.
    if (!mayHint() || tapTaken()) {
        putAway();
    } else if (!waiting_) {
        waiting_ = true;
        startSequence(waitThenPoint());
    }
    const size_t count = planner_->stations().size();
    takesTap_.resize(count);
    for (size_t n = 0; n < count; ++n) takesTap_[n] = planner_->tapMoves(static_cast<int>(n));
}

engine::Task HintHand::waitThenPoint() {
    co_await engine::wait(idleSeconds);
    // Pointing follows the kitchen: when the cooking ends, the hand moves on to what comes next.
    for (;;) {
        point();
        co_await engine::nextFrame();
    }
}

// The sound plays when pointed_ goes from -1 to a node. Moving straight from node 2 to node 5 is
// silent, while a frame without a move in between lets it play again.
void HintHand::point() {
    engine::GameObject* h = hand();
    KitchenPlanner::Move move = planner_->next(0);
    if (move.node < 0) {
        if (pointed_ >= 0 && h) h->setActive(false);
        pointed_ = -1;
        return;
    }
    if (pointed_ < 0) SoundManager::PlayEffectOnCurrent(showSound);
    pointed_ = move.node;
    // pointed_ is already set here, so pointedAt reports the station even when there is no hand to
    // move.
    if (!h) return;
    h->setPosition(planner_->stations()[static_cast<size_t>(move.node)]->gameObject().position());
    h->setActive(true);
}

void HintHand::putAway() {
    stopAllSequences();
    waiting_ = false;
    // The guide's hand is the guide's while it leads: only a hand this hint showed is hidden.
    if (pointed_ >= 0)
        if (engine::GameObject* h = hand()) h->setActive(false);
    pointed_ = -1;
}

bool HintHand::mayHint() const {
    const GameManager& gm = *GameManager::Instance();
    return Saved::read(SavedKeys::HintsOff) != 1 && !gm.Tutorial && gm.Timer && !gm.ForUI && planner_->someoneWaits();
}

bool HintHand::tapTaken() const {
    if (!engine::Input::pointerPressed()) return false;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    engine::Vec3 p = camera->screenToWorld(engine::Input::pointerPosition());
    p.z = 0;
    // takesTap_ is empty until the first update has filled it, so a press in that first frame
    // counts as not taken.
    for (size_t n = 0; n < takesTap_.size(); ++n) {
        const engine::BoxCollider2D* box = planner_->box(static_cast<int>(n));
        if (takesTap_[n] && box && box->overlapPoint(p)) return true;
    }
    return false;
}

TappingObject* HintHand::pointedAt() const {
    return pointed_ >= 0 ? planner_->stations()[static_cast<size_t>(pointed_)] : nullptr;
}

engine::GameObject* HintHand::hand() const {
    const TutorialManager* guide = gameObject().getComponent<TutorialManager>();
    return guide ? guide->HandIndicator.get() : nullptr;
}

void HintHand::reflect(engine::FieldVisitor& v) {
    TK_FIELD(v, idleSeconds);
    TK_FIELD(v, showSound);
}

std::string HintHand::validate() const {
    const TutorialManager* guide = gameObject().getComponent<TutorialManager>();
    if (!guide || !guide->HandIndicator) return "the hint points with the guide's hand: it sits beside a TutorialManager with its HandIndicator";
    if (!gameObject().getComponent<LevelHandling>()) return "the hint reads the kitchen's level: it sits beside LevelHandling";
    if (idleSeconds <= 0) return "idleSeconds must be more than 0: the hint waits for the child first";
    return {};
}

}  // namespace tapkitchen
