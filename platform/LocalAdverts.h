// The local stand-in for an advertising network: nothing is downloaded, and a run
// decides up front which adverts are "ready" and how a rewarded video ends. Every
// call is noted in the journal channel "ads", ready or not, so headless reports show
// what the game asked for.
#pragma once

#include <functional>
#include <vector>

#include "platform/Adverts.h"

namespace engine {

class LocalAdverts : public Adverts {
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

    void initialize(bool personalised) override;
    void showBanner() override;
    void hideBanner() override;
    // Interstitials and rewarded videos finish at once here, so they leave no
    // visible state behind; only the banner stays on screen.
    void showInterstitial() override;
    void showRewarded(std::function<void()> onSuccess, std::function<void()> onFailure) override;
    void pump() override;

    bool bannerVisible() const { return bannerVisible_; }

private:
    Readiness readiness_;
    bool bannerVisible_ = false;
    std::vector<std::function<void()>> pendingRewards_; // paid out on the next pump
};

}  // namespace engine
