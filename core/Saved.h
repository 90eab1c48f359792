// Shorthand for the saved-values store of the running game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/SavedValues.h"

namespace tapkitchen {

class Saved {
public:
    static int32_t read(const std::string& key);  // 0 when never written
    static void write(const std::string& key, int32_t value);
    static bool present(const std::string& key);
    // The upgrade level stored under `key` as an index into a list of `entries`
    // looks (entries > 0): a level beyond the list, say from an older or edited
    // save, shows the last look; a negative one the first.
    static std::size_t level(const std::string& key, std::size_t entries);

    // While one lives, the writes of one player action (a purchase, a won level)
    // are kept together: a game killed half way keeps all of them or none.
    class Group : engine::SavedValues::Group {
    public:
        Group();
    };
};

}  // namespace tapkitchen
