// tk_startup_bench: the whole process from its start to its first drawn frame,
// and its peak memory, for `tapkitchen screenshot --scene 3 --at 0` beside
// tk_bare_sdl drawing the same quads and labels. Both run several times, in
// turns; the medians and their ratios are printed.
//
// The peak memory of a child is its ru_maxrss from wait4. Linux counts into it
// the spawning process's own peak (the memory it had when the child was
// started), so the spawner stays small: the engine's frame is read in a child of
// its own (--write-layout), and the spawner's peak is printed as the floor.
#include <spawn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "bench/DrawnFrame.h"
#include "shell/ShellComponents.h"

extern char** environ;

namespace {

struct Sample {
    double ms = 0;
    double peakMiB = 0;
};

// Runs the program to its end, its output thrown away; exits on a failure.
Sample run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    auto start = std::chrono::steady_clock::now();
    pid_t pid;
    int err = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
        std::cerr << "tk_startup_bench: cannot start " << args[0] << ": " << std::strerror(err) << "\n";
        std::exit(1);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::cerr << "tk_startup_bench: " << args[0] << " " << args[1] << " failed\n";
        std::exit(1);
    }
    Sample s;
    s.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    s.peakMiB = usage.ru_maxrss / 1024.0;
    return s;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// "min / median / max" of the runs.
std::string spread(const std::vector<double>& v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f / %.1f / %.1f", *std::min_element(v.begin(), v.end()), median(v),
                  *std::max_element(v.begin(), v.end()));
    return text;
}

// The quads and labels of the screenshot's frame.
int writeLayout(const std::string& path) {
    tapkitchen::HeadlessGame game(TK_ASSETS_DIR);
    game.startLevel(3, 1);
    game.engine().frame(1.0f / 60);  // the run's first frame, the one drawn at 0 s
    std::ofstream out(path);
    bare::writeLayout(out, tapkitchen::drawnFrame(game.engine()).layout);
    return out ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    tapkitchen::registerGame();
    if (argc == 3 && std::string(argv[1]) == "--write-layout") return writeLayout(argv[2]);
    const bool runsGiven = argc == 3 && std::string(argv[1]) == "--runs";
    const int runs = runsGiven ? std::atoi(argv[2]) : 15;
    if (runs < 1 || (argc != 1 && !runsGiven)) {
        std::cerr << "usage: tk_startup_bench [--runs N]\n";
        return 2;
    }
    char dirTemplate[] = "/tmp/tk_startup.XXXXXX";
    if (!mkdtemp(dirTemplate)) {
        std::perror("tk_startup_bench: mkdtemp");
        return 1;
    }
    const std::string dir = dirTemplate, layout = dir + "/layout.txt";
    run({"/proc/self/exe", "--write-layout", layout});
    bare::Layout drawn;
    std::string why;
    std::ifstream in(layout);
    if (!bare::readLayout(in, drawn, why)) {
        std::cerr << "tk_startup_bench: " << why << "\n";
        return 1;
    }

    struct Program {
        const char* name;
        std::vector<std::string> args;
        std::vector<double> ms = {}, peak = {};
    };
    Program programs[] = {
        {"tapkitchen screenshot", {TK_TAPKITCHEN_BIN, "screenshot", "--scene", "3", "--at", "0", "-o", dir + "/engine.png"}},
        {"tk_bare_sdl --first-frame", {TK_BARE_SDL_BIN, "--layout", layout, "--first-frame", "-o", dir + "/bare.png"}},
    };
    for (Program& p : programs) run(p.args);  // files into the page cache
    for (int i = 0; i < runs; ++i)
        for (Program& p : programs) {
            Sample s = run(p.args);
            p.ms.push_back(s.ms);
            p.peak.push_back(s.peakMiB);
        }

    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    std::printf("The first frame of scene 3: %zu quads (sprites and images), %zu labels.\n", drawn.quads.size(),
                drawn.labels.size());
    std::printf("%d runs each, min / median / max (start to first frame written as PNG; peak resident memory)\n",
                runs);
    for (const Program& p : programs)
        std::printf("  %-28s %24s ms  %24s MiB\n", p.name, spread(p.ms).c_str(), spread(p.peak).c_str());
    std::printf("  %-28s %23.2fx   %23.2fx  (of the medians)\n", "ratio", median(programs[0].ms) / median(programs[1].ms),
                median(programs[0].peak) / median(programs[1].peak));
    std::printf("  (the spawner's own peak, a floor under both: %.1f MiB)\n", self.ru_maxrss / 1024.0);
    for (const char* f : {"/layout.txt", "/engine.png", "/bare.png"}) std::remove((dir + f).c_str());
    rmdir(dir.c_str());
    return 0;
}
