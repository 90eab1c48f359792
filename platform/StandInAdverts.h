// What the two advert stand-ins share, the headless one (LocalAdverts) and the
// window's (WindowAdverts): every call is noted in the journal channel "ads",
// ready or not, so that a report shows what the game asked for; the banner
// shows only when one is ready; an earned reward is paid on the next frame, as
// a real network pays after the video, never inside the call.
#pragma once

#include <functional>
#include <vector>

#include "platform/Adverts.h"

namespace engine {

class StandInAdverts : public Adverts {
public:
    void initialize(bool personalised) override;
    void showBanner() override;
    void hideBanner() override;
    void pump() override;

    bool bannerVisible() const { return bannerVisible_; }

protected:
    virtual bool bannerReady() const = 0;
    static void noteCall(const char* call);
    // A rewarded video's end, noted as "success", "fail" or "closed".
    static void noteRewarded(const char* result);
    // No video can show: noted, and the failure called at once.
    static void failRewarded(const std::function<void()>& onFailure);
    void payNextFrame(std::function<void()> reward);

private:
    bool bannerVisible_ = false;
    std::vector<std::function<void()>> pendingRewards_;
};

}  // namespace engine
