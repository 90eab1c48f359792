/*
 * Keeps the banner flag and a queue of earned rewards. A derived class decides when a reward is
 * due and hands it to payNextFrame; the next pump runs it.
 */
#include "platform/StandInAdverts.h"

#include "platform/Journal.h"

namespace engine {

void StandInAdverts::initialize(bool personalised) {
    Journal::note("ads", {{"call", "initialize"}, {"personalised", personalised}});
}

void StandInAdverts::showBanner() {
    noteCall("showBanner");
    // When no banner is ready the flag keeps its old value.
    if (bannerReady()) bannerVisible_ = true;
}

void StandInAdverts::hideBanner() {
    noteCall("hideBanner");
    bannerVisible_ = false;
}

void StandInAdverts::pump() {
    // Taken out first: a reward callback may ask for another video, which pays next frame.
    auto due = std::move(pendingRewards_);
    // A moved-from vector has unspecified contents, so it is emptied before callbacks push into
    // it.
    pendingRewards_.clear();
    for (auto& reward : due) reward();
}

void StandInAdverts::noteCall(const char* call) { Journal::note("ads", {{"call", call}}); }

void StandInAdverts::noteRewarded(const char* result) {
    Journal::note("ads", {{"call", "showRewarded"}, {"result", result}});
}

void StandInAdverts::failRewarded(const std::function<void()>& onFailure) {
    noteRewarded("fail");
    if (onFailure) onFailure();
}

void StandInAdverts::payNextFrame(std::function<void()> reward) {
    // An empty function is dropped, as calling it in pump would throw.
    if (reward) pendingRewards_.push_back(std::move(reward));
}

}  // namespace engine
