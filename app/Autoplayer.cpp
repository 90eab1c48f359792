/*
 * Plays a level by deciding on one move at a time and feeding it to the engine as pointer input.
 * Each step waits, deals with the opening card, or asks for a move, either from the planner or
 * from the station under the hint hand. Moves end in presses, and game time passes here only
 * through the frame loop, which also records that the level clock has run. That record tells a
 * level not yet started from one that has ended.
 */
#include "app/Autoplayer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/GameManager.h"
#include "level/LevelHandling.h"
#include "level/OrderHandler.h"
#include "level/SceneControllers.h"
#include "level/TappingObject.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Time.h"
#include "tutorial/IntroductionCard.h"
#include "tutorial/TutorialManager.h"

namespace tapkitchen {

namespace {

// How often a player with nothing to do looks at the kitchen again.
constexpr double kGlance = 0.2;
// Time for the coins of the last served customer to arrive after the level ends.
constexpr double kSettle = 0.5;
// Enough time beyond the level's clock for a tutorial, which holds the clock.
constexpr double kTutorialAllowance = 120;

}  // namespace

Autoplayer::Autoplayer(engine::Engine& engine, float dt, PlayStyle style) : engine_(engine), dt_(dt), style_(style) {
    level_ = SceneControllers::levelHandling();
    OrderHandler* orders = SceneControllers::orderHandler();
    if (!level_ || !orders) throw std::runtime_error("the scene has no LevelHandling and OrderHandler on its main camera");
    planner_ = std::make_unique<KitchenPlanner>(*level_, *orders);
    card_ = engine::Ref<IntroductionCard>(engine_.findComponent<IntroductionCard>(true));
}

Autoplayer::~Autoplayer() = default;

// The hand is matched to a station by position, within 0.001 in x and y; depth is ignored. The
// first match settles the move: if it can be neither cleared nor tapped now, the player waits and
// looks at no other station.
Autoplayer::Move Autoplayer::followHand() {
    // A child follows the hand: nothing while it is hidden (moving on, waiting
    // for the cooking to end, or no hint yet), then the station it points at.
    const TutorialManager* guide = engine_.findComponent<TutorialManager>();
    const engine::GameObject* hand = guide ? guide->HandIndicator.get() : nullptr;
    if (!hand || !hand->activeInHierarchy()) return {};
    const std::vector<TappingObject*>& stations = planner_->stations();
    for (size_t i = 0; i < stations.size(); ++i) {
        const TappingObject& s = *stations[i];
        engine::Vec3 at = s.gameObject().position(), pointed = hand->position();
        if (std::fabs(at.x - pointed.x) > 1e-3f || std::fabs(at.y - pointed.y) > 1e-3f) continue;
        int node = static_cast<int>(i);
        // Burnt under the hand (the guide then steps back), or under the hint a
        // plate nobody waits for: the child clears it.
        const bool clear = GameManager::Instance()->Tutorial ? s.itemIsBurn : planner_->wantsClearing(node);
        if (clear && s.doubleTapToReset && planner_->canPress(node))
            return {Move::DoubleTap, node};
        if (planner_->canSingleTap(node, dt_)) return {Move::Tap, node};
        return {};
    }
    return {};
}

// A running tutorial is checked before the clock, because the tutorial holds the clock and the
// player must still act.
Autoplayer::Move Autoplayer::decide() {
    const GameManager& gm = *GameManager::Instance();
    if (gm.Tutorial) return followHand();
    if (!gm.Timer || gm.ForUI) return {};
    return style_.followsHints ? followHand() : planner_->next(dt_);
}

// --- playing --------------------------------------------------------------------

void Autoplayer::frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine_.frame(dt_);
        // Latched and never reset, so one player object covers one level.
        if (GameManager::Instance()->Timer) sawClock_ = true;
    }
}

