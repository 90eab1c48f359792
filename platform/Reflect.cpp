/*
 * Builds an enumeration's name table by cutting a comma-separated list into views, and searches it
 * linearly in either direction.
 */
#include "platform/Reflect.h"

namespace engine {

EnumInfo enumInfoFromList(std::string_view typeName, std::string_view list) {
    EnumInfo info{typeName, {}};
    while (!list.empty()) {
        const size_t comma = list.find(',');
        std::string_view name = list.substr(0, comma);
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        // A stringified list has single spaces between its names.
        const size_t first = name.find_first_not_of(' ');
        if (first == std::string_view::npos) continue;  // after a trailing comma
        name = name.substr(first, name.find_last_not_of(' ') + 1 - first);
        // The number is the count of names so far: "Left, Center, Right" gives 0, 1, 2, and a
        // skipped blank uses none up.
        info.values.emplace_back(static_cast<int>(info.values.size()), name);
    }
    return info;
}

// The result points into values, so it holds only while that table is alive and unchanged.
const std::string_view* EnumInfo::nameOf(int value) const {
    for (const auto& [v, n] : values)
        if (v == value) return &n;
    return nullptr;
}

const int* EnumInfo::valueOf(std::string_view name) const {
    for (const auto& [v, n] : values)
        if (n == name) return &v;
    return nullptr;
}

}  // namespace engine
