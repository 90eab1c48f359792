// Saved values on disk: they read back after a restart, every write that returned
// survives the app being killed, and a damaged or unwritable store never stops the game.
#include <gtest/gtest.h>

#include <cstdio>

#include <signal.h>
#include <sqlite3.h>     // a second connection, to hold the store's write lock or plant odd values
#include <sys/mman.h>    // counters the killed child shares with the test
#include <sys/ptrace.h>  // a child stopped at each change of a name, to be killed right after it
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstring>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <set>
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

// Both stores undo a group the same way; the disk store also keeps nothing of it.
void expectRollbacks(SavedValues& store) {
    store.write("coins", 10);
    store.begin();
    store.write("coins", 20);
    store.write("oven", 1);
    store.begin();  // a group inside a group
    store.write("coins", 30);
    store.write("toaster", 2);
    EXPECT_EQ(store.read("coins"), 30) << "a group's writes read back at once";
    store.rollback();
    EXPECT_EQ(store.read("coins"), 20);
    EXPECT_FALSE(store.present("toaster"));
    store.write("grill", 3);
    store.commit();
    EXPECT_EQ(store.all(), (std::map<std::string, int32_t>{{"coins", 20}, {"grill", 3}, {"oven", 1}}));

    try {
        SavedValues::Group group(store);
        store.write("coins", 40);
        store.write("fryer", 4);
        throw std::runtime_error("the action broke off");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(store.all(), (std::map<std::string, int32_t>{{"coins", 20}, {"grill", 3}, {"oven", 1}}));
    {
        SavedValues::Group group(store);
        store.write("coins", 50);
    }
    EXPECT_EQ(store.read("coins"), 50);
}

TEST(MemorySavedValuesTest, AGroupRolledBackOrLeftByAnExceptionKeepsNoneOfItsWrites) {
    MemorySavedValues store;
    expectRollbacks(store);
}

TEST_F(SqliteSavedValuesTest, AGroupRolledBackOrLeftByAnExceptionKeepsNoneOfItsWritesOnDisk) {
    expectRollbacks(*openClean(root_));
    EXPECT_EQ(openClean(root_)->all(), (std::map<std::string, int32_t>{{"coins", 50}, {"grill", 3}, {"oven", 1}}));
}

TEST_F(SqliteSavedValuesTest, ASecondGameOnTheSameStoreIsRefusedUntilTheFirstHasGone) {
    auto first = openClean(root_);
    first->write("Coins", 40);
    std::string message;
    EXPECT_EQ(SqliteSavedValues::open(root_.string(), message), nullptr);
    EXPECT_EQ(message, "The game is already running with the saved game in " + root_.string() +
                           "; this copy stops, so that the two never write over each other's progress.");
    first->write("Coins", 70);  // the first plays on undisturbed
    first.reset();
    EXPECT_EQ(openClean(root_)->read("Coins"), 70);
}

// Values put in the store by something else than the game: an older build, an
// editor, damage that the integrity check cannot see.
TEST_F(SqliteSavedValuesTest, StoredValuesThatAreNot32BitWholeNumbersReadAsTheNearestOne) {
    openClean(root_)->write("Coins", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((root_ / "saves.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT OR REPLACE INTO saved_values VALUES"
                           " ('Coins', 9999999999), ('Debt', -9999999999), ('Level1', 'open'), ('Half', 2.5),"
                           " ('Huge', 1e300), ('Blob', x'00ff'), ('Top', 2147483647), ('Bottom', -2147483648)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    std::string message;
    auto store = SqliteSavedValues::open(root_.string(), message);
    ASSERT_NE(dynamic_cast<SqliteSavedValues*>(store.get()), nullptr);
    EXPECT_EQ(store->all(), (std::map<std::string, int32_t>{{"Blob", 0},
                                                           {"Bottom", INT32_MIN},
                                                           {"Coins", INT32_MAX},
                                                           {"Debt", INT32_MIN},
                                                           {"Half", 2},
                                                           {"Huge", INT32_MAX},
                                                           {"Level1", 0},
                                                           {"Top", INT32_MAX}}));
    // Keys in order; the first three named, on one line.
    EXPECT_EQ(message, "The saved game at " + (root_ / "saves.db").string() +
                           " holds values that are not 32-bit whole numbers; each reads as the nearest one:"
                           " \"Blob\" bytes as 0, \"Coins\" 9999999999 as 2147483647, \"Debt\" -9999999999 as"
                           " -2147483648 and 3 more.");
    // Nothing is changed on disk until the game writes; what it writes is kept as written.
    store->write("Coins", 5);
    store.reset();
    message.clear();
    EXPECT_EQ(SqliteSavedValues::open(root_.string(), message)->read("Coins"), 5);
    EXPECT_NE(message.find("\"Debt\" -9999999999 as -2147483648"), std::string::npos) << message;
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

// How far a killed child got, in memory it shares with the test: writes begun
// and writes returned. A kill between the two landed with a write in progress.
struct Progress {
    std::atomic<int32_t> begun{0};
    std::atomic<int32_t> returned{0};
    bool inProgress() const { return begun != returned; }
};

class SharedProgress {
public:
    SharedProgress()
        : memory_(mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)) {
        if (memory_ == MAP_FAILED) throw std::runtime_error("cannot share memory with the children");
        progress_ = new (memory_) Progress;
    }
    ~SharedProgress() { munmap(memory_, sizeof(Progress)); }
    Progress& operator*() const { return *progress_; }
    Progress* operator->() const { return progress_; }

private:
    void* memory_;
    Progress* progress_;
};

// Writes from k<first> on until it is killed, telling the parent through `report`
// after each step has returned: k<i> = i alone, or with `twins` k<i> = i and its
// twin t<i> = -i in one group. Runs in a forked child: no test machinery.
[[noreturn]] void writeUntilKilled(const std::string& dir, int32_t first, int report, Progress& progress, bool twins) {
    std::string message;
    auto store = SqliteSavedValues::open(dir, message);
    if (!message.empty()) _exit(2);
    for (int32_t i = first;; ++i) {
        ++progress.begun;
        if (twins) {
            SavedValues::Group group(*store);
            store->write(key(i), i);
            store->write("t" + key(i), -i);
        } else {
            store->write(key(i), i);
        }
        ++progress.returned;
        if (::write(report, &i, sizeof i) != sizeof i) _exit(3);
    }
}

// Reads from the child until `enough` bytes have come or its end is closed.
void receive(int fd, std::string& bytes, size_t enough) {
    char buffer[4096];
    ssize_t n = 0;
    while (bytes.size() < enough && (n = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, n);
}

// One child writing from `first` on, killed at a random moment once the stream is
// under way: what it reported, and how it ended.
struct KilledChild {
    std::string reported;
    int status = 0;
};
KilledChild killMidStream(const fs::path& dir, int32_t first, bool twins, std::mt19937& random, Progress& progress) {
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    KilledChild killed;
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("no pipe");
    progress.begun = progress.returned = 0;
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot fork");
    if (child == 0) {
        close(fds[0]);
        writeUntilKilled(dir.string(), first, fds[1], progress, twins);
    }
    close(fds[1]);
    receive(fds[0], killed.reported, sizeof(int32_t));
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
    kill(child, SIGKILL);
    waitpid(child, &killed.status, 0);
    receive(fds[0], killed.reported, SIZE_MAX);
    close(fds[0]);
    return killed;
}

TEST_F(SqliteSavedValuesTest, KilledMidStreamKeepsEveryWriteThatReturned) {
    constexpr int rounds = 40;
    std::mt19937 random(7);
    int32_t stored = 0;  // k0 .. k<stored - 1> are on disk
    int returnedTotal = 0, kills = 0, killsMidWrite = 0;
    SharedProgress progress;

    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const KilledChild child = killMidStream(root_, stored, false, random, *progress);
        const std::string& bytes = child.reported;
        const int status = child.status;

        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
        ASSERT_GT(bytes.size(), 0u);
        ASSERT_EQ(bytes.size() % sizeof(int32_t), 0u);
        const auto returned = static_cast<int32_t>(bytes.size() / sizeof(int32_t));
        int32_t last = 0;
        std::memcpy(&last, bytes.data() + bytes.size() - sizeof last, sizeof last);
        ASSERT_EQ(last, stored + returned - 1);
        ++kills;
        killsMidWrite += progress->inProgress();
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
    RecordProperty("killsWithAWriteInProgress", killsMidWrite);
    std::cout << "SIGKILL: " << kills << " kills, " << killsMidWrite << " of them with a write in progress; "
              << returnedTotal << " writes returned, " << stored << " values stored\n";
}

TEST_F(SqliteSavedValuesTest, KilledMidStreamKeepsEveryGroupWholeOrNotAtAll) {
    constexpr int rounds = 30;
    std::mt19937 random(11);
    int32_t stored = 0;  // groups 0 .. stored - 1 are on disk
    int kills = 0, killsMidGroup = 0;
    SharedProgress progress;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const KilledChild child = killMidStream(root_, stored, true, random, *progress);
        ASSERT_TRUE(WIFSIGNALED(child.status) && WTERMSIG(child.status) == SIGKILL) << "child status " << child.status;
        ++kills;
        killsMidGroup += progress->inProgress();

        // Every group that returned, and each group whole: both twins or neither.
        auto store = openClean(root_);
        const auto all = store->all();
        ASSERT_EQ(all.size() % 2, 0u);
        const auto groups = static_cast<int32_t>(all.size() / 2);
        ASSERT_GE(groups, stored + static_cast<int32_t>(child.reported.size() / sizeof(int32_t)));
        for (int32_t i = 0; i < groups; ++i) {
            ASSERT_EQ(store->read(key(i)), i);
            ASSERT_TRUE(store->present("t" + key(i))) << i;
            ASSERT_EQ(store->read("t" + key(i)), -i);
        }
        stored = groups;
    }
    RecordProperty("killsWithAGroupInProgress", killsMidGroup);
    std::cout << "SIGKILL of groups: " << kills << " kills, " << killsMidGroup << " of them with a group in progress; "
              << stored << " groups stored\n";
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
    {"a row whose key no longer matches its index",
     [](const fs::path& dir) {
         {
             std::string message;
             SqliteSavedValues::open(dir.string(), message)->write("Coins", 40);
         }
         // Page 2 holds the table, page 3 its key index. The row now says "Cxins"
         // while the index still says "Coins": the 40 coins would not load, later
         // writes would land in the wrong row, and the quick check sees nothing.
         std::string bytes = readFile(dir / "saves.db");
         const size_t row = bytes.find("Coins", 4096);
         ASSERT_LT(row, 2u * 4096);
         bytes[row + 1] = 'x';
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

// The calls that change a name in a directory: the steps of moving files aside.
bool changesAName(long call) {
    switch (call) {
#ifdef SYS_rename
        case SYS_rename:
#endif
#ifdef SYS_link
        case SYS_link:
#endif
#ifdef SYS_unlink
        case SYS_unlink:
#endif
        case SYS_renameat:
        case SYS_renameat2:
        case SYS_linkat:
        case SYS_unlinkat:
            return true;
        default:
            return false;
    }
}

// Runs `body` in a child process that is killed right after the `step`-th change
// of a name in a directory has returned, as a power cut or a kill would find it.
// Whether the kill landed: false when the child had fewer steps and finished.
bool killedAfterStep(int step, const std::function<void()>& body) {
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("cannot fork");
    if (child == 0) {
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(2);
        raise(SIGSTOP);
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    long call = -1;
    int steps = 0, signal = 0;
    for (;;) {
        ptrace(PTRACE_SYSCALL, child, nullptr, signal);
        waitpid(child, &status, 0);
        if (WIFEXITED(status)) {
            if (WEXITSTATUS(status) != 0) throw std::runtime_error("the child cannot be traced");
            return false;
        }
        if (WIFSIGNALED(status)) throw std::runtime_error("the child died by itself");
        signal = 0;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status);  // the child's own, passed on
            continue;
        }
        __ptrace_syscall_info info{};
        ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof info, &info);
        if (info.op == PTRACE_SYSCALL_INFO_ENTRY) call = static_cast<long>(info.entry.nr);
        if (info.op == PTRACE_SYSCALL_INFO_EXIT && changesAName(call) && info.exit.rval == 0 && ++steps == step) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return true;
        }
    }
}

TEST_F(SqliteSavedValuesTest, AKillWhileADamagedStoreIsMovedAsideLosesNothingAndTheNextStartFinishesTheMove) {
    const std::string store = garbage(8192, 4), log = garbage(4096, 5);
    int kills = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE("killed after step " + std::to_string(step));
        const fs::path dir = root_ / std::to_string(step);
        fs::create_directories(dir);
        writeFile(dir / "saves.db", store);
        writeFile(dir / "saves.db-wal", log);
        writeFile(dir / "saves.db-shm", garbage(32768, 6));  // SQLite rewrites this index of the log as it likes
        const bool killed = killedAfterStep(step, [&dir] {
            std::string message;
            SqliteSavedValues::open(dir.string(), message);
        });

        // The next start: wherever the kill came, the damaged store and its log end
        // up together, byte for byte, under one name, and play goes on.
        {
            std::string message;
            auto fresh = SqliteSavedValues::open(dir.string(), message);
            ASSERT_NE(dynamic_cast<SqliteSavedValues*>(fresh.get()), nullptr) << message;
            EXPECT_TRUE(fresh->all().empty());
            fresh->write("Coins", 3);
        }
        EXPECT_EQ(openClean(dir)->read("Coins"), 3);
        EXPECT_TRUE(readFile(dir / "saves.db.damaged-1") == store);
        EXPECT_TRUE(readFile(dir / "saves.db.damaged-1-wal") == log) << "the log was lost";
        std::set<std::string> moved;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().find("damaged") != std::string::npos)
                moved.insert(entry.path().filename().string());
        EXPECT_EQ(moved, (std::set<std::string>{"saves.db.damaged-1", "saves.db.damaged-1-shm", "saves.db.damaged-1-wal"}));
        if (!killed) break;
        ++kills;
        ASSERT_LT(step, 20) << "the move never ends";
    }
    RecordProperty("killsWhileMovingAside", kills);
    std::cout << "moving a damaged store aside: killed after each of the " << kills
              << " renames, links and removals of the start that moves it, nothing lost\n";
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
