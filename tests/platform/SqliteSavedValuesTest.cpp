// Saved values on disk: they read back after a restart, every write that returned
// survives the app being killed, and a damaged or unwritable store never stops the game.
#include <gtest/gtest.h>

#include <cstdio>

#include <signal.h>
#include <sqlite3.h>  // a second connection, to hold the store's write lock
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <thread>

#include "platform/MemorySavedValues.h"
#include "platform/SqliteSavedValues.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

struct Value {
    std::string key;
    int32_t value;
};

// Keys differing only in case, SQL and quote characters, and the value extremes.
const Value values[] = {
    {"coins", 120},
    {"Coins", -7},
    {"COINS", INT32_MAX},
    {"level", INT32_MIN},
    {"zero", 0},
    {"it's", 1},
    {"x'); DROP TABLE saved_values; --", 2},
    {"\"quoted\" %_?1 ;", 3},
    {"", 4},
    {"\xF0\x9F\x8D\x94 burger", 5},
    {std::string("nul\0inside", 10), 6},
};

void writeValues(SavedValues& store) {
    store.write("coins", 999);  // overwritten below
    for (const auto& v : values) store.write(v.key, v.value);
}

void expectValues(const SavedValues& store) {
    std::map<std::string, int32_t> expected;
    for (const auto& v : values) {
        EXPECT_EQ(store.read(v.key), v.value) << v.key;
        EXPECT_TRUE(store.present(v.key)) << v.key;
        expected[v.key] = v.value;
    }
    EXPECT_EQ(store.all(), expected);
    EXPECT_EQ(store.read("never written"), 0);
    EXPECT_FALSE(store.present("never written"));
}

class SqliteSavedValuesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::path(::testing::TempDir()) / "saved-values-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << pattern;
        root_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // Opens a store expected to be on disk and without complaint.
    static std::unique_ptr<SavedValues> openClean(const fs::path& dir) {
        std::string message;
        auto store = SqliteSavedValues::open(dir.string(), message);
        EXPECT_EQ(message, "");
        EXPECT_NE(dynamic_cast<SqliteSavedValues*>(store.get()), nullptr);
        return store;
    }

    fs::path root_;
};

TEST_F(SqliteSavedValuesTest, ValuesReadBackBeforeAndAfterReopening) {
    const fs::path dir = root_ / "missing" / "parents" / "tapkitchen";
    writeValues(*openClean(dir));
    EXPECT_TRUE(fs::is_regular_file(dir / "saves.db"));
    auto store = openClean(dir);
    expectValues(*store);
    EXPECT_EQ(dynamic_cast<SqliteSavedValues&>(*store).problem(), "");
}

TEST(MemorySavedValuesTest, HoldsValues) {
    MemorySavedValues store;
    writeValues(store);
    expectValues(store);
}

