#include "app/SceneValidator.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "core/Restaurants.h"
#include "core/SavedKeys.h"
#include "core/Scenes.h"
#include "level/LevelHandling.h"
#include "level/LevelTable.h"
#include "level/OrderHandler.h"
#include "level/TappingObject.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/HeadlessDevice.h"
#include "platform/LocalAdverts.h"
#include "platform/MemorySavedValues.h"
#include "platform/SceneError.h"
#include "platform/SceneLoader.h"
#include "progression/LevelButtonLayout.h"
#include "progression/LevelPages.h"
#include "progression/LockingLevel.h"
#include "progression/ShopHandling.h"
#include "progression/_2Selection.h"
#include "tutorial/TutorialManager.h"

namespace tapkitchen {

namespace fs = std::filesystem;

namespace {

// The most levels a restaurant has: the level keys a selection scene may name when its kitchen is not there.
constexpr int kMostLevels = 50;
// The tutorial keeps places 0 and 2 free, so its one customer stands in place 1.
constexpr size_t kTutorialPlaces = 3;

std::string str(size_t n) { return std::to_string(n); }
std::string str(int n) { return std::to_string(n); }

template <class E>
std::string nameOf(E value) {
    const std::string_view* name = engine::EnumTraits<E>::info().nameOf(static_cast<int>(value));
    return name ? std::string(*name) : std::to_string(static_cast<int>(value));
}

// A scene of the build list, loaded the way the game loads it: real components, dormant.
struct LoadedScene {
    const engine::Engine::SceneEntry* entry = nullptr;
    std::vector<std::unique_ptr<engine::GameObject>> roots;

    const std::string& file() const { return entry->file; }
    template <class T>
    std::vector<T*> all() const {
        std::vector<T*> out;
        for (const auto& r : roots) {
            auto found = r->getComponentsInChildren<T>(true);
            out.insert(out.end(), found.begin(), found.end());
        }
        return out;
    }
    // The scene's controllers sit on the object of its main camera.
    const engine::GameObject* camera() const {
        for (const auto& r : roots)
            if (auto cameras = r->getComponentsInChildren<engine::Camera>(true); !cameras.empty())
                return &cameras.front()->gameObject();
        return nullptr;
    }
};

// One line per violation: the file, the object, the rule, what is wrong.
class Findings {
public:
    explicit Findings(std::ostream& out) : out_(out) {}
    void add(const std::string& file, const std::string& object, const char* rule, const std::string& what) {
        out_ << file << ": " << object << ": " << rule << ": " << what << "\n";
        ++count_;
    }
    int count() const { return count_; }

private:
    std::ostream& out_;
    int count_ = 0;
};

struct Kitchen {
    const LoadedScene* scene;
    const engine::GameObject* camera;
    const LevelHandling* level;
    const OrderHandler* orders;
    const TutorialManager* guide;
    std::vector<Levels> levels;  // as the kitchen plays them: its restaurant's table, or its scene's list
    bool levelsRead = true;      // false when a row of the table is refused: the rules on the levels wait for it

