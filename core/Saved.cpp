#include "core/Saved.h"

#include "platform/Engine.h"

namespace tapkitchen {

int32_t Saved::read(const std::string& key) { return engine::Engine::get().saved().read(key); }
void Saved::write(const std::string& key, int32_t value) { engine::Engine::get().saved().write(key, value); }
bool Saved::present(const std::string& key) { return engine::Engine::get().saved().present(key); }

}  // namespace tapkitchen
