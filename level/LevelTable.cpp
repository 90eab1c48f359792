/*
 * Turns a restaurant's level file into the Levels a kitchen plays. read parses the file and hands
 * each text row to parseRow, gathering faults without stopping at the first bad row. load goes
 * through read but throws on the first fault, so its caller gets either the whole table or none of
 * it. A level's number is its place in the list, and the kitchen's path comes from the fileOf
 * functions.
 */
#include "level/LevelTable.h"

#include <cstdlib>
#include <sstream>

#include "core/Restaurants.h"
#include "platform/SceneError.h"
#include "platform/SceneLoader.h"

namespace tapkitchen {

namespace {

// Only spaces are cut, so a tab at either end stays; a text of nothing but spaces becomes empty.
std::string trim(const std::string& s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::vector<std::string> split(const std::string& s, char by) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, by)) parts.push_back(trim(part));
    // getline yields no piece after a trailing separator, so it is added here: "bread|" gives
    // "bread" and "", and parseRow can refuse the missing customer.
    if (!s.empty() && s.back() == by) parts.emplace_back();
    return parts;
}

// A whole non-negative number, or -1.
double number(const std::string& s) {
    if (s.empty() || s[0] == '-' || s[0] == '+') return -1;
    char* end = nullptr;
    const double value = std::strtod(s.c_str(), &end);
    // strtod stops at the first character it cannot read: "90x" leaves end on the x and gives -1
    // instead of passing as 90.
    return *end == '\0' ? value : -1;
}

template <class E>
bool named(const std::string& name, E& out) {
    const int* value = engine::EnumTraits<E>::info().valueOf(name);
    if (!value) return false;
    out = static_cast<E>(*value);
    return true;
}

}  // namespace

// When it returns false, out may already hold the parts read before the bad one. "OrderBased 120s
// 8 orders : jamBread+juice | bread" gives timeOfLevel 120, orderInLevel 8 and two customers, the
// first with two orders.
bool LevelTable::parseRow(const std::string& row, Levels& out, std::string& fault) {
    const size_t colon = row.find(':');
    if (colon == std::string::npos) return fault = "no \" : \" between the level and its customers", false;
    std::istringstream head(row.substr(0, colon));
    std::vector<std::string> words;
    for (std::string w; head >> w;) words.push_back(w);
    if (words.empty()) return fault = "no level type (CustomerBased, OrderBased or TimeBased)", false;
    if (!named(words[0], out.myType))
        return fault = "unknown level type \"" + words[0] + "\" (CustomerBased, OrderBased or TimeBased)", false;
    if (words.size() < 2 || words[1].size() < 2 || words[1].back() != 's' ||
        number(words[1].substr(0, words[1].size() - 1)) <= 0)
        return fault = "no time limit in seconds after the type (such as 90s)", false;
    out.timeOfLevel = static_cast<float>(number(words[1].substr(0, words[1].size() - 1)));
    const char* unit = out.myType == LevelType::OrderBased ? "orders" : out.myType == LevelType::TimeBased ? "coins" : nullptr;
    // Type, time, number and unit make four words; CustomerBased has just type and time, so a
    // forgotten or stray target is refused.
    const size_t expected = unit ? 4 : 2;
    if (words.size() != expected || (unit && words[3] != unit)) {
        if (unit) return fault = words[0] + " wants its target after the time, such as \"8 " + unit + "\"", false;
        return fault = "CustomerBased counts its customers and takes no target after the time", false;
    }
    if (unit) {
        const double target = number(words[2]);
        // The cast drops a fraction, so 7.5 is compared with 7 and refused.
        if (target < 1 || target != static_cast<int32_t>(target))
            return fault = "the target \"" + words[2] + "\" is no whole number above 0", false;
        (out.myType == LevelType::OrderBased ? out.orderInLevel : out.coinsInLevel) = static_cast<int32_t>(target);
    }
    out.myCustomers.clear();
    const std::string customers = trim(row.substr(colon + 1));
    if (customers.empty()) return fault = "no customers after \" : \"", false;
    for (const std::string& customer : split(customers, '|')) {
        const std::vector<std::string> orders = split(customer, '+');
        // split returns no orders at all for an empty customer, so the loop below would not catch
        // one.
        if (customer.empty() || orders.size() > 2)
            return fault = "customer " + std::to_string(out.myCustomers.size() + 1) + " wants one order or two joined by +", false;
        CustomerInLevel c;
        for (size_t i = 0; i < orders.size(); ++i)
            if (!named(orders[i], i == 0 ? c.FirstType : c.SecondType))
                return fault = "unknown order \"" + orders[i] + "\" (an order name such as bread or jamBread+juice)", false;
        out.myCustomers.push_back(c);
    }
    return true;
}

std::string LevelTable::fileOf(const char* restaurantName) { return std::string("levels/") + restaurantName + ".json"; }

// Number and name must both match; a scene with a restaurant's number under another name gets an
// empty path.
std::string LevelTable::fileOf(const engine::Engine::SceneEntry& scene) {
    const Restaurants::Row* r = Restaurants::byGameplayScene(scene.number);
    return r && scene.name == r->name ? fileOf(r->name) : std::string();
}

LevelTable LevelTable::read(const std::string& path, const std::string& shownName) {
    LevelTable t;
    nlohmann::json doc;
    try {
        doc = engine::SceneLoader::parseFile(path, shownName);
    } catch (const engine::SceneError& e) {
        // Row 0 marks a fault of the file as a whole, and the table returned with it has no
        // levels.
        t.faults.push_back({0, e.problem});
        return t;
    }
    if (!doc.is_object() || !doc.contains("levels") || !doc["levels"].is_array()) {
        t.faults.push_back({0, "no \"levels\" list"});
        return t;
    }
    const nlohmann::json& rows = doc["levels"];
    for (size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        Levels level;
        level.LevelName = std::to_string(row);
        std::string fault;
        // A refused row keeps its place, so the rows after it keep their numbers.
        if (!rows[i].is_string())
            t.faults.push_back({row, "a level is one line of text"});
        else if (!parseRow(rows[i].get<std::string>(), level, fault))
            t.faults.push_back({row, fault});
        t.levels.push_back(std::move(level));
    }
    if (rows.empty()) t.faults.push_back({0, "no levels"});
    return t;
}

std::vector<Levels> LevelTable::load(const std::string& assetsDir, const std::string& file) {
    LevelTable t = read(assetsDir + "/" + file, file);
    if (!t.faults.empty()) {
        const Fault& f = t.faults.front();
        // Rows count from 1 in the message but from 0 in the path: row 3 is /levels/2.
        throw engine::SceneError(file, f.row ? "/levels/" + std::to_string(f.row - 1) : "",
                                 (f.row ? "row " + std::to_string(f.row) + ": " : "") + f.what);
    }
    return std::move(t.levels);
}

}  // namespace tapkitchen
