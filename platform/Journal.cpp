/*
 * Collects timestamped records in the current world's journal, in the order they were noted, and
 * returns copies of one channel's records.
 */
#include "platform/Journal.h"

#include <cmath>

#include "platform/Time.h"
#include "platform/World.h"

namespace engine {

double roundTime(double t) { return std::round(t * 1e6) / 1e6; }

void Journal::note(const std::string& channel, nlohmann::json fields) {
    nlohmann::json record = nlohmann::json::object();
    record["t"] = roundTime(Time::unscaledTime());
    // Copied after the time, so a field named "t" would replace it.
    for (auto& [key, value] : fields.items()) record[key] = value;
    World::current().journal.push_back({channel, std::move(record)});
}

std::vector<nlohmann::json> Journal::channel(const std::string& channel) {
    std::vector<nlohmann::json> out;
    for (const auto& e : World::current().journal)
        if (e.channel == channel) out.push_back(e.record);
    return out;
}

void Journal::clear() { World::current().journal.clear(); }

}  // namespace engine