    const std::string& file() const { return scene->file(); }
    std::string where() const { return camera->path(); }
};

struct Selection {
    const LoadedScene* scene;
    const _2Selection* screen;
};

// A restaurant's pair of scenes, as far as they loaded.
struct Restaurant {
    int number = 0;
    std::optional<Selection> selection;
    std::optional<Kitchen> kitchen;
};

// The controllers sit where the game looks for them; a scene without them is no
// kitchen or level selection to these rules (fixture build lists number their
// scenes freely).
std::optional<Kitchen> kitchenOf(const LoadedScene& scene) {
    const engine::GameObject* camera = scene.camera();
    const auto* level = camera ? camera->getComponent<LevelHandling>() : nullptr;
    const auto* orders = camera ? camera->getComponent<OrderHandler>() : nullptr;
    const auto* guide = camera ? camera->getComponent<TutorialManager>() : nullptr;
    if (level && orders && guide) return Kitchen{&scene, camera, level, orders, guide, level->ArrayOfAllLevels};
    return std::nullopt;
}

std::optional<Selection> selectionOf(const LoadedScene& scene) {
    const engine::GameObject* camera = scene.camera();
    if (const auto* screen = camera ? camera->getComponent<_2Selection>() : nullptr) return Selection{&scene, screen};
    return std::nullopt;
}

// Every order a level of the kitchen can ask for, with the first level (from 1) that asks for it.
std::map<OrderTpye, int> ordersAskedFor(const Kitchen& k) {
    std::map<OrderTpye, int> asked;
    const std::vector<Levels>& levels = k.levels;
    for (size_t i = 0; i < levels.size(); ++i)
        for (const CustomerInLevel& c : levels[i].myCustomers)
            for (OrderTpye t : {c.FirstType, c.SecondType})
                if (t != OrderTpye::None) asked.try_emplace(t, static_cast<int>(i) + 1);
    return asked;
}

// --- a: level buttons -------------------------------------------------------------

// n for a name that is the level key prefix + n ("Level7" is 7 for "Level"); 0 for any other name.
int levelNumberOf(const std::string& name, const std::string& prefix) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return 0;
    const std::string digits = name.substr(prefix.size());
    if (digits.size() > 4 || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c); }))
        return 0;
    return std::stoi(digits);
}

// What the level start popup shows for a button (the target's icon and number) is
// the level the button opens.
void checkPromise(const LockingLevel& b, int n, const Kitchen& kitchen, const std::string& file, Findings& f) {
    const Levels& lv = kitchen.levels[static_cast<size_t>(n - 1)];
    int target = 0;
    const char* what = "";
    switch (lv.myType) {
        case LevelType::CustomerBased: target = static_cast<int>(lv.myCustomers.size()), what = "customers"; break;
        case LevelType::OrderBased: target = lv.orderInLevel, what = "orders"; break;
        case LevelType::TimeBased: target = lv.coinsInLevel, what = "coins"; break;
    }
    const std::string level = "level " + str(n) + " of " + kitchen.file();
    const std::string path = b.gameObject().path();
    if (b.MyTarget != static_cast<int>(lv.myType))
        f.add(file, path, "level buttons",
              "MyTarget " + str(b.MyTarget) + " (" + nameOf(static_cast<LevelType>(b.MyTarget)) + ") is not the target of " +
                  level + ", which is " + nameOf(lv.myType));
    else if (b.MyValue != target)
        f.add(file, path, "level buttons",
              "MyValue " + str(b.MyValue) + " promises " + str(b.MyValue) + " " + what + ", but " + level + " asks for " +
                  str(target));
}

void checkLevelButtons(int restaurant, const Selection& sel, const Kitchen* kitchen, Findings& f) {
    constexpr const char* rule = "level buttons";
    const std::string& file = sel.scene->file();
    const std::string prefix = Restaurants::byNumber(restaurant)->levelPrefix;
    const int levels = kitchen ? static_cast<int>(kitchen->levels.size()) : kMostLevels;
    const size_t targets = sel.screen->LevelTargetTypes.size();
    std::vector<bool> named(static_cast<size_t>(levels));
    for (const LockingLevel* b : sel.scene->all<LockingLevel>()) {
        const engine::GameObject& o = b->gameObject();
        const int n = levelNumberOf(o.name(), prefix);
        if (n < 1 || n > levels) {
            f.add(file, o.path(), rule,
                  "\"" + o.name() + "\" is no level key of restaurant " + str(restaurant) + " (" + prefix + "1 to " +
                      prefix + str(levels) + "), so the button never unlocks");
            continue;
        }
        if (named[static_cast<size_t>(n - 1)]) f.add(file, o.path(), rule, "a second button for level " + str(n));
        named[static_cast<size_t>(n - 1)] = true;
        if (b->MyNumber != n - 1)
            f.add(file, o.path(), rule,
                  "MyNumber is " + str(b->MyNumber) + ", but level " + str(n) + " has index " + str(n - 1));
        if (b->MyTarget < 0 || static_cast<size_t>(b->MyTarget) >= targets)
            f.add(file, o.path(), rule,
                  "MyTarget " + str(b->MyTarget) + " is no index of _2Selection.LevelTargetTypes (it has " +
                      str(targets) + ")");
        else if (kitchen)
            checkPromise(*b, n, *kitchen, file, f);
    }
    // A layout lays out a button for every level of the table.
    if (!kitchen || !sel.scene->all<LevelButtonLayout>().empty()) return;
    for (int n = 1; n <= levels; ++n)
        if (!named[static_cast<size_t>(n - 1)])
            f.add(file, SavedKeys::levelKey(restaurant, n), rule,
                  "no button for level " + str(n) + " of the " + str(levels) + " levels of " + kitchen->file());
}

