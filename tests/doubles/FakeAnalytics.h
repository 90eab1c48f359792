// Analytics for game tests: keeps every event in order.
#pragma once

#include <string>
#include <vector>

#include "platform/Analytics.h"

namespace doubles {

class FakeAnalytics : public engine::Analytics {
public:
    struct Event {
        std::string event, key, value;
        bool operator==(const Event&) const = default;
    };

    std::vector<Event> events;

    void send(const std::string& event, const std::string& key, const std::string& value) override {
        events.push_back({event, key, value});
    }
};

}  // namespace doubles
