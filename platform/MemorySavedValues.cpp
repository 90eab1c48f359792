/*
 * Looks saved numbers up by key, in memory alone.
 */
#include "platform/MemorySavedValues.h"

namespace engine {

int32_t MemorySavedValues::read(const std::string& key) const {
    auto it = values_.find(key);
    // A missing key reads as 0, just like a stored 0; present() tells them apart.
    return it == values_.end() ? 0 : it->second;
}

void MemorySavedValues::write(const std::string& key, int32_t value) { values_[key] = value; }

bool MemorySavedValues::present(const std::string& key) const { return values_.count(key) != 0; }

std::map<std::string, int32_t> MemorySavedValues::all() const { return values_; }

}  // namespace engine