// The layout builds the buttons from the kitchen's table: they belong to this
// restaurant, and its pages hold them all.
void checkLevelLayout(int restaurant, const Selection& sel, const Kitchen* kitchen, Findings& f) {
    constexpr const char* rule = "level layout";
    const std::string& file = sel.scene->file();
    for (const LevelButtonLayout* l : sel.scene->all<LevelButtonLayout>()) {
        const std::string path = l->gameObject().path();
        if (l->restaurant != restaurant) {
            f.add(file, path, rule,
                  "restaurant is " + str(l->restaurant) + ", but this is the level selection of restaurant " +
                      str(restaurant) + ": its buttons would open another restaurant's levels");
            continue;
        }
        if (!kitchen) continue;
        const std::vector<LevelButtonLayout::Place> places = LevelButtonLayout::places(restaurant, kitchen->levels, l->slots);
        std::string lacks;
        for (const auto& [missing, what] : {std::pair{l->slots.empty(), "slots"}, {l->tiles.empty(), "tiles"},
                                            {l->dot.file.empty(), "a dot"},
                                            {!l->gameObject().getComponent<LevelPages>(), "LevelPages beside it"}})
            if (missing) lacks += (lacks.empty() ? "" : ", ") + std::string(what);
        if (!lacks.empty())
            f.add(file, path, rule, "the " + str(kitchen->levels.size()) + " levels of " + kitchen->file() +
                                        " have no pages: LevelButtonLayout lacks " + lacks);
        for (const LevelButtonLayout::Place& p : places)
            if (static_cast<size_t>(p.target) >= sel.screen->LevelTargetTypes.size())
                f.add(file, path, rule,
                      "level " + str(p.number + 1) + " is " + nameOf(static_cast<LevelType>(p.target)) +
                          ", which _2Selection.LevelTargetTypes has no icon for (it has " +
                          str(sel.screen->LevelTargetTypes.size()) + ")");
    }
}

// --- b: recipes ---------------------------------------------------------------------

void checkRecipes(const Kitchen& k, Findings& f) {
    // A plate whose items make no recipe passes for the first one.
    const std::vector<Order>& table = k.orders->AllOrdersInGame;
    if (table.empty() || table.front().orderName != OrderTpye::None || !table.front().myItems.empty())
        f.add(k.file(), k.where(), "recipes",
              "the first recipe of OrderHandler.AllOrdersInGame is not the empty order (None, no items): a plate "
              "that makes no recipe would pass for it");
    for (const auto& [type, level] : ordersAskedFor(k))
        if (!k.orders->recipe(type))
            f.add(k.file(), k.where(), "recipes",
                  "OrderHandler.AllOrdersInGame has no recipe for " + nameOf(type) + ", which level " + str(level) +
                      " asks for");
}

// --- c: ingredients in AllItems order -------------------------------------------------

