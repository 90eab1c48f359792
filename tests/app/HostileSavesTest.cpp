// Saved games that hold what the game never writes (an older build, an edited or
// damaged file): each is planted in a real SQLite store, the shipped BreakFast
// screens are played on it, and the test checks what the child sees.
#include <gtest/gtest.h>

#include <sqlite3.h>  // to plant values the game's own writes cannot make

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>

#include "app/Autoplayer.h"
#include "core/GameManager.h"
#include "core/SelectedRestaurant.h"
#include "doubles/FakeAdverts.h"
#include "doubles/FakeAnalytics.h"
#include "doubles/FakeDevice.h"
#include "level/Customer.h"
#include "level/LevelHandling.h"
#include "level/SceneControllers.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/SpriteRenderer.h"
#include "platform/SqliteSavedValues.h"
#include "platform/Time.h"
#include "support/Press.h"
#include "support/TempDir.h"

namespace tapkitchen {
namespace {

namespace fs = std::filesystem;

// The simulated length of a frame: 50 frames make one second, so the 30 frames that settle the
// selection screen are 0.6 seconds.
constexpr float kDt = 0.02f;
constexpr const char* kTotalCoins = "Canvas/Coins/TotalCoins";
constexpr const char* kKitchenCoins = "Canvas/Hud/CoinsPanel/CoinsText";

// One saved game and the engine that plays it, with fakes for adverts, analytics and device. The
// constructor prepares the store but loads no scene, so a case calls selection or kitchen first
// and only then presses, reads labels or looks at saved values.
class StoredGame {
public:
    // The saved game of a child who has played before, with `planted` (SQL rows)
    // put in by something other than the game, opened as the game opens it.
    StoredGame(const fs::path& dir, const std::string& planted) {
        {
            // This first opening lets the store create its own file and table. Its message is
            // dropped, since nothing odd is stored yet, and the block closes the store before
            // SQLite opens the file directly.
            std::string ignored;
            auto store = engine::SqliteSavedValues::open(dir.string(), ignored);
            // These values put the child past the first-run steps. A planted row for the same key
            // replaces the 1 written here, as ('Level1', -1) does.
            for (const char* key : {"IsFirstTime", "Music", "Volume", "Vibration", "Level1", "Level1First",
                                    "Level1Second", "Tutorial0"})
                store->write(key, 1);
        }
        sqlite3* db = nullptr;
        sqlite3_open((dir / "saves.db").c_str(), &db);
        // The planted text follows VALUES as it stands, so it may hold several rows, such as
        // "('Toaster', 7), ('Coins', 1000)". Raw SQL can hold text and numbers beyond 32 bits,
        // which the store's own write cannot make.
        const std::string sql = "INSERT OR REPLACE INTO saved_values VALUES " + planted;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
        // The opening under test. It comes after the direct connection is closed, so the store
        // meets the planted values as a starting game would, and what it says about them is kept
        // in message.
        store_ = engine::SqliteSavedValues::open(dir.string(), message);
        world_ = std::make_unique<engine::Engine>(TK_ASSETS_DIR,
                                                  engine::Services{store_.get(), &adverts_, &analytics_, &device_});
        // Chosen by hand, because the cases load their scenes directly and never press through the
        // restaurant choice.
        SelectedRestaurant::selectedTable() = 1;
    }

