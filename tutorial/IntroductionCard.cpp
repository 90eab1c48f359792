/*
 * Works out at level start which ingredients and stations are new, and opens a card for them that
 * holds the game until it is closed. start passes over the first level and guided ones, whatIsNew
 * compares this level's orders and locks with what came before, and show fills the picture slots
 * and places the markers. show raises ForUI, which also keeps the hint hand away, and Close lowers
 * it once the card has been up for closableAfter.
 */
#include "tutorial/IntroductionCard.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/Restaurants.h"
#include "core/Saved.h"
#include "core/SavedKeys.h"
#include "core/SelectedRestaurant.h"
#include "core/SoundManager.h"
#include "level/LevelHandling.h"
#include "level/OrderHandler.h"
#include "level/SceneControllers.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Tweens.h"
#include "tutorial/TutorialManager.h"

namespace tapkitchen {

namespace {

template <class T>
bool contains(const std::vector<T>& list, const T& x) {
    return std::find(list.begin(), list.end(), x) != list.end();
}

// The ingredient keys of a level's orders, in the order its customers ask for them.
std::vector<std::string> keysOf(const Levels& level, const OrderHandler& orders) {
    // The keys come out without repeats: an ingredient ordered by three customers is listed once,
    // at its first place. Order types without a recipe add nothing.
    std::vector<std::string> keys;
    for (const CustomerInLevel& c : level.myCustomers)
        for (OrderTpye type : {c.FirstType, c.SecondType})
            if (const Order* recipe = orders.recipe(type))
                for (AllItems item : recipe->myItems)
                    for (const Items& ingredient : orders.AllItemsInGame)
                        if (ingredient.myItem == item && !contains(keys, ingredient.itemPlayerPrefStringName))
                            keys.push_back(ingredient.itemPlayerPrefStringName);
    return keys;
}

// A station the child starts food at (not one that only receives it) whose item lands as `key`.
bool startsWith(const TappingObject& s, const std::string& key) {
    if (s.startType == StartType::OnOther) return false;
    for (const auto& ref : s.actionPerfomOn) {
        const TappingObject* target = ref.get();
        // The sending station's own index picks the entry in the target's action list, so one
        // target can land different items for different stations. Empty references and indexes
        // outside the list, such as 3 in a list of 3, count as no match.
        const int i = s.indexOfActionToSelect;
        if (target && i >= 0 && i < static_cast<int>(target->myActionList.size()) &&
            target->myActionList[static_cast<size_t>(i)].UpgradeString == key)
            return true;
    }
    return false;
}

}  // namespace

void IntroductionCard::reflect(engine::FieldVisitor& v) {
    TK_FIELD(v, shade);
    TK_FIELD(v, panel);
    TK_FIELD(v, pictures);
    TK_FIELD(v, markers);
    TK_FIELD(v, voice);
    TK_FIELD(v, popTime);
    TK_FIELD(v, closableAfter);
    TK_FIELD(v, showing);
    TK_FIELD(v, shownAt);
}

void IntroductionCard::start() {
    // The first level brings the whole kitchen, and a guided level has the guide.
    if (GameManager::Instance()->SelectedLevel <= 0) return;
    // runs() is asked rather than GameManager's Tutorial flag, so the answer does not hang on
    // whether the guide's start has already set that flag.
    if (const auto* guide = engine::Camera::main()->gameObject().getComponent<TutorialManager>(); guide && guide->runs())
        return;
    const News news = whatIsNew();
    if (!news.keys.empty() || !news.stations.empty()) show(news);
}

IntroductionCard::News IntroductionCard::whatIsNew() const {
    News news;
    const LevelHandling* level = SceneControllers::levelHandling();
    const OrderHandler* orders = SceneControllers::orderHandler();
    if (!level || !orders) return news;
    const auto& table = level->ArrayOfAllLevels;
    const auto here = static_cast<size_t>(GameManager::Instance()->SelectedLevel);
    // A level beyond the table gives empty news, and start then shows no card.
    if (here >= table.size()) return news;
    std::vector<std::string> earlier;
    for (size_t i = 0; i < here; ++i)
        for (std::string& k : keysOf(table[i], *orders)) earlier.push_back(std::move(k));
    for (std::string& k : keysOf(table[here], *orders))
        if (!contains(earlier, k)) news.keys.push_back(std::move(k));

    // Arrived: the lock opens with this level's own key.
    const int restaurant = SelectedRestaurant::selectedTable();
    // The key takes the level index plus one: SelectedLevel 3 asks for the key of number 4.
    const std::string arrives =
        Restaurants::byNumber(restaurant) ? SavedKeys::levelKey(restaurant, static_cast<int>(here) + 1) : "";
    for (TappingObject* s : engine::Engine::get().findComponents<TappingObject>()) {
        if (!s->AllowedForWork) continue;
        const bool arrived = s->initialLock && !arrives.empty() && s->unlockingString == arrives;
        const bool startsNew = std::any_of(news.keys.begin(), news.keys.end(),
                                           [&](const std::string& k) { return startsWith(*s, k); });
        // A station that has just arrived and also starts new food is added once, as both tests
        // share this push.
        if (arrived || startsNew) news.stations.push_back(s);
    }
    // Where the new food starts comes first, then what else arrived (its plates, its glasses).
    std::stable_partition(news.stations.begin(), news.stations.end(), [&](const TappingObject* s) {
        return std::any_of(news.keys.begin(), news.keys.end(), [&](const std::string& k) { return startsWith(*s, k); });
    });
    return news;
}

void IntroductionCard::show(const News& news) {
    const OrderHandler& orders = *SceneControllers::orderHandler();
    for (size_t i = 0; i < pictures.size(); ++i) {
        engine::Image* slot = pictures[i].get();
        if (!slot) continue;
        const Items* ingredient = nullptr;
        // Keys past the last slot get no picture: with three keys and two slots the third is left
        // out. When several entries share the key, the last one with pictures is used, and a slot
        // without a match is hidden.
        if (i < news.keys.size())
            for (const Items& it : orders.AllItemsInGame)
                if (it.itemPlayerPrefStringName == news.keys[i] && !it.UpgradingImages.empty()) ingredient = &it;
        slot->gameObject().setActive(ingredient != nullptr);
        if (ingredient)
            slot->picture = ingredient->UpgradingImages[Saved::level(ingredient->itemPlayerPrefStringName,
                                                                     ingredient->UpgradingImages.size())];
    }
    for (size_t i = 0; i < markers.size(); ++i) {
        engine::GameObject* marker = markers[i].get();
        if (!marker) continue;
        marker->setActive(i < news.stations.size());
        if (i < news.stations.size()) marker->setPosition(news.stations[i]->gameObject().position());
    }
    GameManager::Instance()->ForUI = true;  // the clock and the customers wait for the tap
    showing = true;
    shownAt = static_cast<float>(engine::Time::time());
    if (engine::GameObject* s = shade.get()) s->setActive(true);
    if (engine::GameObject* p = panel.get()) {
        // The full size must be read before the scale is zeroed, since it is the size the tween
        // grows back to.
        const engine::Vec3 size = p->localScale;
        p->localScale = {0, 0, size.z};
        p->setActive(true);
        engine::Tweens::scale(*p, size, popTime);
    }
    SoundManager::PlayEffectOnCurrent(voice);
}

void IntroductionCard::Close() {
    // With closableAfter at 0.6, a card shown at 10.0 ignores a tap at 10.4 and closes on one at
    // 10.7. A call while no card is showing also returns here, so it cannot clear a ForUI that
    // something else has set.
    if (!showing || engine::Time::time() - shownAt < closableAfter) return;
    showing = false;
    for (const engine::ObjectRef& o : {shade, panel})
        if (engine::GameObject* g = o.get()) g->setActive(false);
    for (const engine::ObjectRef& m : markers)
        if (engine::GameObject* g = m.get()) g->setActive(false);
    SoundManager::ButtonSoundOnCurrent();
    GameManager::Instance()->ForUI = false;
}

}  // namespace tapkitchen
