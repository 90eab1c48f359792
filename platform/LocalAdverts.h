// The headless stand-in for an advertising network: nothing is downloaded, and a
// run decides up front which adverts are "ready" and how a rewarded video ends.
#pragma once

#include <functional>

#include "platform/StandInAdverts.h"

namespace engine {

class LocalAdverts : public StandInAdverts {
public:
    struct Readiness {
        bool banner = true;
        bool interstitial = true;
        enum class Rewarded { Success, Fail, Closed } rewarded = Rewarded::Success;
    };

    LocalAdverts();
    explicit LocalAdverts(Readiness readiness);

    const Readiness& readiness() const { return readiness_; }
    void setReadiness(Readiness readiness) { readiness_ = readiness; }

    // Interstitials and rewarded videos finish at once here, so they leave no
    // visible state behind; only the banner stays on screen.
    void showInterstitial() override;
    void showRewarded(std::function<void()> onSuccess, std::function<void()> onFailure) override;

private:
    bool bannerReady() const override { return readiness_.banner; }

    Readiness readiness_;
};

}  // namespace engine