    // BreakFast's level selection, settled.
    void selection() {
        world_->loadSceneNow(*world_->scene(2));
        frames(30);
    }
    void openShop() {
        press("Canvas/OpenShop");
        frames(1);
    }
    // BreakFast's first level, until its first customer waits at the counter.
    void kitchen() {
        // Level 1 is index 0, and it is set before the load so that the kitchen starts on it.
        GameManager::Instance()->SelectedLevel = 0;
        world_->loadSceneNow(*world_->scene(3));
        player_ = std::make_unique<Autoplayer>(*world_, kDt);
        playUntil([&] { return firstCustomer() && firstCustomer()->hasTime; });
    }
    // Steps the autoplayer until the condition holds. The limit of 120 on the unscaled clock turns
    // a condition that never comes into a failure and not an endless loop.
    void playUntil(const std::function<bool()>& done) {
        const double until = engine::Time::unscaledTime() + 120;
        while (!done() && engine::Time::unscaledTime() < until) player_->step();
        ASSERT_TRUE(done()) << "never came";
    }
    // Null until the level exists and has a customer, so kitchen's condition asks for it anew at
    // each step.
    Customer* firstCustomer() {
        LevelHandling* level = SceneControllers::levelHandling();
        return level && !level->customers.empty() ? level->customers.front().get() : nullptr;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world_->frame(kDt);
    }
    void press(const std::string& path) { pressObject(*world_, path, kDt); }
    // Throws with the path, so that a renamed scene object fails the test by name and not through
    // a null pointer.
    engine::GameObject& object(const std::string& path) {
        engine::GameObject* found = world_->find(path);
        if (!found) throw std::runtime_error("no object " + path);
        return *found;
    }
    // Takes the parents into account: an active object under a hidden panel counts as not shown.
    bool shown(const std::string& path) { return object(path).activeInHierarchy(); }
    bool pressable(const std::string& path) { return object(path).getComponent<engine::Button>()->enabled(); }
    std::string text(const std::string& path) { return object(path).getComponent<engine::Label>()->text; }
    // Looks at Star0 to Star3 and adds 1 for each that wears the filled picture. A toaster at its
    // last level gives 4, the first bread gives 1.
    int starsOf(const std::string& entry) {
        int filled = 0;
        for (int i = 0; i < 4; ++i)
            filled += object(entry + "/Star" + std::to_string(i)).getComponent<engine::Image>()->picture.name == "emoji:2B50";
        return filled;
    }
    // The one level look of a shop entry that shows.
    int lookOf(const std::string& entry) {
        // Stays -1 when no look shows and becomes -2 when more than one does. With looks 1 and 3
        // both shown it goes from -1 to 1 to -2, so a comparison with a real level fails in either
        // case.
        int look = -1;
        for (int i = 0; i < 4; ++i)
            if (shown(entry + "/Level" + std::to_string(i))) look = look == -1 ? i : -2;
        return look;
    }
    // The picture of the first customer's bread in its order bubble.
    std::string breadInTheBubble() {
        return firstCustomer()->FirstOrderList.at(0)->getComponentsInChildren<engine::SpriteRenderer>(true).at(0)->picture.name;
    }
    int32_t saved(const std::string& key) { return store_->read(key); }

