/*
 * Prints JSON by trying each value on one line first and breaking it over several lines only when
 * it is too wide. write recurses into the items of a broken value, so an outer list may be split
 * while its items stay whole. Floating-point numbers pass through meant on their way out.
 */
#include "platform/JsonLayout.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace engine {

using ordered_json = nlohmann::ordered_json;

// Tries one decimal place, then two, up to eight: -1.4000000000000001 prints as "-1.4", which is
// close enough and is returned. One third still differs by about 3e-9 at eight places and comes
// back unchanged, as does 1e100, whose digits are cut off by the buffer.
double JsonLayout::meant(double value) {
    if (!std::isfinite(value)) return value;
    char text[64];
    for (int places = 1; places <= 8; ++places) {
        std::snprintf(text, sizeof text, "%.*f", places, value);
        const double shorter = std::strtod(text, nullptr);
        if (std::fabs(shorter - value) < 1e-9 * std::max(1.0, std::fabs(value))) return shorter;
    }
    return value;
}

std::string JsonLayout::oneLine(const ordered_json& value) {
    if (value.is_number_float()) return ordered_json(meant(value.get<double>())).dump();
    if (value.is_object()) {
        if (value.empty()) return "{}";
        std::string s = "{";
        for (auto it = value.begin(); it != value.end(); ++it)
            s += (it == value.begin() ? "" : ", ") + ordered_json(it.key()).dump() + ": " + oneLine(it.value());
        return s + "}";
    }
    if (value.is_array()) {
        if (value.empty()) return "[]";
        std::string s = "[";
        for (size_t i = 0; i < value.size(); ++i) s += (i ? ", " : "") + oneLine(value[i]);
        return s + "]";
    }
    return value.dump();
}

// `lead` is what stands before the value on its line (the indent and the key); one
// column is kept for the comma that may follow.
void JsonLayout::write(const ordered_json& value, size_t indent, size_t lead, std::string& out) {
    const std::string line = oneLine(value);
    // After a lead of 20, a text of 119 columns just fits (20 + 119 + 1 = 140). Plain and empty
    // values cannot be broken, so they stay on the line at any width.
    if (lead + line.size() + 1 <= kWidth || !value.is_structured() || value.empty()) {
        out += line;
        return;
    }
    const std::string pad(indent + 2, ' ');
    const bool object = value.is_object();
    out += object ? "{\n" : "[\n";
    size_t i = 0;
    for (auto it = value.begin(); it != value.end(); ++it, ++i) {
        out += pad;
        size_t itemLead = pad.size();
        if (object) {
            const std::string key = ordered_json(it.key()).dump() + ": ";
            out += key;
            itemLead += key.size();
        }
        write(*it, indent + 2, itemLead, out);
        out += i + 1 < value.size() ? ",\n" : "\n";
    }
    out += std::string(indent, ' ') + (object ? "}" : "]");
}

std::string JsonLayout::write(const ordered_json& doc) {
    std::string out;
    write(doc, 0, 0, out);
    return out + "\n";
}

}  // namespace engine
