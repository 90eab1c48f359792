// The saved-values store: named 32-bit integers that survive restarts.
// A key never written reads as 0.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace engine {

class SavedValues {
public:
    virtual ~SavedValues() = default;
    virtual int32_t read(const std::string& key) const = 0;
    // Durable when the call returns.
    virtual void write(const std::string& key, int32_t value) = 0;
    virtual bool present(const std::string& key) const = 0;
    virtual std::map<std::string, int32_t> all() const = 0;
};

}  // namespace engine
