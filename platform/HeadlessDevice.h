// The device for runs without a window: nothing happens outside the program, every
// call is noted in the journal channel "device", and the network is whatever the run
// says it is.
#pragma once

#include "platform/Device.h"

namespace engine {

class HeadlessDevice : public Device {
public:
    explicit HeadlessDevice(bool networkReachable = true) : networkReachable_(networkReachable) {}

    void setNetworkReachable(bool reachable) { networkReachable_ = reachable; }

    void vibrate() override;
    void openURL(const std::string& url) override;
    void quit() override;
    void keepScreenOn(bool on) override;
    void multiTouch(bool on) override;
    bool networkReachable() const override { return networkReachable_; }
    bool quitRequested() const override { return quitRequested_; }

private:
    bool networkReachable_;
    bool quitRequested_ = false;
};

}  // namespace engine
