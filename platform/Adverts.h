// Advertising: a banner, interstitials and rewarded videos.
#pragma once

#include <functional>

namespace engine {

class Adverts {
public:
    virtual ~Adverts() = default;
    // personalised: the player consented to personalised adverts.
    virtual void initialize(bool personalised) = 0;
    // These three do nothing when no advert is ready.
    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    virtual void showInterstitial() = 0;
    // onSuccess once the reward is earned; onFailure at once when no video is ready,
    // or later if it fails to show; neither when the player closes it early.
    virtual void showRewarded(std::function<void()> onSuccess, std::function<void()> onFailure) = 0;
    // Called once per frame on the frame thread; delivers results that come "later".
    virtual void pump() {}
};

}  // namespace engine