    std::string message;  // what the store said when the game opened it

private:
    std::unique_ptr<engine::SavedValues> store_;
    doubles::FakeAdverts adverts_;
    doubles::FakeAnalytics analytics_;
    doubles::FakeDevice device_;
    std::unique_ptr<engine::Engine> world_;  // after the services it uses, so it goes first
    // Built on *world_, so it is declared after it and destroyed before it.
    std::unique_ptr<Autoplayer> player_;
};

// The text in sees is only printed and recorded; the checks themselves are in play.
struct Hostile {
    const char* name;
    const char* planted;  // rows of (key, value)
    const char* sees;     // what the child sees
    std::function<void(StoredGame&)> play;
};
void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

// Level 1 plays whatever its key holds; level 2 still waits for its own.
void levelOneOpens(StoredGame& game) {
    game.selection();
    EXPECT_TRUE(game.pressable("Canvas/Levels/Page1/Level1"));
    EXPECT_FALSE(game.shown("Canvas/Levels/Page1/Level1/Lock"));
    // Guards against a reading that opens everything: an odd value under level 1's key must leave
    // level 2 closed.
    EXPECT_FALSE(game.pressable("Canvas/Levels/Page1/Level2"));
    game.press("Canvas/Levels/Page1/Level1");
    EXPECT_TRUE(game.shown("Canvas/LevelStart"));
    EXPECT_EQ(game.text("Canvas/LevelStart/Name"), "Level 1");
}

const Hostile kHostile[] = {
    {"CoinsAtTheTop", "('Coins', 2147483647)", "2147483647 coins, still 2147483647 once a customer has paid",
     [](StoredGame& game) {
         game.kitchen();
         EXPECT_EQ(game.text(kKitchenCoins), "2147483647");
         game.playUntil([] { return SceneControllers::levelHandling()->CustomerServed >= 1; });
         // Shows that the customer really paid. Without it, an unchanged total could simply mean
         // that nothing was earned.
         EXPECT_GT(SceneControllers::levelHandling()->coinsInLevel, 0);
         EXPECT_EQ(game.text(kKitchenCoins), "2147483647");
         EXPECT_EQ(game.saved("Coins"), INT32_MAX);
     }},
    {"CoinsBeyond32Bits", "('Coins', 9999999999)", "2147483647 coins, and one message naming the stored value",
     [](StoredGame& game) {
         game.selection();
         EXPECT_EQ(game.text(kTotalCoins), "2147483647");
         EXPECT_NE(game.message.find("\"Coins\" 9999999999 as 2147483647"), std::string::npos) << game.message;
     }},
    {"CoinsBelowZero", "('Coins', -50)", "0 coins; the 10-coin toaster is refused; an advert brings 100",
     [](StoredGame& game) {
         // The planted -50 reads as 0, so the 10-coin toaster cannot be bought. The advert's 100
         // must then give 100 and not 50, which shows that the sum starts from the bounded value.
         game.selection();
         EXPECT_EQ(game.text(kTotalCoins), "0");
         game.openShop();
         game.press("Canvas/Shop/Toaster");
         game.press("Canvas/Purchase/Buy");
         EXPECT_TRUE(game.shown("Canvas/NotEnough"));
         EXPECT_EQ(game.saved("Toaster"), 0);
         game.press("Canvas/NotEnough/WatchAd");
         game.press("Canvas/WatchAd/Show");
         game.frames(2);
         EXPECT_EQ(game.text(kTotalCoins), "100");
         EXPECT_EQ(game.saved("Coins"), 100);
     }},
    {"CoinsAsText", "('Coins', 'lots')", "0 coins, and one message naming the stored value",
     [](StoredGame& game) {
         game.selection();
         EXPECT_EQ(game.text(kTotalCoins), "0");
         EXPECT_NE(game.message.find("\"Coins\" text as 0"), std::string::npos) << game.message;
     }},
    {"LevelOneKeyHuge", "('Level1', 1000000000)", "level 1 open; pressed, it offers to start", levelOneOpens},
    {"LevelOneKeyMinusOne", "('Level1', -1)", "level 1 open; pressed, it offers to start", levelOneOpens},
    {"LevelOneKeyText", "('Level1', 'open')", "level 1 open; pressed, it offers to start", levelOneOpens},
    {"ToasterAboveItsLastLevel", "('Toaster', 7), ('Coins', 1000)",
     "the shop shows the last toaster with four stars and sells no more; the kitchen has the last toaster",
     [](StoredGame& game) {
         // Level 7 is shown as the last one, 3, with its four stars. The 1000 planted coins rule
         // out lack of money as the reason why no purchase is offered.
         game.selection();
         game.openShop();
         EXPECT_EQ(game.lookOf("Canvas/Shop/Toaster"), 3);
         EXPECT_EQ(game.starsOf("Canvas/Shop/Toaster"), 4);
         game.press("Canvas/Shop/Toaster");
         EXPECT_FALSE(game.shown("Canvas/Purchase"));
         game.kitchen();
         EXPECT_TRUE(game.shown("Kitchen/Toaster1/Look3"));
         EXPECT_FALSE(game.shown("Kitchen/Toaster1/Look1") || game.shown("Kitchen/Toaster1/Look2"));
         EXPECT_EQ(game.saved("Toaster"), 7) << "nothing the child did changed it";
     }},
    {"BreadBelowZero", "('Bread', -3), ('Coins', 1000)",
     "the shop shows the first bread with one star and sells the next for its price; bought, the bread is at level 1",
     [](StoredGame& game) {
         // The planted -3 reads as level 0, so buying stores 1 and not -2.
         game.selection();
         game.openShop();
         EXPECT_EQ(game.lookOf("Canvas/Shop/Bread"), 0);
         EXPECT_EQ(game.starsOf("Canvas/Shop/Bread"), 1);
         game.press("Canvas/Shop/Bread");
         EXPECT_TRUE(game.shown("Canvas/Purchase"));
         // The price is read from the popup before buying, so the check of the coins holds when
         // the price table changes.
         const int price = std::stoi(game.text("Canvas/Purchase/Price"));
         game.press("Canvas/Purchase/Buy");
         EXPECT_EQ(game.saved("Bread"), 1) << "bought: the level after the one it read as";
         EXPECT_EQ(game.saved("Coins"), 1000 - price);
         EXPECT_EQ(game.lookOf("Canvas/Shop/Bread"), 1);
     }},
    {"BreadBeyond32Bits", "('Bread', 99999999999)", "the last bread in the shop and in the order bubble",
     [](StoredGame& game) {
         // The value is far past 32 bits, yet it must end at look 3, the last bread, in the shop
         // and also in the kitchen, which is loaded separately.
         game.selection();
         game.openShop();
         EXPECT_EQ(game.lookOf("Canvas/Shop/Bread"), 3);
         EXPECT_EQ(game.starsOf("Canvas/Shop/Bread"), 4);
         game.kitchen();
         EXPECT_EQ(game.breadInTheBubble(), "emoji:1F96F");
     }},
};

using HostileSaves = ::testing::TestWithParam<Hostile>;

// The folder is declared before the game, so the game and its open store are destroyed first.
TEST_P(HostileSaves, TheChildPlaysOnWithABoundedValue) {
    const Hostile& h = GetParam();
    const TempDir root("hostile-saves");
    StoredGame game(root.path(), h.planted);
    h.play(game);
    RecordProperty("sees", h.sees);
    std::cout << h.planted << ": " << h.sees << "\n";
}

// The case names become part of the test names, so each must be unique and plain.
INSTANTIATE_TEST_SUITE_P(Stored, HostileSaves, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapkitchen
