/*
 * Lists the folders that may hold the scene data, picks the first with a build list, and words the
 * message for when none has.
 */
#include "app/GameData.h"

namespace tapkitchen {

namespace fs = std::filesystem;

std::vector<fs::path> gameDataFolders(const fs::path& program, const fs::path& installedData) {
    const fs::path folder = program.parent_path();
    return {(folder / installedData).lexically_normal(), folder / "assets"};
}

std::optional<fs::path> findGameData(const std::vector<fs::path>& folders) {
    for (const fs::path& folder : folders) {
        std::error_code ec;
        // With the error code, a folder that can't be read counts as not found instead of
        // throwing.
        if (fs::is_regular_file(folder / "build.json", ec)) return folder;
    }
    return std::nullopt;
}

std::string noGameData(const std::vector<fs::path>& folders) {
    std::string line = "no game data found; looked in ";
    for (size_t i = 0; i < folders.size(); ++i) line += (i ? ", " : "") + folders[i].string();
    return line;
}

}  // namespace tapkitchen