void checkItemOrder(const Kitchen& k, Findings& f) {
    constexpr const char* rule = "item order";
    const std::vector<Items>& items = k.orders->AllItemsInGame;
    const auto& all = engine::EnumTraits<AllItems>::info().values;
    std::string order;
    for (const auto& [value, name] : all) order += (order.empty() ? "" : ", ") + std::string(name);
    for (size_t i = 0; i < all.size(); ++i) {
        if (i == items.size()) {
            f.add(k.file(), k.where(), rule,
                  "OrderHandler.AllItemsInGame ends after " + str(i) + " entries; it lists every ingredient in AllItems order (" +
                      order + ")");
            return;
        }
        if (static_cast<int>(items[i].myItem) != all[i].first) {
            f.add(k.file(), k.where(), rule,
                  "OrderHandler.AllItemsInGame/" + str(i) + " is " + nameOf(items[i].myItem) + " where " +
                      std::string(all[i].second) + " belongs; the list follows AllItems (" + order + ")");
            return;
        }
    }
    if (items.size() > all.size())
        f.add(k.file(), k.where(), rule,
              "OrderHandler.AllItemsInGame has " + str(items.size()) + " entries for the " + str(all.size()) +
                  " ingredients of AllItems");
}

// --- d, e: upgrades ---------------------------------------------------------------------

// A per-level list that the kitchen picks from by the upgrade level saved under a key.
struct UpgradeRead {
    const engine::GameObject* object;
    std::string list;  // the field, as a path from the object's component
    std::string key;
    size_t entries;
};

std::vector<UpgradeRead> upgradeReads(const Kitchen& k) {
    std::vector<UpgradeRead> reads;
    auto read = [&reads](const engine::GameObject& o, const std::string& list, const std::string& key, size_t entries) {
        // A key that is never written is no upgrade.
        if (key.empty()) return;
        for (const UpgradeRead& r : reads)
            if (r.object == &o && r.list == list && r.key == key) return;
        reads.push_back({&o, list, key, entries});
    };
    for (const TappingObject* s : k.scene->all<TappingObject>()) {
        const engine::GameObject& o = s->gameObject();
        if (s->hasUpgrade) {
            if (s->upgradeType == UpgradeType::ObjectBased)
                read(o, "objectToUpgrade", s->upgradeString, s->objectToUpgrade.size());
            else
                read(o, "spriteToChangeOnUpgrade", s->upgradeString, s->spriteToChangeOnUpgrade.size());
        }
        if (s->timerType != TimerType::None) read(o, "timerUpgradeValue", s->upgradeString, s->timerUpgradeValue.size());
        for (size_t j = 0; j < s->myActionList.size(); ++j) {
            const ActionPerformOnMe& e = s->myActionList[j];
            const std::string entry = "myActionList/" + str(j) + "/";
            read(o, entry + "unCooked", e.UpgradeString, e.unCooked.size());
            if (s->timerType != TimerType::None) read(o, entry + "Cooked", e.UpgradeString, e.Cooked.size());
            if (s->timerType == TimerType::Burn) read(o, entry + "overCooked", e.UpgradeString, e.overCooked.size());
        }
        // A cook timer's hand-over dresses the item by the receiving station's own key.
        if (s->willPerformActionOn != PerformingAction::OnItemAfterTimer) continue;
        const int n = s->indexOfActionToSelect;
        for (const auto& ref : s->actionPerfomOn) {
            const TappingObject* t = ref.get();
            if (t && t->startType == StartType::OnOther && n >= 0 && static_cast<size_t>(n) < t->myActionList.size())
                read(t->gameObject(), "myActionList/" + str(n) + "/unCooked", t->upgradeString,
                     t->myActionList[static_cast<size_t>(n)].unCooked.size());
        }
    }
    // The order bubbles show the ingredients of the orders the levels ask for.
    std::set<AllItems> shown;
    for (const auto& [type, level] : ordersAskedFor(k))
        if (const Order* recipe = k.orders->recipe(type)) shown.insert(recipe->myItems.begin(), recipe->myItems.end());
    const std::vector<Items>& items = k.orders->AllItemsInGame;
    for (size_t i = 0; i < items.size(); ++i)
        if (shown.count(items[i].myItem))
            read(*k.camera, "OrderHandler.AllItemsInGame/" + str(i) + "/UpgradingImages", items[i].itemPlayerPrefStringName,
                 items[i].UpgradingImages.size());
    return reads;
}

