// Shorthand for the saved-values store of the running game.
#pragma once

#include <cstdint>
#include <string>

namespace tapkitchen {

class Saved {
public:
    static int32_t read(const std::string& key);  // 0 when never written
    static void write(const std::string& key, int32_t value);
    static bool present(const std::string& key);
};

}  // namespace tapkitchen