TEST_F(SqliteSavedValuesTest, FailedWriteKeepsValueInMemoryAndIsReportedOnce) {
    auto store = openClean(root_);
    auto& disk = dynamic_cast<SqliteSavedValues&>(*store);
    store->write("coins", 1);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((root_ / "saves.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->write("coins", 2);
    const std::string problem = disk.problem();
    EXPECT_EQ(problem.rfind("Progress may not be saved: cannot write " + (root_ / "saves.db").string(), 0), 0u)
        << problem;
    store->write("stars", 3);
    EXPECT_EQ(disk.problem(), problem);
    EXPECT_EQ(store->read("coins"), 2);
    EXPECT_EQ(store->read("stars"), 3);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    store.reset();
    auto reopened = openClean(root_);
    EXPECT_EQ(reopened->read("coins"), 1);
    EXPECT_FALSE(reopened->present("stars"));
}

// "k" + std::to_string(i) trips a false -Wrestrict warning in g++ 12 at -O2.
std::string key(int32_t i) {
    char text[16];
    std::snprintf(text, sizeof text, "k%d", i);
    return text;
}

// Writes k<i> = i from `first` on, telling the parent through `report` after each
// write() has returned, until it is killed. Runs in a forked child: no test machinery.
[[noreturn]] void writeUntilKilled(const std::string& dir, int32_t first, int report) {
    std::string message;
    auto store = SqliteSavedValues::open(dir, message);
    if (!message.empty()) _exit(2);
    for (int32_t i = first;; ++i) {
        store->write(key(i), i);
        if (::write(report, &i, sizeof i) != sizeof i) _exit(3);
    }
}

// Reads from the child until `enough` bytes have come or its end is closed.
void receive(int fd, std::string& bytes, size_t enough) {
    char buffer[4096];
    ssize_t n = 0;
    while (bytes.size() < enough && (n = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
}

TEST_F(SqliteSavedValuesTest, KilledMidStreamKeepsEveryWriteThatReturned) {
    constexpr int rounds = 40;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    int32_t stored = 0;  // k0 .. k<stored - 1> are on disk
    int returnedTotal = 0, kills = 0;

    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            writeUntilKilled(root_.string(), stored, fds[1]);
        }
        close(fds[1]);
        // Killed at a random moment once the stream is under way.
        std::string bytes;
        receive(fds[0], bytes, sizeof(int32_t));
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        receive(fds[0], bytes, SIZE_MAX);
        close(fds[0]);

        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        ASSERT_GT(bytes.size(), 0u);
        ASSERT_EQ(bytes.size() % sizeof(int32_t), 0u);
        const auto returned = static_cast<int32_t>(bytes.size() / sizeof(int32_t));
        int32_t last = 0;
        std::memcpy(&last, bytes.data() + bytes.size() - sizeof last, sizeof last);
        ASSERT_EQ(last, stored + returned - 1);
        ++kills;
        returnedTotal += returned;

        // Exactly k0 .. k<n - 1>, each right, with n covering every write that returned.
        auto store = openClean(root_);
        const auto all = store->all();
        ASSERT_GE(all.size(), static_cast<size_t>(stored + returned));
        for (int32_t i = 0; i < static_cast<int32_t>(all.size()); ++i) {
            ASSERT_TRUE(store->present(key(i))) << i;
            ASSERT_EQ(store->read(key(i)), i);
        }
        stored = static_cast<int32_t>(all.size());
    }
    RecordProperty("rounds", rounds);
    RecordProperty("kills", kills);
    RecordProperty("writesReturned", returnedTotal);
    RecordProperty("valuesStored", stored);
}

struct Damage {
    const char* name;
    std::function<void(const fs::path& dir)> make;
};

std::string garbage(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

const Damage damages[] = {
    {"garbage bytes with a garbage log",
     [](const fs::path& dir) {
         writeFile(dir / "saves.db", garbage(8192, 1));
         writeFile(dir / "saves.db-wal", garbage(1024, 2));
     }},
    {"a broken page",
     [](const fs::path& dir) {
         {
             std::string message;
             auto store = SqliteSavedValues::open(dir.string(), message);
             for (int i = 0; i < 60; ++i) store->write(std::to_string(i) + std::string(200, 'k'), i);
         }
         std::string bytes = readFile(dir / "saves.db");
         ASSERT_GT(bytes.size(), 3u * 4096);
         bytes.replace(2 * 4096, 4096, garbage(4096, 3));  // the key index: only a check finds it
         writeFile(dir / "saves.db", bytes);
     }},
};

TEST_F(SqliteSavedValuesTest, DamagedStoreIsMovedAsideAndAFreshOneStarts) {
    const fs::path file = root_ / "saves.db";
    std::map<fs::path, std::string> movedAside;  // every damaged file stays as it was
    int n = 0;
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        damage.make(root_);
        const fs::path moved = root_ / ("saves.db.damaged-" + std::to_string(++n));
        movedAside[moved] = readFile(file);
        if (fs::exists(root_ / "saves.db-wal")) movedAside[moved.string() + "-wal"] = readFile(root_ / "saves.db-wal");

        std::string message;
        auto store = SqliteSavedValues::open(root_.string(), message);
        EXPECT_EQ(message.rfind("The saved game at " + file.string() + " could not be read (", 0), 0u) << message;
        EXPECT_NE(message.find(") and was moved to " + moved.string() + "; starting with a fresh save."),
                  std::string::npos)
            << message;
        ASSERT_NE(dynamic_cast<SqliteSavedValues*>(store.get()), nullptr);
        EXPECT_TRUE(store->all().empty());
        store->write("coins", 5);
        store.reset();
        EXPECT_EQ(openClean(root_)->read("coins"), 5);

        for (const auto& [path, bytes] : movedAside) EXPECT_TRUE(readFile(path) == bytes) << path << " changed";
    }
}

TEST_F(SqliteSavedValuesTest, UnwritableDirectoryKeepsValuesInMemory) {
    writeFile(root_ / "blocker", "not a directory");
    fs::create_directories(root_ / "occupied" / "saves.db");
    const struct {
        fs::path dataDir;
        fs::path named;  // what the message says cannot be written
    } cases[] = {
        {root_ / "blocker" / "tapkitchen", root_ / "blocker" / "tapkitchen"},
        {root_ / "blocker", root_ / "blocker"},
        {root_ / "occupied", root_ / "occupied" / "saves.db"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataDir);
        std::string message;
        auto store = SqliteSavedValues::open(c.dataDir.string(), message);
        EXPECT_EQ(message.rfind("Progress will not be saved: cannot write " + c.named.string() + " (", 0), 0u)
            << message;
        ASSERT_NE(dynamic_cast<MemorySavedValues*>(store.get()), nullptr);
        store->write("coins", 5);
        EXPECT_EQ(store->read("coins"), 5);
    }
    EXPECT_EQ(readFile(root_ / "blocker"), "not a directory");
    EXPECT_TRUE(fs::is_directory(root_ / "occupied" / "saves.db"));
}

}  // namespace
}  // namespace engine
