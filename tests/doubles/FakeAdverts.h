// Adverts for game tests: records each call by name and keeps the same promises as
// the real service (banner and interstitial only when ready; a rewarded video pays on
// the next pump, fails at once, or ends with neither when closed).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Adverts.h"

namespace doubles {

class FakeAdverts : public engine::Adverts {
public:
    enum class Rewarded { Success, Fail, Closed };

    bool bannerReady = true;
    bool interstitialReady = true;
    Rewarded rewarded = Rewarded::Success;

    std::vector<std::string> calls;      // "initialize", "showBanner", ... in order
    std::optional<bool> personalised;    // as passed to the last initialize
    bool bannerVisible = false;
    int interstitialsShown = 0;

    void initialize(bool p) override {
        calls.push_back("initialize");
        personalised = p;
    }
    void showBanner() override {
        calls.push_back("showBanner");
        if (bannerReady) bannerVisible = true;
    }
    void hideBanner() override {
        calls.push_back("hideBanner");
        bannerVisible = false;
    }
    void showInterstitial() override {
        calls.push_back("showInterstitial");
        if (interstitialReady) ++interstitialsShown;
    }
    void showRewarded(std::function<void()> onSuccess, std::function<void()> onFailure) override {
        calls.push_back("showRewarded");
        if (rewarded == Rewarded::Success && onSuccess) pending_.push_back(std::move(onSuccess));
        if (rewarded == Rewarded::Fail && onFailure) onFailure();
    }
    void pump() override {
        auto due = std::move(pending_);
        pending_.clear();
        for (auto& reward : due) reward();
    }

private:
    std::vector<std::function<void()>> pending_;
};

}  // namespace doubles