// The levels a selection scene's shop sells of each key: the longest coinsValue among its entries.
std::map<std::string, size_t> levelsSold(const Selection& sel) {
    std::map<std::string, size_t> sold;
    for (const ShopHandling* s : sel.scene->all<ShopHandling>()) {
        size_t& levels = sold[s->UpgradePlayerPref];
        levels = std::max(levels, s->coinsValue.size());
    }
    return sold;
}

void checkUpgradeLists(const Kitchen& k, const std::vector<UpgradeRead>& reads, const std::map<std::string, size_t>& sold,
                       Findings& f) {
    for (const UpgradeRead& r : reads) {
        auto it = sold.find(r.key);
        if (it != sold.end() && r.entries < it->second)
            f.add(k.file(), r.object->path(), "upgrade lists",
                  r.list + " has " + str(r.entries) + " entries for the " + str(it->second) + " levels the shop sells of \"" +
                      r.key + "\"");
    }
}

// A shop key the kitchen never reads takes the child's coins for nothing. A key
// the kitchen reads and no shop sells only leaves that look as it is; but one that
// another restaurant's shop sells changes this kitchen when bought there.
void checkShopKeys(const Restaurant& r, const std::vector<UpgradeRead>& reads,
                   const std::map<std::string, std::set<int>>& sellers, Findings& f) {
    constexpr const char* rule = "shop keys";
    const Kitchen& k = *r.kitchen;
    const auto readsKey = [&reads](const std::string& key) {
        return std::any_of(reads.begin(), reads.end(), [&key](const UpgradeRead& u) { return u.key == key; });
    };
    for (const ShopHandling* s : r.selection->scene->all<ShopHandling>())
        if (!readsKey(s->UpgradePlayerPref))
            f.add(r.selection->scene->file(), s->gameObject().path(), rule,
                  "sells \"" + s->UpgradePlayerPref + "\", which nothing in " + k.file() + " reads: buying it changes nothing");
    const std::map<std::string, size_t> own = levelsSold(*r.selection);
    std::set<std::string> reported;
    for (const UpgradeRead& u : reads) {
        // A key its own shop does not sell has only other restaurants among its sellers.
        auto it = sellers.find(u.key);
        if (own.count(u.key) || it == sellers.end() || !reported.insert(u.key).second) continue;
        f.add(k.file(), u.object->path(), rule,
              "reads \"" + u.key + "\", which restaurant " + str(*it->second.begin()) +
                  "'s shop sells and its own does not: buying it there changes this kitchen");
    }
}

// The shop writes its keys, and the kitchen reads its upgrades, by their authored
// text: a text the game keeps progress under (a restaurant unlock, a level) would
// let a purchase open or lock a restaurant or a level.
void checkGameKeys(const Kitchen& k, const std::vector<UpgradeRead>& reads, const Selection* sel, Findings& f) {
    constexpr const char* rule = "saved keys";
    const auto clash = [](const std::string& key) {
        return "\"" + key + "\" is a key the game keeps the child's progress under; an upgrade needs a key of its own";
    };
    std::set<std::string> reported;
    for (const UpgradeRead& u : reads)
        if (SavedKeys::isGameKey(u.key) && reported.insert(u.key).second) f.add(k.file(), u.object->path(), rule, clash(u.key));
    if (!sel) return;
    for (const ShopHandling* s : sel->scene->all<ShopHandling>())
        for (const std::string* key : {&s->UpgradePlayerPref, &s->ItemUnlockPref})
            if (SavedKeys::isGameKey(*key)) f.add(sel->scene->file(), s->gameObject().path(), rule, clash(*key));
}

// A station that a later level brings opens with the key of a level of its own
// restaurant, which holds 1 once the child has reached it.
void checkStationLocks(const Restaurant& r, Findings& f) {
    constexpr const char* rule = "station locks";
    const Kitchen& k = *r.kitchen;
    const int levels = static_cast<int>(k.levels.size());
    const std::string prefix = Restaurants::byNumber(r.number)->levelPrefix;
    for (const TappingObject* s : k.scene->all<TappingObject>()) {
        if (!s->initialLock) continue;
        const int n = levelNumberOf(s->unlockingString, prefix);
        if (n < 1 || n > levels)
            f.add(k.file(), s->gameObject().path(), rule,
                  "opens with \"" + s->unlockingString + "\", which is no level key of restaurant " + str(r.number) + " (" +
                      prefix + "1 to " + prefix + str(levels) + "): it would never arrive");
        else if (s->objectValueForUnlocking != 1)
            f.add(k.file(), s->gameObject().path(), rule,
                  "objectValueForUnlocking " + str(s->objectValueForUnlocking) +
                      " is not the 1 a reached level's key holds: it would never arrive, or always");
    }
}

