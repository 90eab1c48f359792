/*
 * Passes each call on to the running engine's store, keeping no copy here.
 */
#include "core/Saved.h"

#include <algorithm>

#include "platform/Engine.h"

namespace tapkitchen {

int32_t Saved::read(const std::string& key) { return engine::Engine::get().saved().read(key); }
void Saved::write(const std::string& key, int32_t value) { engine::Engine::get().saved().write(key, value); }
bool Saved::present(const std::string& key) { return engine::Engine::get().saved().present(key); }

std::size_t Saved::level(const std::string& key, std::size_t entries) {
    // Raised to 0 before the cast, which would turn -2 into a huge index. With 4 entries, -2 gives
    // 0 and 7 gives 3.
    const int32_t stored = std::max(read(key), 0);
    return std::min(static_cast<std::size_t>(stored), entries - 1);
}

Saved::Group::Group() : engine::SavedValues::Group(engine::Engine::get().saved()) {}

}  // namespace tapkitchen
