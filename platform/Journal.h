// Every call the game makes to an outside service (adverts, analytics, device,
// sound, scene loads) is noted in the current world's journal with the game time
// it happened at, so a headless run can report exactly what a player would have
// seen and heard.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class Journal {
public:
    struct Entry {
        std::string channel;   // "ads", "device", "analytics", "sounds", "scenes"
        nlohmann::json record; // carries "t" first
    };

    // Appends {"t": unscaled game time, ...fields} to the channel.
    static void note(const std::string& channel, nlohmann::json fields);
    static std::vector<nlohmann::json> channel(const std::string& channel);
    static void clear();
};

// Times in reports are rounded to the microsecond so that they print short and
// repeat exactly.
double roundTime(double t);

}  // namespace engine
