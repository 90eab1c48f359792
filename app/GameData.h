// Where the program finds its scene data without --assets: in the data folder
// of an install, reached from the program's own folder so that a moved install
// still finds it, or in an `assets` folder beside the program, as a build tree
// has one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tapkitchen {

// The folders a program at `program` looks in, in order; `installedData` is
// the data folder relative to the program's folder.
std::vector<std::filesystem::path> gameDataFolders(const std::filesystem::path& program,
                                                   const std::filesystem::path& installedData);

// The first of `folders` that holds the game's build list.
std::optional<std::filesystem::path> findGameData(const std::vector<std::filesystem::path>& folders);

// The one line said when none does: "no game data found; looked in A, B".
std::string noGameData(const std::vector<std::filesystem::path>& folders);

}  // namespace tapkitchen