// --- f, g: the tutorial ---------------------------------------------------------------

// The steps of each tutorial (NumberOfItems) are checked when the scene loads.
void checkTutorialLevels(const Kitchen& k, Findings& f) {
    const size_t levels = k.levels.size(), entries = k.guide->GameLevel.size();
    if (entries < levels)
        f.add(k.file(), k.where(), "tutorial levels",
              "TutorialManager.GameLevel has " + str(entries) + " entries for the " + str(levels) +
                  " levels of LevelHandling.ArrayOfAllLevels; level " + str(entries + 1) + " has none");
}

void checkStandingPoints(const Kitchen& k, Findings& f) {
    const std::vector<TutorialLevel>& levels = k.guide->GameLevel;
    auto tutorial = std::find_if(levels.begin(), levels.end(), [](const TutorialLevel& l) { return l.hasTutorial; });
    const size_t places = k.level->CharacterStandingPoints.size();
    if (tutorial != levels.end() && places < kTutorialPlaces)
        f.add(k.file(), k.where(), "standing points",
              "LevelHandling.CharacterStandingPoints has " + str(places) + " places; the tutorial of level " +
                  str(static_cast<size_t>(tutorial - levels.begin()) + 1) +
                  " keeps places 0 and 2 free for its one customer in place 1, so it needs at least " +
                  str(kTutorialPlaces));
}

// --- h: the build list ------------------------------------------------------------------

void checkBuildList(const engine::Engine& e, Findings& f) {
    constexpr const char* rule = "build list";
    const auto need = [&](int number, const std::string& what) {
        if (!e.scene(number)) f.add("build.json", "scene " + str(number), rule, "missing: " + what);
    };
    need(Scenes::MainMenu, "the main menu, where the game starts");
    need(Scenes::RestaurantChoice, "the restaurant choice, where Play leads");
    if (!e.scene(Scenes::LoadingScene))
        f.add("build.json", std::string("\"") + Scenes::LoadingScene + "\"", rule,
              "missing: every scene change goes through it");
    for (const Restaurants::Row& row : Restaurants::all()) {
        const int r = row.number, selection = row.levelSelection, kitchen = row.gameplay;
        if (e.scene(selection))
            need(kitchen, "the kitchen of restaurant " + str(r) + ", which its level selection (scene " + str(selection) +
                              ") starts");
        else if (e.scene(kitchen))
            need(selection, "the level selection of restaurant " + str(r) + ", the way into its kitchen (scene " +
                                str(kitchen) + ")");
    }
}

// --- i: the level tables ------------------------------------------------------------------

// A restaurant's kitchen plays its restaurant's table; each bad row is a line of its own.
void readLevelTable(const std::string& assetsDir, Kitchen& k, Findings& f) {
    const std::string file = LevelTable::fileOf(*k.scene->entry);
    if (file.empty()) return;
    LevelTable table = LevelTable::read(assetsDir + "/" + file, file);
    for (const LevelTable::Fault& fault : table.faults)
        f.add(file, fault.row ? "row " + str(fault.row) : "/", "level table", fault.what);
    k.levels = std::move(table.levels);
    k.levelsRead = table.faults.empty();
}

