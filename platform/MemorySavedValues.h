// Saved values held only in memory: what the game falls back on when its data
// directory cannot be written, and the store tests use when disk does not matter.
#pragma once

#include <map>
#include <string>

#include "platform/SavedCache.h"
#include "platform/SavedValues.h"

namespace engine {

class MemorySavedValues : public SavedValues {
public:
    int32_t read(const std::string& key) const override { return values_.read(key); }
    void write(const std::string& key, int32_t value) override { values_.write(key, value); }
    bool present(const std::string& key) const override { return values_.present(key); }
    std::map<std::string, int32_t> all() const override { return values_.all(); }
    void begin() override { values_.begin(); }
    void commit() override { values_.commit(); }
    void rollback() override { values_.rollback(); }

private:
    SavedCache values_;
};

}  // namespace engine
