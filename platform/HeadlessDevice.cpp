/*
 * Stands in for a real device by noting each action in the journal.
 */
#include "platform/HeadlessDevice.h"

#include "platform/Journal.h"

namespace engine {

void HeadlessDevice::vibrate() { Journal::note("device", {{"call", "vibrate"}}); }

void HeadlessDevice::openURL(const std::string& url) { Journal::note("device", {{"call", "openURL"}, {"arg", url}}); }

// Does not end the program; it raises a flag that quitRequested() reports to whoever runs the
// loop.
void HeadlessDevice::quit() {
    Journal::note("device", {{"call", "quit"}});
    quitRequested_ = true;
}

void HeadlessDevice::keepScreenOn(bool on) { Journal::note("device", {{"call", "keepScreenOn"}, {"arg", on}}); }

void HeadlessDevice::multiTouch(bool on) { Journal::note("device", {{"call", "multiTouch"}, {"arg", on}}); }

}  // namespace engine
