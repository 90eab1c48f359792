/*
 * Carries one customer through a visit, driven by timers, tweens and a few flags.
 * onObjectGenerated stores the orders and starts a delayed walk to the counter; arrived opens the
 * bubble and sets hasTime, which lets update drain the patience bar. Deliveries enter through
 * completeMyOrder, which adds up coins in CoinsToDeliver until both slots count as delivered.
 * Every departure goes through characterDone, whose leaving flag makes it run once; it pays
 * through the level, walks the customer out and destroys it.
 */
#include "level/Customer.h"

#include "core/GameManager.h"
#include "core/Saved.h"
#include "core/SoundManager.h"
#include "level/CoinFlight.h"
#include "level/LevelHandling.h"
#include "level/OrderHandler.h"
#include "level/SceneControllers.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Tweens.h"

namespace tapkitchen {

namespace {
// Tints of the patience bar.
constexpr engine::Color kGreen{0, 1, 0, 1};
// The divisor is a float on purpose: 235 / 255.0f gives about 0.92, while whole-number division
// would give 0 and turn the tint red.
constexpr engine::Color kYellow{1, 235 / 255.0f, 4 / 255.0f, 1};
constexpr engine::Color kRed{1, 0, 0, 1};
}  // namespace

// Visits the run-time state as well as the template's parts, down to the private leaving flag.
void Customer::reflect(engine::FieldVisitor& v) {
    TK_FIELD(v, AllCharacters);
    TK_FIELD(v, MyOrderBox);
    TK_FIELD(v, FirstOrderList);
    TK_FIELD(v, SecondOrderList);
    TK_FIELD(v, FirstOrderPlate);
    TK_FIELD(v, SecondOrderPlate);
    TK_FIELD(v, FirstOrderTick);
    TK_FIELD(v, SecondOrderTick);
    TK_FIELD(v, TimerBar);
    TK_FIELD(v, Walking);
    TK_FIELD(v, HappyFace);
    TK_FIELD(v, SadFace);
    TK_FIELD(v, myPlaceX);
    TK_FIELD(v, standingIndex);
    TK_FIELD(v, FirstOrder);
    TK_FIELD(v, SecondOrder);
    TK_FIELD(v, FirstOrderDelivered);
    TK_FIELD(v, SecondOrderDelivered);
    TK_FIELD(v, hasTime);
    TK_FIELD(v, CanTakeOrder);
    TK_FIELD(v, CoinsToDeliver);
    TK_FIELD(v, leaving);
}

void Customer::onObjectGenerated(OrderTpye FOrder, OrderTpye Sorder, float place, int standingPoint) {
    AllCharacters.at(freeLook())->setActive(true);
    // Both slots start as delivered. Only showOrder clears a flag, on arrival and once a recipe is
    // found, so an empty or unknown order never keeps the customer waiting.
    FirstOrderDelivered = true;
    SecondOrderDelivered = true;
    myPlaceX = place;
    standingIndex = standingPoint;
    FirstOrder = FOrder;
    SecondOrder = Sorder;
    CoinsToDeliver = 0;
    startSequence(StartTheCustomer());
}

// Gathers the indexes whose look is not active on another customer of the level, then draws one.
// This customer is skipped in the comparison, and outside a level every look is free.
size_t Customer::freeLook() const {
    // A face already at the counter is not worn twice, while another is left.
    std::vector<size_t> free;
    const LevelHandling* level = SceneControllers::levelHandling();
    for (size_t i = 0; i < AllCharacters.size(); ++i) {
        bool worn = false;
        if (level)
            for (const engine::Ref<Customer>& other : level->customers)
                if (const Customer* c = other.get(); c && c != this && i < c->AllCharacters.size())
                    worn = worn || (c->AllCharacters[i] && c->AllCharacters[i]->activeSelf());
        if (!worn) free.push_back(i);
    }
    // With every look worn, all of them go back in the draw, so the list is empty only if
    // AllCharacters is, which validate reports.
    if (free.empty())
        for (size_t i = 0; i < AllCharacters.size(); ++i) free.push_back(i);
    return free.at(static_cast<size_t>(engine::Random::range(0, static_cast<int>(free.size()))));
}

engine::Task Customer::StartTheCustomer() {
    co_await engine::wait(0.5);
    MovingToPoint();
}

void Customer::MovingToPoint() {
    walk(true);
    // The callback holds a checked Ref instead of a bare this, because the customer may be gone
    // before the walk ends.
    engine::Ref<Customer> self{this};
    engine::Tweens::moveX(gameObject(), myPlaceX, 0)
        .setSpeed(5)
        .setEase(engine::Ease::Linear)
        .setOnComplete([self] {
            if (Customer* c = self.get()) c->arrived();
        });
}

void Customer::walk(bool walking) {
    if (engine::Animator* step = Walking.get()) step->setEnabled(walking);
}

void Customer::arrived() {
    walk(false);
    // The order's icons and the bubble are switched on before setSortingLayerOfShown runs, since
    // that call is meant for the sprites showing at that moment.
    setMyOrderInBar();
    TimerBar->color = kGreen;
    MyOrderBox->setActive(true);
    setSortingLayerOfShown("CharacterStanding");
    hasTime = true;
    CanTakeOrder = true;
}

void Customer::setMyOrderInBar() {
    showOrder(FirstOrder, FirstOrderDelivered, FirstOrderList, FirstOrderPlate);
    showOrder(SecondOrder, SecondOrderDelivered, SecondOrderList, SecondOrderPlate);
    // A lone order sits in the middle of the bubble rather than on its left half.
    // The plate, the icons and the tick of an order share one parent in the bubble.
    if (SecondOrder == OrderTpye::None && FirstOrderPlate)
        if (engine::GameObject* order = FirstOrderPlate->parent()) {
            engine::Vec3 at = order->localPosition;
            at.x = 0;
            order->localPosition = at;
        }
}

// Lights the icons of one order's recipe. Icons are found by position: icons[k] pictures
// AllItemsInGame[k], so both lists must keep the same order and the icon list must reach every
// ingredient used.
void Customer::showOrder(OrderTpye order, bool& delivered, const std::vector<engine::ObjectRef>& icons,
                         const engine::ObjectRef& plate) {
    if (order == OrderTpye::None) return;
    const OrderHandler* handler = SceneControllers::orderHandler();
    const Order* recipe = handler ? handler->recipe(order) : nullptr;
    if (!recipe) {
        // Nobody could ever make it: the customer does not wait for it.
        engine::Engine::get().reportError("Customer: OrderHandler has no recipe for " +
                                          std::string(*engine::EnumTraits<OrderTpye>::info().nameOf(static_cast<int>(order))));
        return;
    }
    if (recipe->hasPlate) plate->setActive(true);
    const std::vector<Items>& ingredients = handler->AllItemsInGame;
    for (AllItems item : recipe->myItems)
        for (size_t k = 0; k < ingredients.size(); ++k) {
            if (ingredients[k].myItem != item) continue;
            const std::vector<engine::Picture>& looks = ingredients[k].UpgradingImages;
            engine::GameObject* icon = icons[k].get();
            // An ingredient without upgrade pictures keeps the picture its icon already has. The
            // search includes inactive sprites because the icon is switched on only afterwards.
            if (!looks.empty())
                for (engine::SpriteRenderer* sprite : icon->getComponentsInChildren<engine::SpriteRenderer>(true))
                    sprite->picture = looks[Saved::level(ingredients[k].itemPlayerPrefStringName, looks.size())];
            icon->setActive(true);
        }
    // Reached only with a recipe in hand; from here the slot waits for a delivery.
    delivered = false;
}

void Customer::setSortingLayerOfShown(const std::string& layer) {
    for (engine::SpriteRenderer* sprite : gameObject().getComponentsInChildren<engine::SpriteRenderer>())
        sprite->sortingLayer = layer;
}

void Customer::update() {
    const GameManager& gm = *GameManager::Instance();
    // While the guide holds the clock the customer waits for the child to learn.
    const bool guideHolds = gm.Tutorial && !gm.Timer;
    if (!gm.ForUI && !guideHolds && hasTime) {
        engine::SpriteRenderer* bar = TimerBar.get();
        if (bar->size.y > 0) {
            // The bar loses 0.01 of height per second, so the yellow stretch from 0.756 to 0.504
            // lasts 0.252 / 0.01 = 25.2 seconds. Above 0.756 it keeps the green set in arrived.
            bar->size.y -= 0.01f * engine::Time::deltaTime();
            const float h = bar->size.y;
            if (h > 0.504f && h < 0.756f) bar->color = kYellow;
            else if (h < 0.504f) bar->color = kRed;
        } else {
            if (CoinsToDeliver == 0 && SadFace) SadFace->setActive(true);  // it waited for nothing
            // An empty slot counts as delivered.
            characterDone(FirstOrderDelivered || SecondOrderDelivered);
        }
    }
    // The level's clock has stopped, so a waiting customer leaves unserved and without paying. If
    // patience ran out in this same frame, characterDone has already cleared hasTime and this is
    // skipped.
    if (!gm.Timer && hasTime && !gm.Tutorial) {
        hasTime = false;
        characterDone(false);
    }
}

void Customer::completeMyOrder(OrderTpye order) {
    // Its item was still flying when the customer turned away: it is not paid for.
    if (leaving) return;
    // When both slots hold the same order, the first delivery fills the first slot and the next
    // one the second.
    if (order == FirstOrder && !FirstOrderDelivered)
        deliver(order, FirstOrderDelivered, FirstOrderList, FirstOrderPlate, FirstOrderTick);
    else if (order == SecondOrder && !SecondOrderDelivered)
        deliver(order, SecondOrderDelivered, SecondOrderList, SecondOrderPlate, SecondOrderTick);
    if (FirstOrderDelivered && SecondOrderDelivered) characterDone(true);
    else CanTakeOrder = true;
}

void Customer::deliver(OrderTpye order, bool& delivered, const std::vector<engine::ObjectRef>& icons,
                       const engine::ObjectRef& plate, const engine::ObjectRef& tick) {
    delivered = true;
    for (const engine::ObjectRef& icon : icons) icon->setActive(false);
    plate->setActive(false);
    tick->setActive(true);
    // Coins are only added up here: orders worth 10 and 15 make 25, paid in one go by
    // characterDone.
    CoinsToDeliver += GetCoinsOfOrder(order);
    if (LevelHandling* level = SceneControllers::levelHandling()) {
        ++level->OrderServed;
        level->checkForLevelCompletion();
    }
}

// The parts a customer shows and hides as it walks in, waits and leaves.
std::string Customer::validate() const {
    // freeLook draws from this list and would have nothing to pick.
    if (AllCharacters.empty()) return "AllCharacters needs at least one look";
    const std::pair<const char*, const engine::ObjectRef*> parts[] = {
        {"MyOrderBox", &MyOrderBox},         {"FirstOrderPlate", &FirstOrderPlate}, {"SecondOrderPlate", &SecondOrderPlate},
        {"FirstOrderTick", &FirstOrderTick}, {"SecondOrderTick", &SecondOrderTick}};
    // These parts are used without a null check while the customer is served, unlike Walking and
    // the two faces, which may be left out.
    for (const auto& [name, part] : parts)
        if (!*part) return std::string(name) + " needs an object";
    if (!TimerBar) return "TimerBar needs an object with a SpriteRenderer";
    return {};
}

int Customer::GetCoinsOfOrder(OrderTpye ot) const {
    const OrderHandler* handler = SceneControllers::orderHandler();
    const Order* recipe = handler ? handler->recipe(ot) : nullptr;
    return recipe ? recipe->CoinsOfOrder : 0;
}

void Customer::characterDone(bool served) {
    if (leaving) return;
    leaving = true;
    hasTime = false;
    MyOrderBox->setActive(false);
    setSortingLayerOfShown("Default");
    LevelHandling* level = SceneControllers::levelHandling();
    if (!level) return;  // outside a level there is nobody to pay and nowhere to go
    if (served) {
        if (engine::ParticleEffect* coins = level->coinsSystem[static_cast<size_t>(standingIndex)].get()) coins->play();
        SoundManager::PlayEffectOnCurrent(level->CoinCollectionSound);
        // The sequence is started on the level, not on the customer, who is destroyed at the end
        // of its walk.
        level->startSequence(level->AddCoinsInBar(CoinsToDeliver));
    }
    // Served with nothing (its patience ran out on a lone order) is no happy customer.
    if (served && CoinsToDeliver > 0) leaveHappy(*level);
    // Any entry point can serve as the exit, so the level needs at least one.
    const int exit = engine::Random::range(0, static_cast<int>(level->InstansiatingPoints.size()));
    const float x = level->InstansiatingPoints[static_cast<size_t>(exit)]->position().x;
    engine::Ref<Customer> self{this};
    engine::Tweens::moveX(gameObject(), x, 0)
        .setDelay(1)
        .setSpeed(10)
        .setEase(engine::Ease::Linear)
        .setOnStart([self] {
            if (Customer* c = self.get()) c->walk(true);
        })
        .setOnComplete([self] {
            // The level hears which place was held only once the customer has reached the exit,
            // and before the object is destroyed.
            Customer* c = self.get();
            if (!c) return;
            if (LevelHandling* l = SceneControllers::levelHandling()) l->CharacterReturning(c, c->standingIndex);
            engine::Engine::get().destroy(&c->gameObject(), 0.1);
        });
}

void Customer::leaveHappy(LevelHandling& level) {
    if (HappyFace) HappyFace->setActive(true);
    if (CoinFlight* flight = level.CoinsToCounter.get()) flight->fly(gameObject().position());
    // The level's own cheer greets the customer that wins it; the guide's hold is no end.
    const GameManager& gm = *GameManager::Instance();
    if (!gm.Timer && !gm.Tutorial) return;
    SoundManager* sound = SoundManager::instance().get();
    if (!sound) return;
    // The cheer's stars burst over the customer it cheers for.
    if (engine::ParticleEffect* stars = sound->PS.get()) {
        engine::GameObject& burst = stars->gameObject();
        // Only x follows the customer; the burst keeps its own height and depth. It is moved
        // before PlayCherUp is called.
        burst.setPosition({gameObject().position().x, burst.position().y, burst.position().z});
    }
    sound->PlayCherUp();
}

}  // namespace tapkitchen
