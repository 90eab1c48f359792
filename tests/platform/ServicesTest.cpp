/*
 * Checks the adverts, analytics and device services by calling them and then comparing what they
 * did with what they noted in the journal. Each service writes to a channel of its own, which the
 * tests read back without time stamps and compare as a whole, so order and number of calls count
 * too. Advert rewards are held back until pump is called, so those tests count callbacks before
 * and after each pump. Tests that go through several cases clear the journal at the start of each
 * one, or records of the case before would be compared as well.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "doubles/FakeAdverts.h"
#include "platform/DesktopDevice.h"
#include "platform/HeadlessDevice.h"
#include "platform/Journal.h"
#include "platform/JsonLinesAnalytics.h"
#include "platform/LocalAdverts.h"
#include "platform/World.h"

namespace engine {
namespace {

using nlohmann::json;

// Journal records without their time stamp, for comparing what was called.
std::vector<json> calls(const std::string& channel) {
    // A copy, so removing the time stamps below leaves the journal itself as it was.
    auto records = Journal::channel(channel);
    // The stamp differs from run to run and would break the comparison of whole records.
    for (auto& r : records) r.erase("t");
    return records;
}

std::string readFile(const std::filesystem::path& path) {
    // Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as an
    // empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ServicesTest : public ::testing::Test {
protected:
    // Made anew for each test. The analytics tests compare a whole channel without clearing it
    // first, so they need the journal to be empty when they start.
    engine::World world_;  // the journal the services note in is a run's
};

// One outcome spelled in the enums of both advert classes, so that the real service and the fake
// are held to the same counts. result is the word the journal has for it.
struct RewardedCase {
    LocalAdverts::Readiness::Rewarded outcome;
    doubles::FakeAdverts::Rewarded fakeOutcome;
    const char* result;
    int failuresAtOnce;
    int successesAfterPump;
};

const RewardedCase rewardedCases[] = {
    {LocalAdverts::Readiness::Rewarded::Success, doubles::FakeAdverts::Rewarded::Success, "success", 0, 1},
    {LocalAdverts::Readiness::Rewarded::Fail, doubles::FakeAdverts::Rewarded::Fail, "fail", 1, 0},
    {LocalAdverts::Readiness::Rewarded::Closed, doubles::FakeAdverts::Rewarded::Closed, "closed", 0, 0},
};

// A success never arrives inside the call, arrives on the next pump, and only once.
void checkRewarded(Adverts& ads, const RewardedCase& c) {
    int successes = 0, failures = 0;
    // The callbacks refer to local counters, so a success still waiting must be paid out by a pump
    // before this function returns.
    ads.showRewarded([&] { ++successes; }, [&] { ++failures; });
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(failures, c.failuresAtOnce);
    ads.pump();
    EXPECT_EQ(successes, c.successesAfterPump);
    // With nothing asked for in between, a second pump must find the reward already gone.
    ads.pump();
    EXPECT_EQ(successes, c.successesAfterPump);
    EXPECT_EQ(failures, c.failuresAtOnce);
}

TEST_F(ServicesTest, RewardedPaysOnNextPumpFailsAtOnceOrEndsWithNeither) {
    for (const auto& c : rewardedCases) {
        SCOPED_TRACE(c.result);
        Journal::clear();
        LocalAdverts ads({.rewarded = c.outcome});
        checkRewarded(ads, c);
        // Exactly one record although pump ran twice: the request is journaled with its outcome,
        // the payout is not. A closed advert calls neither callback, so this record is its only
        // trace.
        EXPECT_EQ(calls("ads"), (std::vector<json>{{{"call", "showRewarded"}, {"result", c.result}}}));

        // The fake goes through the same checks, which keeps tests that rely on it true to how
        // LocalAdverts times its callbacks.
        doubles::FakeAdverts fake;
        fake.rewarded = c.fakeOutcome;
        checkRewarded(fake, c);
    }
}

TEST_F(ServicesTest, RewardedAskedForFromARewardPaysNextFrame) {
    LocalAdverts ads;
    int successes = 0;
    // The inner request is made while pump is paying the outer reward. It must wait for the next
    // pump, so successes is 0 after the first and 1 after the second.
    ads.showRewarded([&] { ads.showRewarded([&] { ++successes; }, {}); }, {});
    ads.pump();
    EXPECT_EQ(successes, 0);
    ads.pump();
    EXPECT_EQ(successes, 1);
}

TEST_F(ServicesTest, BannerShowsOnlyWhenReadyAndEveryCallIsJournaled) {
    for (bool ready : {true, false}) {
        SCOPED_TRACE(ready);
        Journal::clear();
        LocalAdverts ads({.banner = ready, .interstitial = ready});
        // The consent flag takes the loop's value too, so both true and false are seen in the
        // journal.
        ads.initialize(ready);
        ads.showBanner();
        EXPECT_EQ(ads.bannerVisible(), ready);
        ads.showInterstitial();
        // An interstitial neither shows nor hides the banner.
        EXPECT_EQ(ads.bannerVisible(), ready);
        ads.hideBanner();
        EXPECT_FALSE(ads.bannerVisible());
        // The list is the same whether or not adverts were ready: a banner that could not be
        // shown, and the hiding of one that was not there, are noted all the same.
        EXPECT_EQ(calls("ads"), (std::vector<json>{{{"call", "initialize"}, {"personalised", ready}},
                                                   {{"call", "showBanner"}},
                                                   {{"call", "showInterstitial"}},
                                                   {{"call", "hideBanner"}}}));
    }
}

TEST_F(ServicesTest, ReadinessSetDuringARunHolds) {
    LocalAdverts ads;
    // Replaces the readiness the service was built with; the calls that follow go by the new one.
    ads.setReadiness({.banner = false, .rewarded = LocalAdverts::Readiness::Rewarded::Fail});
    ads.showBanner();
    EXPECT_FALSE(ads.bannerVisible());
    int failures = 0;
    // The success callback is left empty, and no pump is needed because a failure is reported
    // inside the call.
    ads.showRewarded({}, [&] { ++failures; });
    EXPECT_EQ(failures, 1);
}

TEST_F(ServicesTest, AnalyticsLinesAreOnDiskAsSoonAsSent) {
    const auto path = std::filesystem::path(::testing::TempDir()) / "tk_services_analytics.jsonl";
    {
        // Truncating drops what a broken-off run may have left. The inner block closes the stream,
        // so the line is on disk before the service opens the same file.
        std::ofstream earlier(path, std::ios::binary | std::ios::trunc);
        earlier << "{\"earlier\":1}\n";
    }
    JsonLinesAnalytics analytics(path);
    EXPECT_EQ(analytics.problem(), "");

    // Two leading spaces, an ideographic space and a no-break space must survive as they are.
    const std::string value = "  第\u30001\u00A0关";
    analytics.send("LevelStart", "关卡", value);
    const std::string first = "{\"event\":\"LevelStart\",\"key\":\"关卡\",\"value\":\"" + value + "\"}\n";
    // Read while the service still has the file open, so a line held in a buffer would be missed.
    // The earlier line must still come first: the service appends.
    EXPECT_EQ(readFile(path), "{\"earlier\":1}\n" + first);

    analytics.send("Quote\"d", "back\\slash", "line\nbreak");
    // Quotes, backslashes and line breaks are escaped, so one event stays on one line whatever its
    // text holds.
    EXPECT_EQ(readFile(path),
              "{\"earlier\":1}\n" + first + "{\"event\":\"Quote\\\"d\",\"key\":\"back\\\\slash\",\"value\":\"line\\nbreak\"}\n");

    // The journal holds the values themselves, not their escaped form.
    EXPECT_EQ(calls("analytics"), (std::vector<json>{{{"event", "LevelStart"}, {"key", "关卡"}, {"value", value}},
                                                     {{"event", "Quote\"d"}, {"key", "back\\slash"}, {"value", "line\nbreak"}}}));
    std::filesystem::remove(path);
}

TEST_F(ServicesTest, AnalyticsWithoutAFileStillJournals) {
    // The directory does not exist, so the file cannot be opened.
    const auto path = std::filesystem::path(::testing::TempDir()) / "tk_no_such_dir" / "analytics.jsonl";
    JsonLinesAnalytics analytics(path);
    EXPECT_NE(analytics.problem().find(path.string()), std::string::npos);
    // The problem must fit on a single line.
    EXPECT_EQ(analytics.problem().find('\n'), std::string::npos);

    analytics.send("Coins", "amount", "5");
    EXPECT_EQ(calls("analytics"), (std::vector<json>{{{"event", "Coins"}, {"key", "amount"}, {"value", "5"}}}));
    // Neither opening nor sending creates the missing directory or the file.
    EXPECT_FALSE(std::filesystem::exists(path));
}

// Both devices journal the same calls; the url is one the desktop refuses to open,
// so the test never starts a browser.
TEST_F(ServicesTest, DevicesJournalEveryCall) {
    // Calls without an argument have no "arg" at all, and the records must come in the order of
    // the calls below.
    const std::vector<json> expected = {{{"call", "vibrate"}},
                                        {{"call", "openURL"}, {"arg", "ftp://example.org"}},
                                        {{"call", "keepScreenOn"}, {"arg", true}},
                                        {{"call", "multiTouch"}, {"arg", false}},
                                        {{"call", "quit"}}};
    HeadlessDevice headless;
    DesktopDevice desktop;
    // The casts give both entries the one type that a braced list in a loop needs.
    for (Device* device : {static_cast<Device*>(&headless), static_cast<Device*>(&desktop)}) {
        Journal::clear();
        EXPECT_FALSE(device->quitRequested());
        device->vibrate();
        device->openURL("ftp://example.org");
        device->keepScreenOn(true);
        device->multiTouch(false);
        device->quit();
        // quit only raises a flag for the caller to act on; the process runs on, which lets the
        // loop reach its second device.
        EXPECT_TRUE(device->quitRequested());
        EXPECT_EQ(calls("device"), expected);
    }
    // The screen saver setting belongs to the whole process, so it is switched back on after
    // keepScreenOn(true).
    SDL_EnableScreenSaver();
}

TEST_F(ServicesTest, HeadlessNetworkIsWhatTheRunSays) {
    HeadlessDevice device(false);
    EXPECT_FALSE(device.networkReachable());
    device.setNetworkReachable(true);
    EXPECT_TRUE(device.networkReachable());
    // Without an argument the network counts as reachable.
    EXPECT_TRUE(HeadlessDevice().networkReachable());
}

TEST_F(ServicesTest, DesktopOpensOnlyWebAndStoreLinks) {
    // Each pair is a link and the address to open for it, or nothing if it is refused. A store
    // link for one app becomes its web page with the id kept, while a store search is refused.
    // Links are not trimmed: a leading space is enough for a refusal.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"https://example.org/a?b=1", "https://example.org/a?b=1"},
        {"http://example.org", "http://example.org"},
        {"market://details?id=com.example.kitchen", "https://play.google.com/store/apps/details?id=com.example.kitchen"},
        {"market://search?q=kitchen", std::nullopt},
        {"ftp://example.org", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"", std::nullopt},
        {" https://example.org", std::nullopt},
    };
    // browserURL only works out the address, so no browser starts here even for the accepted
    // links.
    for (const auto& [url, address] : cases) EXPECT_EQ(DesktopDevice::browserURL(url), address) << url;
}

}  // namespace
}  // namespace engine
