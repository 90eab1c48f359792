/*
 * Carries out device requests through SDL, noting each in the journal before acting, so a request
 * is recorded even when nothing comes of it. Quitting and multi-touch only set flags for others to
 * read. The network query leaves no note and asks the browser or the system's interface list.
 */
#include "platform/DesktopDevice.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h> // getifaddrs: which network interfaces are up
#include <net/if.h>
#endif

#include <iostream>

#include "platform/Journal.h"

namespace engine {

namespace {

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

DesktopDevice::~DesktopDevice() {
    // If the window code already shut haptics down, SDL has closed the device itself.
    if (haptic_ && SDL_WasInit(SDL_INIT_HAPTIC)) SDL_HapticClose(haptic_);
}

void DesktopDevice::vibrate() {
    Journal::note("device", {{"call", "vibrate"}});
    if (!SDL_WasInit(SDL_INIT_HAPTIC)) return;
    if (!haptic_) {
        if (SDL_NumHaptics() < 1) return;
        haptic_ = SDL_HapticOpen(0);
        if (!haptic_) return;
        // A device that cannot rumble is closed and forgotten, so haptic_ is non-null only when it
        // is ready to play; the next call tries opening again.
        if (SDL_HapticRumbleInit(haptic_) != 0) {
            SDL_HapticClose(haptic_);
            haptic_ = nullptr;
            return;
        }
    }
    // Half strength for 200 milliseconds.
    SDL_HapticRumblePlay(haptic_, 0.5f, 200); // about as long as a phone's short buzz
}

std::optional<std::string> DesktopDevice::browserURL(const std::string& url) {
    if (startsWith(url, "http://") || startsWith(url, "https://")) return url;
    const std::string market = "market://details?";
    // Only the prefix is swapped: a link ending in details?id=a gives a page address ending in
    // details?id=a.
    if (startsWith(url, market)) return "https://play.google.com/store/apps/details?" + url.substr(market.size());
    return std::nullopt;
}

void DesktopDevice::openURL(const std::string& url) {
    Journal::note("device", {{"call", "openURL"}, {"arg", url}});
    auto address = browserURL(url);
    if (!address) {
        std::cerr << "device: not opening \"" << url << "\": only http, https and market://details links are opened\n";
        return;
    }
    if (SDL_OpenURL(address->c_str()) != 0)
        std::cerr << "device: could not open " << *address << ": " << SDL_GetError() << '\n';
}

void DesktopDevice::quit() {
    Journal::note("device", {{"call", "quit"}});
    quitRequested_ = true;
}

void DesktopDevice::keepScreenOn(bool on) {
    Journal::note("device", {{"call", "keepScreenOn"}, {"arg", on}});
    if (on)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void DesktopDevice::multiTouch(bool on) {
    Journal::note("device", {{"call", "multiTouch"}, {"arg", on}});
    multiTouch_ = on;
}

bool DesktopDevice::networkReachable() const {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT(return navigator.onLine ? 1 : 0;) != 0;
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* i = list; i && !reachable; i = i->ifa_next) {
        // An interface without an address has a null pointer here, which the family test below
        // would read through.
        if (!i->ifa_addr) continue;
        const int family = i->ifa_addr->sa_family;
        // One IPv4 or IPv6 interface that is up and not loopback is enough, so true means a
        // network is attached, not that any server answers.
        reachable = (family == AF_INET || family == AF_INET6) && (i->ifa_flags & IFF_UP) && !(i->ifa_flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    return reachable;
#endif
}

}  // namespace engine
