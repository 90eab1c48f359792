// The device for the desktop window, doing on a computer what the phone would:
// vibration becomes a rumble on a haptic device if one is plugged in, links open in
// the browser (store links as their web page), and the screen saver stands in for
// keeping the screen on. Calls are noted in the journal channel "device" as in a
// headless run. SDL is initialised by the window code, not here.
#pragma once

#include <optional>
#include <string>

#include <SDL.h>

#include "platform/Device.h"

namespace engine {

class DesktopDevice : public Device {
public:
    DesktopDevice() = default;
    ~DesktopDevice() override;
    DesktopDevice(const DesktopDevice&) = delete;
    DesktopDevice& operator=(const DesktopDevice&) = delete;

    void vibrate() override;
    void openURL(const std::string& url) override;
    void quit() override;
    void keepScreenOn(bool on) override;
    void multiTouch(bool on) override;
    bool networkReachable() const override;
    bool quitRequested() const override { return quitRequested_; }

    // A desktop has one pointer; the flag is kept so the game reads back what it set.
    bool multiTouchEnabled() const { return multiTouch_; }

    // The address a browser should open for url: http and https as they are,
    // market://details?... as its Play Store page; nothing for anything else.
    static std::optional<std::string> browserURL(const std::string& url);

private:
    SDL_Haptic* haptic_ = nullptr; // opened on the first vibrate, kept for the next
    bool quitRequested_ = false;
    bool multiTouch_ = false;
};

}  // namespace engine
