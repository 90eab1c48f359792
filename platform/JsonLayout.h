// The one layout every data file is kept in, so that a designer's edit shows as the
// lines it changed: two spaces a level, and whatever fits on a line of
// JsonLayout::kWidth columns written on one line. Numbers carrying binary float
// noise (-1.4000000000000001) are written as the decimal meant (-1.4).
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine {

class JsonLayout {
public:
    static constexpr size_t kWidth = 140;

    // The text of a parsed file (keys in file order), ending with a newline.
    static std::string write(const nlohmann::ordered_json& doc);
    // The number as the designer meant it: the shortest decimal of at most eight
    // places within a billionth of it, or the number itself.
    static double meant(double value);

private:
    static std::string oneLine(const nlohmann::ordered_json& value);
    static void write(const nlohmann::ordered_json& value, size_t indent, size_t lead, std::string& out);
};

}  // namespace engine
