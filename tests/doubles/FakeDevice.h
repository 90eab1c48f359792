// A device for game tests: records each call with its argument ("" for none, the
// url, or "true"/"false") and reports whatever network the test sets.
#pragma once

#include <string>
#include <vector>

#include "platform/Device.h"

namespace doubles {

class FakeDevice : public engine::Device {
public:
    struct Call {
        std::string name, arg;
        bool operator==(const Call&) const = default;
    };

    std::vector<Call> calls;
    bool network = true;

    void vibrate() override { calls.push_back({"vibrate", ""}); }
    void openURL(const std::string& url) override { calls.push_back({"openURL", url}); }
    void quit() override {
        calls.push_back({"quit", ""});
        quit_ = true;
    }
    void keepScreenOn(bool on) override { calls.push_back({"keepScreenOn", on ? "true" : "false"}); }
    void multiTouch(bool on) override { calls.push_back({"multiTouch", on ? "true" : "false"}); }
    bool networkReachable() const override { return network; }
    bool quitRequested() const override { return quit_; }

private:
    bool quit_ = false;
};

}  // namespace doubles
