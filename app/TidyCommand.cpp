/*
 * Rewrites JSON files in the project's layout, or only reports those that differ, comparing the
 * formatted text with the file's own bytes.
 */
#include "app/TidyCommand.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/JsonLayout.h"

namespace tapkitchen {

namespace fs = std::filesystem;

int TidyCommand::run(std::vector<std::string> files, bool check) {
    if (files.empty()) {
        for (const auto& entry : fs::recursive_directory_iterator(assetsDir_))
            if (entry.is_regular_file() && entry.path().extension() == ".json") files.push_back(entry.path().string());
        // Directory iteration has no set order; sorting keeps the output the same from run to run.
        std::sort(files.begin(), files.end());
    }
    int untidy = 0;
    for (const auto& file : files) {
        // Binary mode keeps line endings as they are, so the comparison below is exact.
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            out_ << file << ": cannot open the file\n";
            ++untidy;
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        std::string tidy;
        try {
            // ordered_json keeps the keys in the file's order, where plain json would sort them.
            tidy = engine::JsonLayout::write(nlohmann::ordered_json::parse(text.str()));
        } catch (const nlohmann::json::parse_error& e) {
            out_ << file << ": not JSON: " << e.what() << "\n";
            ++untidy;
            continue;
        }
        if (tidy == text.str()) continue;
        if (check) {
            out_ << file << ": not in the tidy layout (`tapkitchen tidy " << file << "` writes it so)\n";
            ++untidy;
            continue;
        }
        std::ofstream(file, std::ios::binary | std::ios::trunc) << tidy;
        out_ << file << ": tidied\n";
    }
    // Files rewritten above are not counted, so a run that only tidied returns 0.
    return untidy ? 1 : 0;
}

}  // namespace tapkitchen
