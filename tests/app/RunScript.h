// Runs of the real tapkitchen program, for the tests that drive it as a player
// or a level designer would.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/RunCommand.h"

namespace tapkitchen {

// `tapkitchen ARGS`, arguments already quoted for the shell.
inline ProgramRun runProgram(const std::string& args) {
    return runCommand(std::string("'") + TK_TAPKITCHEN_BIN + "' " + args);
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
