#include "platform/WindowAdverts.h"

#include <cmath>
#include <string>

#include "platform/Journal.h"
#include "platform/Renderer.h"

namespace engine {

namespace {

constexpr WindowAdverts::Area card{240, 100, 800, 520};
constexpr Color backdrop{0.12f, 0.12f, 0.16f, 1};
constexpr Color paper{0.96f, 0.96f, 0.98f, 1};
constexpr Color ink{0.15f, 0.15f, 0.2f, 1};
constexpr Color tag{1, 0.78f, 0.1f, 1};
constexpr Color button{0.3f, 0.3f, 0.36f, 1};
constexpr Color white{1, 1, 1, 1};

// The yellow "Advert" mark: whatever it sits on is not part of the game.
void advertTag(Renderer& r, float x, float y, float h) {
    r.fillPanel(x, y, h * 3, h, tag, h / 4);
    r.drawText("Advert", x + h * 1.5f, y + h / 2, h * 0.6f, ink);
}

std::string wholeSeconds(double seconds) { return std::to_string(static_cast<int>(std::ceil(seconds))); }

}  // namespace

void WindowAdverts::initialize(bool personalised) {
    Journal::note("ads", {{"call", "initialize"}, {"personalised", personalised}});
}

void WindowAdverts::showBanner() {
    Journal::note("ads", {{"call", "showBanner"}});
    if (readiness_.banner) bannerVisible_ = true;
}

void WindowAdverts::hideBanner() {
    Journal::note("ads", {{"call", "hideBanner"}});
    bannerVisible_ = false;
}

void WindowAdverts::showInterstitial() {
    Journal::note("ads", {{"call", "showInterstitial"}});
    if (!readiness_.interstitial || covering()) return;
    showing_ = Showing::Interstitial;
    shownFor_ = 0;
}

void WindowAdverts::showRewarded(std::function<void()> onSuccess, std::function<void()> onFailure) {
    // No video ready, or one already on screen: it cannot show.
    if (!readiness_.rewarded || covering()) {
        Journal::note("ads", {{"call", "showRewarded"}, {"result", "fail"}});
        if (onFailure) onFailure();
        return;
    }
    showing_ = Showing::Rewarded;
    shownFor_ = 0;
    earned_ = false;
    onSuccess_ = std::move(onSuccess);
}

void WindowAdverts::pump() {
    // Taken out first: a reward callback may ask for another video.
    auto due = std::move(pendingRewards_);
    pendingRewards_.clear();
    for (auto& reward : due) reward();
}

bool WindowAdverts::shownFor(double seconds) const {
    // Frame times add up to just short of a whole second (60 of 1/60 s come to 0.99999...).
    return shownFor_ + 1e-6 >= seconds;
}

bool WindowAdverts::closeVisible() const {
    return showing_ == Showing::Rewarded || (showing_ == Showing::Interstitial && shownFor(closeShowsAfter));
}

void WindowAdverts::advance(double seconds) {
    if (!covering()) return;
    shownFor_ += seconds;
    if (showing_ == Showing::Rewarded && !earned_ && shownFor(videoLength)) {
        earned_ = true;
        Journal::note("ads", {{"call", "showRewarded"}, {"result", "success"}});
        if (onSuccess_) pendingRewards_.push_back(std::move(onSuccess_));
        onSuccess_ = nullptr;
    }
}

bool WindowAdverts::pointerDown(const Vec2& at) {
    closePressed_ = closeVisible() && closeArea.contains(at);
    return covering() || (bannerVisible_ && bannerArea.contains(at));
}

void WindowAdverts::pointerUp(const Vec2& at) {
    if (closePressed_ && closeVisible() && closeArea.contains(at)) close();
    closePressed_ = false;
}

void WindowAdverts::close() {
    if (showing_ == Showing::Rewarded && !earned_) {
        // Closed before the end: no reward, and no failure either.
        Journal::note("ads", {{"call", "showRewarded"}, {"result", "closed"}});
        onSuccess_ = nullptr;
    }
    showing_ = Showing::Nothing;
}

void WindowAdverts::draw(Renderer& r) const {
    if (bannerVisible_) {
        const Area& b = bannerArea;
        r.fillPanel(b.x, b.y, b.w, b.h, paper, 6);
        advertTag(r, b.x + 10, b.y + 12, 32);
        r.drawText("A sample banner advert", b.x + b.w / 2 + 50, b.y + b.h / 2, 24, ink);
    }
    if (!covering()) return;
    r.fillPanel(0, 0, 1280, 720, backdrop, 0);
    r.fillPanel(card.x, card.y, card.w, card.h, paper, 24);
    advertTag(r, card.x + 24, card.y + 24, 44);
    const float cx = card.x + card.w / 2;
    if (showing_ == Showing::Interstitial) {
        r.drawText("A sample advert", cx, card.y + 220, 56, ink);
        if (!closeVisible()) r.drawText("You can close it in " + wholeSeconds(closeShowsAfter - shownFor_), cx, card.y + 400, 32, ink);
    } else {
        r.drawText("A sample rewarded video", cx, card.y + 170, 48, ink);
        if (earned_) {
            r.drawText("Reward earned!", cx, card.y + 300, 64, ink);
        } else {
            r.drawText(wholeSeconds(videoLength - shownFor_), cx, card.y + 300, 96, ink);
            const float w = card.w - 160, filled = w * static_cast<float>(shownFor_ / videoLength);
            r.fillPanel(card.x + 80, card.y + 400, w, 20, button, 10);
            r.fillPanel(card.x + 80, card.y + 400, filled, 20, tag, 10);
            r.drawText("Close now and there is no reward", cx, card.y + 460, 28, ink);
        }
    }
    if (closeVisible()) {
        r.fillPanel(closeArea.x, closeArea.y, closeArea.w, closeArea.h, button, closeArea.w / 2);
        r.drawText("X", closeArea.x + closeArea.w / 2, closeArea.y + closeArea.h / 2, 34, white);
    }
}

}  // namespace engine
