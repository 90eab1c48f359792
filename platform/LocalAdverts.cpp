/*
 * Notes each advert call and ends a rewarded video in the way the current readiness picks.
 */
#include "platform/LocalAdverts.h"

namespace engine {

LocalAdverts::LocalAdverts() : LocalAdverts(Readiness{}) {}

LocalAdverts::LocalAdverts(Readiness readiness) : readiness_(readiness) {}

void LocalAdverts::showInterstitial() { noteCall("showInterstitial"); }

void LocalAdverts::showRewarded(std::function<void()> onSuccess, std::function<void()> onFailure) {
    using Rewarded = Readiness::Rewarded;
    switch (readiness_.rewarded) {
    case Rewarded::Success:
        noteRewarded("success");
        payNextFrame(std::move(onSuccess));
        break;
    case Rewarded::Fail:
        failRewarded(onFailure);
        break;
    // Neither callback is used here, so a caller must not count on hearing back.
    case Rewarded::Closed:
        noteRewarded("closed");
        break;
    }
}

}  // namespace engine
