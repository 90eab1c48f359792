// Saved values held only in memory: what the game falls back on when its data
// directory cannot be written, and the store tests use when disk does not matter.
#pragma once

#include <map>
#include <string>

#include "platform/SavedValues.h"

namespace engine {

class MemorySavedValues : public SavedValues {
public:
    int32_t read(const std::string& key) const override;
    void write(const std::string& key, int32_t value) override;
    bool present(const std::string& key) const override;
    std::map<std::string, int32_t> all() const override;

private:
    std::map<std::string, int32_t> values_;
};

}  // namespace engine
