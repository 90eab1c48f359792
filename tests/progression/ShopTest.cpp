// Shop entries as the player meets them: locked ones start over, unlocked ones
// show their level and sell the next one for exactly its price.
#include "progression/ShopHandling.h"

#include <string>
#include <vector>

#include "SelectionScene.h"
#include "platform/Image.h"

namespace tapkitchen {
namespace {

const engine::Color kWhite{1, 1, 1, 1};

class ShopTest : public SelectionScene {
protected:
    // The oven opens with level 2 of the restaurant.
    void openShopWithTheOven() {
        // Must be saved before the shop opens: an entry that starts locked resets its level and
        // sells nothing.
        saved.write("Mode2", 1);
        load();
        openShop();
    }
    // The entries start on their first frame in the open shop.
    void openShop() {
        press("OpenShop");
        frames(1);
    }
    engine::Image& image(const std::string& path) { return *object(path).getComponent<engine::Image>(); }
    // Counts Star0 to Star3 by picture name, adding 1 for each match. The filled stars are one
    // more than the saved level, so level 0 gives 1 and level 3 gives 4.
    int starsFilled() {
        int filled = 0;
        for (int i = 0; i < 4; ++i) filled += image("Shop/Oven/Star" + std::to_string(i)).picture.name == "emoji:2B50";
        return filled;
    }
};

// The two cases sit on either side of the price of 50: equal is enough, one less is not.
struct PurchaseCase {
    const char* name;
    int32_t coins;
    bool bought;
};
void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }

class PurchaseTest : public ShopTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseTest, BuysTheNextLevelOnlyForItsFullPrice) {
    saved.write("Coins", GetParam().coins);
    openShopWithTheOven();
    ASSERT_EQ(starsFilled(), 1);
    press("Shop/Oven");
    ASSERT_TRUE(shown("Purchase"));
    EXPECT_EQ(text("Purchase/Price"), "50");
    // Forgets the sounds of opening the shop and the entry, leaving only what Buy plays.
    engine::Journal::clear();
    press("Purchase/Buy");
    const bool bought = GetParam().bought;
    // A purchase takes 50 - 50 = 0; a refusal must leave all 49 coins.
    EXPECT_EQ(saved.read("Coins"), bought ? 0 : GetParam().coins);
    EXPECT_EQ(text("TotalCoins"), bought ? "0" : std::to_string(GetParam().coins));
    EXPECT_EQ(saved.read("Oven"), bought ? 1 : 0);
    // A refusal opens NotEnough and leaves the purchase popup open too, so the player can return
    // to it.
    EXPECT_EQ(shown("Purchase"), !bought);
    EXPECT_EQ(shown("NotEnough"), !bought);
    EXPECT_EQ(starsFilled(), bought ? 2 : 1);
    EXPECT_EQ(image("Shop/Oven").picture.name, bought ? "emoji:1F958" : "emoji:1F373");
    EXPECT_EQ(clipsHeard(), bought ? std::vector<std::string>{"upgrade"} : std::vector<std::string>{"click"});
}

INSTANTIATE_TEST_SUITE_P(Coins, PurchaseTest,
                         ::testing::Values(PurchaseCase{"EqualToThePrice", 50, true},
                                           PurchaseCase{"OneBelowThePrice", 49, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, AtTheLastLevelAPressOffersNothing) {
    saved.write("Coins", 1000);
    openShopWithTheOven();
    // The entry is pressed again in each round because a purchase closes the popup. Three rounds
    // take the oven from level 0 to 3, which is the last.
    for (int i = 0; i < 3; ++i) {
        press("Shop/Oven");
        press("Purchase/Buy");
    }
    EXPECT_EQ(saved.read("Oven"), 3);
    // The prices rise with the level: 50 + 120 + 300 = 470, leaving 530.
    EXPECT_EQ(saved.read("Coins"), 1000 - 50 - 120 - 300);
    EXPECT_EQ(starsFilled(), 4);
    engine::Journal::clear();
    press("Shop/Oven");
    EXPECT_FALSE(shown("Purchase"));
    EXPECT_TRUE(clipsHeard().empty());
}

// Mode2 is not saved here, so the oven is locked and its start sets both the level and the ready
// flag back to 0.
TEST_F(ShopTest, ALockedEntryStartsOverAndSellsNothing) {
    saved.write("Oven", 2);
    saved.write("OvenReady", 1);
    load();
    openShop();
    EXPECT_EQ(saved.read("Oven"), 0);
    EXPECT_EQ(saved.read("OvenReady"), 0);
    press("Shop/Oven");
    EXPECT_FALSE(shown("Purchase"));
    press("Shop/Close");
    EXPECT_EQ(saved.read("OvenReady"), 0) << "a locked entry writes nothing when the shop closes";
}

TEST_F(ShopTest, AnEntryNeverLockedShowsItsLevelObjectInWhiteAndMarksItselfAvailableOnEveryClose) {
    // No level key is needed for this entry. It has one object per level, and saved level 1 must
    // show Level1 and hide Level0.
    saved.write("Fryer", 1);
    load();
    openShop();
    EXPECT_EQ(saved.read("None"), 1) << "no availability key named: the shared \"None\"";
    EXPECT_FALSE(object("Shop/Fryer/Level0").activeSelf());
    EXPECT_TRUE(object("Shop/Fryer/Level1").activeSelf());
    EXPECT_EQ(image("Shop/Fryer/Level1").color, kWhite);
    // Set back by hand, so that the 1 read at the end can only come from closing the shop and not
    // from the entry's start.
    saved.write("None", 0);
    press("Shop/Close");
    EXPECT_EQ(saved.read("None"), 1);
}

}  // namespace
}  // namespace tapkitchen