void Autoplayer::press(int node) {
    engine::BoxCollider2D* box = planner_->box(node);
    engine::Camera* camera = engine::Camera::main();
    engine::Vec2 at = camera && box ? camera->worldToScreen(box->worldCentre()) : engine::Vec2{};
    engine::Input::feedPointerDown(at);
    // The press and the release need a frame each, so the game sees them as separate events. The
    // planner hears of the press once the game has handled it.
    frames(1);
    planner_->pressed(node);
    engine::Input::feedPointerUp(at);
    frames(1);
}

bool Autoplayer::closeCard() {
    if (const IntroductionCard* card = card_.get(); card && card->showing) {
        engine::Camera* camera = engine::Camera::main();
        if (engine::Time::time() - card->shownAt < card->closableAfter || !camera || !card->panel) {
            // Returning true keeps step() from choosing a move while the card is up.
            frames(1);  // still looking at it
            return true;
        }
        engine::Vec2 at = camera->worldToScreen(card->panel->position());
        engine::Input::feedPointerDown(at);
        frames(1);
        engine::Input::feedPointerUp(at);
        frames(1);
        return true;
    }
    return false;
}

void Autoplayer::tap(const TappingObject& station) {
    if (int n = planner_->nodeOf(station); n >= 0) press(n);
}

void Autoplayer::perform(const Move& move) {
    switch (move.kind) {
        case Move::Serve:
            // The planner is told of the serve before the press, since the press already runs two
            // frames of the game.
            planner_->sent(move.node);
            press(move.node);
            break;
        case Move::Tap: press(move.node); break;
        case Move::DoubleTap:
            press(move.node);
            press(move.node);
            break;
    }
}

void Autoplayer::step() {
    if (waitFrames_ > 0 || levelOver()) {
        --waitFrames_;
        frames(1);
        return;
    }
    if (closeCard()) return;
    Move move = decide();
    if (move.node >= 0) {
        perform(move);
        // A pace of 1 second at 1/60 s a frame gives 60 frames of waiting.
        waitFrames_ = static_cast<int>(std::lround(style_.pace / dt_));
        return;
    }
    // One frame runs right below, so it is taken off the wait: at 1/60 s, 0.2 s is 12 frames, 11
    // here and 1 below. With long frames the count would drop under zero, hence the floor.
    waitFrames_ = std::max(0, static_cast<int>(std::lround(kGlance / dt_)) - 1);
    frames(1);
}

bool Autoplayer::levelOver() const {
    for (const engine::ObjectRef* popup : {&level_->LevelComplete, &level_->FinalPopUp, &level_->LevelFail})
        if (*popup && (*popup)->activeInHierarchy()) return true;
    const GameManager& gm = *GameManager::Instance();
    // The clock is also stopped before the level starts, so a stopped clock counts as the end only
    // after it has been seen running.
    return sawClock_ && !gm.Timer && !gm.Tutorial;
}

LevelOutcome Autoplayer::play() {
    double limit = level_->level().timeOfLevel + kTutorialAllowance;
    double start = engine::Time::unscaledTime();
    while (!levelOver() && engine::Time::unscaledTime() - start < limit) step();
    // Taken before the settling frames, so they don't count as play, while the outcome is read
    // after them to include late coins.
    double played = engine::Time::unscaledTime() - start;
    frames(static_cast<int>(std::ceil(kSettle / dt_)));
    LevelOutcome out = outcome();
    out.played = played;
    return out;
}

LevelOutcome Autoplayer::outcome() const {
    LevelOutcome out;
    // SelectedLevel counts from 0, so 4 is reported as level 5.
    out.level = GameManager::Instance()->SelectedLevel + 1;
    out.type = level_->level().myType;
    out.won = (level_->LevelComplete && level_->LevelComplete->activeInHierarchy()) ||
              (level_->FinalPopUp && level_->FinalPopUp->activeInHierarchy());
    out.timeLeft = level_->timer;
    out.ordersServed = level_->OrderServed;
    out.customersServed = level_->CustomerServed;
    out.coins = level_->coinsInLevel;
    return out;
}

}  // namespace tapkitchen
