#include "platform/Reflect.h"

namespace engine {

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
