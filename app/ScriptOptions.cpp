/*
 * Turns a scenario script's JSON into a ScriptOptions, stopping at the first fault with a Refused.
 * ScriptOptions::read turns away unknown keys, then passes the keys that need converting to small
 * readers that check type and range before they convert. A key left out keeps its default. The
 * contents of start, steps, dump and objects are copied as they stand, to be judged when the run
 * uses them.
 */
#include "app/ScriptOptions.h"

#include <set>

namespace tapkitchen {

using nlohmann::json;

namespace {

// Without this a misspelt key would be passed over and its default used unnoticed. The key
// "comment" is accepted but never read here.
void refuseUnknownKeys(const json& script) {
    static const std::set<std::string> keys = {"seed", "dt", "prefs", "data-dir", "network", "ads",
                                               "start", "steps", "dump", "objects", "comment"};
    for (auto it = script.begin(); it != script.end(); ++it)
        if (!keys.count(it.key())) throw ScriptOptions::Refused("unknown key \"" + it.key() + "\"");
}

uint32_t readSeed(const json& seed) {
    // A seed is 32 bits, read either way round.
    if (!wholeBetween(seed, INT32_MIN, UINT32_MAX))
        throw ScriptOptions::Refused("seed must be a whole number from -2147483648 to 4294967295");
    // The conversion to unsigned wraps modulo 2^32, so -1 and 4294967295 give the same seed.
    return static_cast<uint32_t>(seed.get<long long>());
}

// Zero must be refused because ScriptRun divides by dt to turn seconds into frames.
double readDt(const json& dt) {
    if (!dt.is_number() || dt.get<double>() <= 0 || dt.get<double>() > 1)
        throw ScriptOptions::Refused("dt must be a frame time in seconds, above 0 and at most 1");
    return dt.get<double>();
}

std::map<std::string, int32_t> readPrefs(const json& prefs) {
    if (!prefs.is_object()) throw ScriptOptions::Refused("prefs must be {\"Key\": number}");
    std::map<std::string, int32_t> values;
    for (auto it = prefs.begin(); it != prefs.end(); ++it) {
        if (!wholeBetween(it.value(), INT32_MIN, INT32_MAX))
            throw ScriptOptions::Refused("prefs \"" + it.key() +
                                         "\" must be a whole number from -2147483648 to 2147483647");
        values[it.key()] = it.value().get<int32_t>();
    }
    return values;
}

// What is left out counts as ready: {"banner": false} turns off the banner alone, with
// interstitials ready and rewarded adverts a success.
engine::LocalAdverts::Readiness readAds(const json& ads) {
    using Rewarded = engine::LocalAdverts::Readiness::Rewarded;
    if (!ads.is_object()) throw ScriptOptions::Refused("ads must be an object");
    // Checked before value() reads the flags, which would otherwise throw the JSON library's own
    // type error instead of a Refused.
    for (const char* flag : {"banner", "interstitial"})
        if (ads.contains(flag) && !ads[flag].is_boolean())
            throw ScriptOptions::Refused("ads." + std::string(flag) + " must be true or false");
    engine::LocalAdverts::Readiness readiness;
    readiness.banner = ads.value("banner", true);
    readiness.interstitial = ads.value("interstitial", true);
    const json r = ads.value("rewarded", json("success"));
    if (r == "success") readiness.rewarded = Rewarded::Success;
    else if (r == "fail") readiness.rewarded = Rewarded::Fail;
    else if (r == "closed") readiness.rewarded = Rewarded::Closed;
    else throw ScriptOptions::Refused("ads.rewarded is \"success\", \"fail\" or \"closed\"");
    return readiness;
}

}  // namespace

// A number written as 3.0 is not an integer to the JSON library and is refused, whole or not.
bool wholeBetween(const json& v, double lo, double hi) {
    return v.is_number_integer() && v.get<double>() >= lo && v.get<double>() <= hi;
}

ScriptOptions ScriptOptions::read(const json& script) {
    if (!script.is_object()) throw Refused("expected an object {\"steps\": [...]}");
    refuseUnknownKeys(script);
    ScriptOptions o;
    // In this order, so that a script with several faults is told of the same one first.
    if (script.contains("seed")) o.seed = readSeed(script["seed"]);
    if (script.contains("dt")) o.dt = readDt(script["dt"]);
    if (script.contains("steps") && !script["steps"].is_array()) throw Refused("steps must be a list");
    if (script.contains("prefs")) o.prefs = readPrefs(script["prefs"]);
    if (script.contains("ads")) o.ads = readAds(script["ads"]);
    if (script.contains("network") && !script["network"].is_boolean()) throw Refused("network must be true or false");
    if (script.contains("data-dir") && !script["data-dir"].is_string())
        throw Refused("data-dir must be a directory path");
    // The type was checked above, so value() cannot throw here.
    o.network = script.value("network", true);
    if (script.contains("data-dir")) o.dataDir = script["data-dir"].get<std::string>();
    o.start = script.value("start", json::object());
    o.steps = script.value("steps", json::array());
    o.dump = script.value("dump", json::array());
    o.objects = script.value("objects", json::array());
    return o;
}

}  // namespace tapkitchen