void checkAcrossScenes(const std::string& assetsDir, const std::map<int, LoadedScene>& scenes, Findings& f) {
    std::vector<Restaurant> restaurants;
    for (const Restaurants::Row& row : Restaurants::all()) {
        Restaurant r{row.number, std::nullopt, std::nullopt};
        if (auto it = scenes.find(row.levelSelection); it != scenes.end()) r.selection = selectionOf(it->second);
        if (auto it = scenes.find(row.gameplay); it != scenes.end()) r.kitchen = kitchenOf(it->second);
        if (r.kitchen) readLevelTable(assetsDir, *r.kitchen, f);
        restaurants.push_back(std::move(r));
    }
    std::map<std::string, std::set<int>> sellers;  // shop key: the restaurants whose shop sells it
    for (const Restaurant& r : restaurants)
        if (r.selection)
            for (const auto& [key, levels] : levelsSold(*r.selection)) sellers[key].insert(r.number);

    for (const Restaurant& r : restaurants) {
        const Kitchen* levels = r.kitchen && r.kitchen->levelsRead ? &*r.kitchen : nullptr;
        if (r.selection) checkLevelButtons(r.number, *r.selection, levels, f);
        if (r.selection) checkLevelLayout(r.number, *r.selection, levels, f);
        if (!r.kitchen) continue;
        const Kitchen& k = *r.kitchen;
        checkRecipes(k, f);
        checkItemOrder(k, f);
        if (levels) checkTutorialLevels(k, f);
        checkStandingPoints(k, f);
        checkStationLocks(r, f);
        const std::vector<UpgradeRead> reads = upgradeReads(k);
        checkGameKeys(k, reads, r.selection ? &*r.selection : nullptr, f);
        if (!r.selection) continue;
        checkUpgradeLists(k, reads, levelsSold(*r.selection), f);
        checkShopKeys(r, reads, sellers, f);
    }
}

}  // namespace

int SceneValidator::validate(const std::vector<std::string>& files, std::ostream& out) {
    engine::MemorySavedValues saved;
    engine::LocalAdverts adverts;
    engine::HeadlessDevice device;
    struct NoAnalytics : engine::Analytics {
        void send(const std::string&, const std::string&, const std::string&) override {}
    } analytics;

    std::unique_ptr<engine::Engine> e;
    try {
        e = std::make_unique<engine::Engine>(assetsDir_, engine::Services{&saved, &adverts, &analytics, &device});
    } catch (const engine::SceneError& err) {
        out << err.what() << "\n";
        return 1;
    }
    std::vector<std::string> targets = files;
    if (targets.empty()) {
        for (const auto& s : e->buildList()) targets.push_back(s.file);
        if (fs::is_directory(assetsDir_ + "/templates"))
            for (const auto& f : fs::recursive_directory_iterator(assetsDir_ + "/templates"))
                if (f.path().extension() == ".json")
                    targets.push_back(fs::relative(f.path(), assetsDir_).generic_string());
    }
    int bad = 0;
    std::map<int, LoadedScene> scenes;  // the build-list scenes that loaded, by number
    engine::SceneLoader loader(assetsDir_);
    for (const auto& given : targets) {
        // Files may be named relative to assets/ or as paths of their own.
        std::string file = given;
        if (!fs::exists(assetsDir_ + "/" + file) && fs::exists(given)) file = fs::absolute(given).string();
        try {
            // A build-list scene keeps its name and number however it was named on the command line.
            const engine::Engine::SceneEntry* entry = nullptr;
            std::error_code ec;
            for (const auto& s : e->buildList())
                if (fs::equivalent(fs::path(file).is_absolute() ? fs::path(file) : fs::path(assetsDir_) / file,
                                   fs::path(assetsDir_) / s.file, ec))
                    entry = &s;
            bool isTemplate = file.find("templates/") != std::string::npos && !entry;
            if (isTemplate) {
                loader.templateRoot(file);
            } else {
                auto roots = loader.loadScene(file, entry ? entry->name : "", entry ? entry->number : -1);
                if (entry) scenes[entry->number] = LoadedScene{entry, std::move(roots)};
            }
            out << "ok " << given << "\n";
        } catch (const engine::SceneError& err) {
            ++bad;
            out << err.what() << "\n";
        }
    }
    Findings findings(out);
    checkAcrossScenes(assetsDir_, scenes, findings);
    if (files.empty()) checkBuildList(*e, findings);
    return bad + findings.count();
}

}  // namespace tapkitchen
