// Runs of the real tapkitchen program, for the tests that drive it as a player
// or a level designer would.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

namespace tapkitchen {

struct ProgramRun {
    int status = -1;  // the exit status; -1 when the program did not exit by itself
    std::string out;  // standard output
};

// `tapkitchen ARGS`, arguments already quoted for the shell.
inline ProgramRun runProgram(const std::string& args) {
    const std::string cmd = std::string("'") + TK_TAPKITCHEN_BIN + "' " + args;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot start " << cmd;
        return {};
    }
    ProgramRun run;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, pipe)) > 0;) run.out.append(buf, n);
    const int status = pclose(pipe);
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
}

// The report of `tapkitchen run` on a committed script of tests/scripts (the name
// relative to it); empty (with a failure recorded) when the program did not
// finish cleanly.
inline nlohmann::json runScript(const std::string& name) {
    using nlohmann::json;
    ProgramRun run = runProgram("run '" + std::string(TK_FIXTURES_DIR) + "/../scripts/" + name + "'");
    EXPECT_EQ(run.status, 0) << run.out;
    json report = json::parse(run.out, nullptr, false);
    if (report.is_discarded()) {
        ADD_FAILURE() << "not a report: " << run.out;
        return {};
    }
    EXPECT_EQ(report["ok"], true) << report["errors"].dump();
    EXPECT_EQ(report["timeouts"], json::array()) << "a step waited in vain";
    return report;
}

}  // namespace tapkitchen
