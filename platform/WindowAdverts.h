// Adverts for the desktop window: a stand-in for an advertising network that
// shows itself in the window, so a player sees where adverts come and what they
// cost in time. A banner in a strip kept free below the game's frame, so that it
// never covers a control; an interstitial card that can be closed after a few
// seconds, and a rewarded "video" that pays only when it has run to the end,
// both over the whole window, their waits drawn as rings that fill. Nothing is
// downloaded.
//
// Calls are noted in the journal as the headless stand-in notes them. While
// a full-screen advert shows the game is paused, so its rewarded result is noted
// at the same game time as the call that showed it.
#pragma once

#include <functional>

#include "platform/Math.h"
#include "platform/StandInAdverts.h"

namespace engine {

class Renderer;

class WindowAdverts : public StandInAdverts {
public:
    struct Readiness {
        bool banner = true;
        bool interstitial = true;
        bool rewarded = true;
    };

    static constexpr double closeShowsAfter = 3;  // seconds before an interstitial can be closed
    static constexpr double videoLength = 5;      // seconds a rewarded video runs
    // The banner's strip, a share of the output's shorter side: 56 pixels of a 720p phone.
    static constexpr float bannerStrip = 56.0f / 720;
    // The close control's side, a share of the output's height: as easy to find
    // and to press in any shape of window.
    static constexpr float closeSide = 1.0f / 8;

    // Adverts shown on `renderer`, which keeps the banner's strip free from now on.
    explicit WindowAdverts(Renderer& renderer);
    WindowAdverts(Renderer& renderer, Readiness readiness);

    // The strip kept on a renderer and the banner drawn in it, as the window has
    // them; a headless frame uses them to show the banner.
    static void keepBannerStrip(Renderer& renderer);
    static void drawBanner(Renderer& renderer);

    void showInterstitial() override;
    void showRewarded(std::function<void()> onSuccess, std::function<void()> onFailure) override;

    // The window's side.
    // A full-screen advert is up: the game is paused and gets no pointer.
    bool covering() const { return showing_ != Showing::Nothing; }
    bool closeVisible() const;
    // Where the close control is drawn and pressed, in logical pixels (it sits in
    // the output's top right corner, which may lie outside the game's frame).
    Rect closeArea() const;
    // Real time passes while the window shows the advert.
    void advance(double seconds);
    // The pointer, in logical pixels. pointerDown says whether the advert takes
    // the press (it covers the game, or the press is below the game's frame, on
    // the banner's strip); the window then gives it the release too. The close
    // control closes on a press and a release both on it: pointerUp says whether
    // the advert closed.
    bool pointerDown(const Vec2& at);
    bool pointerUp(const Vec2& at);
    // The back key: backDown says whether the advert takes it (it covers the
    // game); the window then gives it the release too, which closes the advert
    // once it may be closed, as the close control does (and says so).
    bool backDown() const { return covering(); }
    bool backUp();
    void draw() const;

private:
    enum class Showing { Nothing, Interstitial, Rewarded };
    bool bannerReady() const override { return readiness_.banner; }
    bool shownFor(double seconds) const;
    void close();

    Renderer* renderer_;
    Readiness readiness_;
    Showing showing_ = Showing::Nothing;
    double shownFor_ = 0;
    bool closePressed_ = false;
    std::function<void()> onSuccess_;  // the reward of the video on screen, until it is earned
    bool earned_ = false;
};

}  // namespace engine
