// Adverts for the desktop window: a stand-in for an advertising network that
// shows itself over the game, so a player sees where adverts come and what they
// cost in time. A banner strip at the bottom, an interstitial card that can be
// closed after a few seconds, and a rewarded "video" that counts down and pays
// only when it has run to the end. Nothing is downloaded.
//
// Calls are noted in the journal channel "ads" as LocalAdverts notes them. While
// a full-screen advert shows the game is paused, so its rewarded result is noted
// at the same game time as the call that showed it.
#pragma once

#include <functional>
#include <vector>

#include "platform/Adverts.h"
#include "platform/Math.h"

namespace engine {

class Renderer;

class WindowAdverts : public Adverts {
public:
    struct Readiness {
        bool banner = true;
        bool interstitial = true;
        bool rewarded = true;
    };
    // An area in logical pixels (1280x720, origin top left).
    struct Area {
        float x, y, w, h;
        bool contains(const Vec2& p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    };

    static constexpr double closeShowsAfter = 3;  // seconds before an interstitial can be closed
    static constexpr double videoLength = 5;      // seconds a rewarded video runs
    static constexpr Area bannerArea{320, 664, 640, 56};
    static constexpr Area closeArea{964, 110, 60, 60};

    WindowAdverts() : WindowAdverts(Readiness{}) {}
    explicit WindowAdverts(Readiness readiness) : readiness_(readiness) {}

    void initialize(bool personalised) override;
    void showBanner() override;
    void hideBanner() override;
    void showInterstitial() override;
    void showRewarded(std::function<void()> onSuccess, std::function<void()> onFailure) override;
    // Pays an earned reward on the game's frame, as a network does after the video.
    void pump() override;

    // The window's side.
    // A full-screen advert is up: the game is paused and gets no pointer.
    bool covering() const { return showing_ != Showing::Nothing; }
    bool bannerVisible() const { return bannerVisible_; }
    bool closeVisible() const;
    // Real time passes while the window shows the advert.
    void advance(double seconds);
    // The pointer, in logical pixels. pointerDown says whether the advert takes
    // the press (it covers the game, or the press is on the banner); the window
    // then gives it the release too. The close button closes on a press and a
    // release both on it.
    bool pointerDown(const Vec2& at);
    void pointerUp(const Vec2& at);
    void draw(Renderer& renderer) const;

private:
    enum class Showing { Nothing, Interstitial, Rewarded };
    bool shownFor(double seconds) const;
    void close();

    Readiness readiness_;
    bool bannerVisible_ = false;
    Showing showing_ = Showing::Nothing;
    double shownFor_ = 0;
    bool closePressed_ = false;
    std::function<void()> onSuccess_;  // the reward of the video on screen, until it is earned
    bool earned_ = false;
    std::vector<std::function<void()>> pendingRewards_;  // earned, paid on the next pump
};

}  // namespace engine
