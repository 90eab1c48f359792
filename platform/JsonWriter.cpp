/*
 * Turns a component's declared fields into a JSON tree. The component hands each field to a visit
 * method, which writes where slot() points, inside the node on top of the stack. Lists and records
 * push their own node while their contents are visited, then pop it, so nesting in the JSON
 * follows nesting in the fields.
 */
#include "platform/JsonWriter.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "platform/Component.h"
#include "platform/GameObject.h"

namespace engine {

nlohmann::json JsonWriter::dump(Component& component) {
    JsonWriter w;
    component.reflect(w);
    return w.result();
}

// Widening 0.1f directly would give 0.10000000149; going through the shortest text and parsing
// that as a double gives 0.1. Whole values become JSON integers, so 2.0f is written as 2.
nlohmann::json JsonWriter::number(float value) {
    char buf[32];
#ifdef __EMSCRIPTEN__
    // The web's C++ library cannot write floats with to_chars: the fewest digits that read back as the same float.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) break;
    }
    const double d = std::strtod(buf, nullptr);
#else
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return static_cast<double>(value);
    double d = 0;
    std::from_chars(buf, end, d);
#endif
    if (d == static_cast<double>(static_cast<long long>(d)) && std::abs(d) < 1e15) return static_cast<long long>(d);
    return d;
}

// An empty name means the current node itself, as for a plain list element. A named write turns a
// null node into an object, and a repeated name overwrites the earlier value.
nlohmann::json& JsonWriter::slot(std::string_view name) {
    nlohmann::json& top = *stack_.back();
    return name.empty() ? top : top[std::string(name)];
}

void JsonWriter::visit(std::string_view name, Vec2& v) { slot(name) = {number(v.x), number(v.y)}; }
void JsonWriter::visit(std::string_view name, Vec3& v) { slot(name) = {number(v.x), number(v.y), number(v.z)}; }
void JsonWriter::visit(std::string_view name, Color& c) {
    slot(name) = {number(c.r), number(c.g), number(c.b), number(c.a)};
}

void JsonWriter::visitEnum(std::string_view name, int& value, const EnumInfo& info) {
    // A value with no name in the enum is kept as its raw number.
    const std::string_view* n = info.nameOf(value);
    if (n) slot(name) = std::string(*n);
    else slot(name) = value;
}

void JsonWriter::visitRef(std::string_view name, RefBase& ref) {
    GameObject* o = ref.object();
    slot(name) = o ? nlohmann::json(o->path()) : nlohmann::json(nullptr);
}

void JsonWriter::visitList(std::string_view name, ListAccess& list) {
    nlohmann::json& arr = slot(name);
    arr = nlohmann::json::array();
    for (size_t i = 0; i < list.size(); ++i) {
        arr.push_back(nullptr);
        // The pointer is popped before the next push_back, which may move the array's elements.
        stack_.push_back(&arr.back());
        list.element(i, *this);
        stack_.pop_back();
    }
}

void JsonWriter::visitRecord(std::string_view name, RecordAccess& record) {
    nlohmann::json& obj = slot(name);
    obj = nlohmann::json::object();
    stack_.push_back(&obj);
    record.fields(*this);
    stack_.pop_back();
}

}  // namespace engine
