// Analytics: custom events with one named parameter, sent at once.
#pragma once

#include <string>

namespace engine {

class Analytics {
public:
    virtual ~Analytics() = default;
    // One custom event named `event` with the single parameter key = value.
    virtual void send(const std::string& event, const std::string& key, const std::string& value) = 0;
};

}  // namespace engine
