#include "platform/LocalAdverts.h"

#include "platform/Journal.h"

namespace engine {

LocalAdverts::LocalAdverts() : LocalAdverts(Readiness{}) {}

LocalAdverts::LocalAdverts(Readiness readiness) : readiness_(readiness) {}

void LocalAdverts::initialize(bool personalised) {
    Journal::note("ads", {{"call", "initialize"}, {"personalised", personalised}});
}

void LocalAdverts::showBanner() {
    Journal::note("ads", {{"call", "showBanner"}});
    if (readiness_.banner) bannerVisible_ = true;
}

void LocalAdverts::hideBanner() {
    Journal::note("ads", {{"call", "hideBanner"}});
    bannerVisible_ = false;
}

void LocalAdverts::showInterstitial() { Journal::note("ads", {{"call", "showInterstitial"}}); }

void LocalAdverts::showRewarded(std::function<void()> onSuccess, std::function<void()> onFailure) {
    using Rewarded = Readiness::Rewarded;
    switch (readiness_.rewarded) {
    case Rewarded::Success:
        Journal::note("ads", {{"call", "showRewarded"}, {"result", "success"}});
        // A real network pays out after the video, never inside the call.
        if (onSuccess) pendingRewards_.push_back(std::move(onSuccess));
        break;
    case Rewarded::Fail:
        Journal::note("ads", {{"call", "showRewarded"}, {"result", "fail"}});
        if (onFailure) onFailure();
        break;
    case Rewarded::Closed:
        Journal::note("ads", {{"call", "showRewarded"}, {"result", "closed"}});
        break;
    }
}

void LocalAdverts::pump() {
    // Taken out first: a reward callback may ask for another video, which pays next frame.
    auto due = std::move(pendingRewards_);
    pendingRewards_.clear();
    for (auto& reward : due) reward();
}

}  // namespace engine
