// Copies every declared field of one component onto another of the same type,
// through their one reflect() declaration: the first pass records the values in
// declaration order, the second writes them in the same order. References that
// pointed inside a copied subtree are re-pointed through `remap`.
#pragma once

#include <cstdint>
#include <unordered_map>

namespace engine {

class Component;

class FieldCopy {
public:
    static void copy(Component& from, Component& to, const std::unordered_map<uint64_t, uint64_t>& remap);
};

}  // namespace engine
