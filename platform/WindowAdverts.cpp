#include "platform/WindowAdverts.h"

#include <algorithm>

#include "platform/Renderer.h"
#include "platform/Screen.h"

namespace engine {

namespace {

constexpr Rect card{240, 100, 800, 520};
constexpr float bannerShape = 640.0f / 56;  // width to height
constexpr Color backdrop{0.12f, 0.12f, 0.16f, 1};
constexpr Color paper{0.96f, 0.96f, 0.98f, 1};
constexpr Color ink{0.15f, 0.15f, 0.2f, 1};
constexpr Color tag{1, 0.78f, 0.1f, 1};
constexpr Color button{0.3f, 0.3f, 0.36f, 1};
constexpr Color white{1, 1, 1, 1};
const Picture disc{"shape:circle"};

// The yellow "Advert" mark: whatever it sits on is not part of the game.
void advertTag(Renderer& r, float x, float y, float h) {
    r.fillPanel(x, y, h * 3, h, tag, h / 4);
    r.drawText("Advert", x + h * 1.5f, y + h / 2, h * 0.6f, ink);
}

// A wait as a child can read it: a ring that fills clockwise from twelve o'clock.
void ring(Renderer& r, const Rect& at, double filled, const Color& middle) {
    r.drawPicture(disc, at.x, at.y, at.w, at.h, button);
    r.drawPicture(disc, at.x, at.y, at.w, at.h, tag, static_cast<float>(filled));
    const float inset = at.w / 5;
    r.drawPicture(disc, at.x + inset, at.y + inset, at.w - 2 * inset, at.h - 2 * inset, middle);
}

}  // namespace

WindowAdverts::WindowAdverts(Renderer& renderer) : WindowAdverts(renderer, Readiness{}) {}

WindowAdverts::WindowAdverts(Renderer& renderer, Readiness readiness) : renderer_(&renderer), readiness_(readiness) {
    keepBannerStrip(renderer);
}

void WindowAdverts::keepBannerStrip(Renderer& renderer) { renderer.keepStripBelow(bannerStrip); }

void WindowAdverts::drawBanner(Renderer& r) {
    const Rect strip = r.stripBelow();
    const float h = strip.h, w = std::min(strip.w, h * bannerShape), x = strip.x + (strip.w - w) / 2, y = strip.y;
    const float k = h / 56;  // drawn as on a 720p phone, at the strip's size
    r.fillPanel(x, y, w, h, paper, 6 * k);
    advertTag(r, x + 10 * k, y + 12 * k, 32 * k);
    r.drawText("A sample banner advert", x + w / 2 + 50 * k, y + h / 2, 24 * k, ink);
}

void WindowAdverts::showInterstitial() {
    noteCall("showInterstitial");
    if (!readiness_.interstitial || covering()) return;
    showing_ = Showing::Interstitial;
    shownFor_ = 0;
}

void WindowAdverts::showRewarded(std::function<void()> onSuccess, std::function<void()> onFailure) {
    // No video ready, or one already on screen: it cannot show.
    if (!readiness_.rewarded || covering()) {
        failRewarded(onFailure);
        return;
    }
    showing_ = Showing::Rewarded;
    shownFor_ = 0;
    earned_ = false;
    onSuccess_ = std::move(onSuccess);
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
        noteRewarded("success");
        payNextFrame(std::move(onSuccess_));
        onSuccess_ = nullptr;
    }
}

Rect WindowAdverts::closeArea() const {
    const Rect whole = renderer_->outputArea();
    const float side = whole.h * closeSide, margin = side / 4;
    return {whole.x + whole.w - margin - side, whole.y + margin, side, side};
}

bool WindowAdverts::pointerDown(const Vec2& at) {
    closePressed_ = closeVisible() && closeArea().contains(at);
    // Nothing of the game lies below its frame: that is the banner's strip.
    return covering() || at.y > static_cast<float>(Screen::height());
}

bool WindowAdverts::pointerUp(const Vec2& at) {
    const bool closing = closePressed_ && closeVisible() && closeArea().contains(at);
    if (closing) close();
    closePressed_ = false;
    return closing;
}

bool WindowAdverts::backUp() {
    if (!closeVisible()) return false;
    close();
    return true;
}

void WindowAdverts::close() {
    if (showing_ == Showing::Rewarded && !earned_) {
        // Closed before the end: no reward, and no failure either.
        noteRewarded("closed");
        onSuccess_ = nullptr;
    }
    showing_ = Showing::Nothing;
}

void WindowAdverts::draw() const {
    Renderer& r = *renderer_;
    if (bannerVisible()) drawBanner(r);
    if (!covering()) return;
    const Rect whole = r.outputArea();
    r.fillPanel(whole.x, whole.y, whole.w, whole.h, backdrop, 0);
    r.fillPanel(card.x, card.y, card.w, card.h, paper, 24);
    advertTag(r, card.x + 24, card.y + 24, 44);
    const float cx = card.x + card.w / 2;
    if (showing_ == Showing::Interstitial) {
        r.drawText("A sample advert", cx, card.y + 220, 56, ink);
    } else {
        r.drawText("A sample rewarded video", cx, card.y + 170, 48, ink);
        if (earned_) {
            r.drawText("Reward earned!", cx, card.y + 300, 64, ink);
        } else {
            ring(r, {cx - 90, card.y + 230, 180, 180}, shownFor_ / videoLength, paper);
            r.drawText("Close now and there is no reward", cx, card.y + 460, 28, ink);
        }
    }
    // Where the close control comes, the wait for it fills first.
    const Rect control = closeArea();
    if (!closeVisible()) {
        ring(r, control, shownFor_ / closeShowsAfter, backdrop);
        return;
    }
    r.fillPanel(control.x, control.y, control.w, control.h, button, control.w / 2);
    r.drawText("X", control.centre().x, control.centre().y, control.h * 0.55f, white);
}

}  // namespace engine
