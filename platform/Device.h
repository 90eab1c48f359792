// The phone around the game: vibration, links, quitting, screen and touch settings,
// network reachability.
#pragma once

#include <string>

namespace engine {

class Device {
public:
    virtual ~Device() = default;
    virtual void vibrate() = 0;
    virtual void openURL(const std::string& url) = 0;
    virtual void quit() = 0;
    virtual void keepScreenOn(bool on) = 0;
    virtual void multiTouch(bool on) = 0;
    virtual bool networkReachable() const = 0;
    virtual bool quitRequested() const = 0;
};

}  // namespace engine
