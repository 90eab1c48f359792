// `tapkitchen tidy`: keeps the data files in their one layout (platform/JsonLayout),
// or with --check lists the files that are not, for CI.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace tapkitchen {

class TidyCommand {
public:
    TidyCommand(std::string assetsDir, std::ostream& out) : assetsDir_(std::move(assetsDir)), out_(out) {}

    // Every JSON file under the assets folder when `files` is empty. Returns 0 when
    // every file is (or has been made) tidy, 1 otherwise.
    int run(std::vector<std::string> files, bool check);

private:
    std::string assetsDir_;
    std::ostream& out_;
};

}  // namespace tapkitchen
