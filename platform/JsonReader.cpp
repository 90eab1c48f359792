/*
 * Fills reflected fields from JSON, throwing a SceneError with the file and the JSON Pointer of
 * the place when a value does not suit. read puts the node on a stack and runs the field
 * declarations, whose visits look up their key through node, check the value and then store it.
 * List elements and records push a frame, so nested visits look inside them. One pass handles
 * plain values and unknown keys, the other resolves references. A missing key leaves its field as
 * it was.
 */
#include "platform/JsonReader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/GameObject.h"

namespace engine {

// JSON Pointer reserves "~" and "/". Going character by character keeps the "~" of a new "~1" from
// being escaped again: "a/b~c" becomes "a~1b~0c".
std::string JsonReader::escapePointer(std::string_view token) {
    std::string out;
    for (char c : token) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

// The limit counts bytes and includes the three dots, so `most` must be at least 3. With 43, a
// longer text is cut at byte 40, or earlier if that byte continues a letter.
std::string JsonReader::shortened(std::string text, size_t most) {
    if (text.size() <= most) return text;
    // Cut before a whole letter: half a UTF-8 sequence cannot be printed as JSON.
    size_t cut = most - 3;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

std::string JsonReader::describe(const nlohmann::json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    if (v.is_number()) return v.dump();
    if (v.is_string()) {
        std::string s = v.get<std::string>();
        return "\"" + shortened(s, 43) + "\"";
    }
    if (v.is_array()) return "a list";
    return "an object";
}

// Frame 0 is the root, already named by base_, so the walk starts at 1. A frame for element 2 of
// "items" adds "/items/2".
std::string JsonReader::pointerOf(size_t frames) const {
    std::string out = base_;
    for (size_t i = 1; i < frames; ++i) {
        if (!stack_[i].key.empty()) out += "/" + escapePointer(stack_[i].key);
        if (stack_[i].indexed) out += "/" + std::to_string(stack_[i].index);
    }
    return out;
}

std::string JsonReader::pointerTo(std::string_view name) const {
    std::string base = pointerOf(stack_.size());
    return name.empty() ? base : base + "/" + escapePointer(name);
}


void JsonReader::fail(std::string_view name, const std::string& problem) const {
    throw SceneError(file_, pointerTo(name), problem);
}

void JsonReader::expect(std::string_view name, bool ok, const std::string& kind, const nlohmann::json& found) const {
    if (!ok) fail(name, "expected " + kind + ", found " + describe(found));
}

// Null tells the caller to leave its field alone. Plain values pass wantValues and are skipped in
// the reference pass; references, lists and records do not, because references may lie inside
// them. An empty name means the frame's own value. The name is noted as declared before the
// lookup, so that checkUnknown can list it even when the key is absent.
const nlohmann::json* JsonReader::node(std::string_view name, bool wantValues) {
    if (pass_ == Pass::References && wantValues) return nullptr;  // unknown keys are checked with the values
    const nlohmann::json* top = stack_.back().node;
    if (name.empty()) return top;
    declared_.push_back(name);
    if (!top->is_object()) return nullptr;
    auto it = top->find(name);
    return it == top->end() ? nullptr : &*it;
}

void JsonReader::read(const nlohmann::json& n, const std::string& pointer,
                      const std::function<void(FieldVisitor&)>& fields) {
    base_ = pointer;
    stack_.clear();  // what a read that threw left
    declared_.clear();
    push(n, {});
    fields(*this);
    checkUnknown(stack_.back(), true);
    pop();
}

// Compares the object's keys with the names its fields asked for, so it must run after they have
// been visited. At the top level allowedTopKeys are accepted too.
void JsonReader::checkUnknown(const Frame& f, bool top) const {
    if (pass_ != Pass::Values || !f.node->is_object()) return;
    const auto declared = std::span(declared_).subspan(f.firstDeclared);
    for (auto it = f.node->begin(); it != f.node->end(); ++it) {
        if (std::find(declared.begin(), declared.end(), it.key()) != declared.end() ||
            (top && std::find(allowedTopKeys.begin(), allowedTopKeys.end(), it.key()) != allowedTopKeys.end()))
            continue;
        std::string known;
        for (const auto& k : declared) known += (known.empty() ? "" : ", ") + std::string(k);
        if (top)
            for (const auto& k : allowedTopKeys) known += (known.empty() ? "" : ", ") + std::string(k);
        // The frame's index in the stack plus one is the number of frames pointerOf should walk; f
        // must therefore be an element of stack_, not a copy.
        throw SceneError(file_, pointerOf(static_cast<size_t>(&f - stack_.data()) + 1) + "/" + escapePointer(it.key()),
                         "unknown field \"" + it.key() + "\"; expected one of " + known);
    }
}

void JsonReader::visit(std::string_view name, bool& v) {
    if (auto* n = node(name, true)) {
        expect(name, n->is_boolean(), "true or false", *n);
        v = n->get<bool>();
    }
}

// Compared as a double before any cast: a huge number does not fit a long long either.
bool JsonReader::fitsInt32(const nlohmann::json& number) {
    const double x = number.get<double>();
    return x >= INT32_MIN && x <= INT32_MAX;
}

bool JsonReader::fitsFloat(const nlohmann::json& number) { return std::fabs(number.get<double>()) <= FLT_MAX; }

void JsonReader::inRange(std::string_view name, const nlohmann::json& number, bool fits) const {
    if (!fits) fail(name, "the number " + number.dump() + " is out of range");
}

void JsonReader::visit(std::string_view name, int& v) {
    if (auto* n = node(name, true)) {
        // Anything that is not a number becomes 0.5, which fails the whole-number test and gives
        // the same message. 3.0 passes as 3.
        const double x = n->is_number() ? n->get<double>() : 0.5;
        expect(name, x == std::floor(x), "a whole number", *n);
        inRange(name, *n, fitsInt32(*n));
        v = static_cast<int>(x);
    }
}

// The range is checked before the conversion, since a double such as 1e39 has no float to become.
void JsonReader::visit(std::string_view name, float& v) {
    if (auto* n = node(name, true)) {
        expect(name, n->is_number(), "a number", *n);
        inRange(name, *n, fitsFloat(*n));
        v = n->get<float>();
    }
}

void JsonReader::visit(std::string_view name, std::string& v) {
    if (auto* n = node(name, true)) {
        expect(name, n->is_string(), "a text", *n);
        v = n->get<std::string>();
    }
}

static bool numbers(const nlohmann::json& n, size_t lo, size_t hi) {
    if (!n.is_array() || n.size() < lo || n.size() > hi) return false;
    for (const auto& x : n)
        if (!x.is_number()) return false;
    return true;
}

// Settles length, element types and range, so callers can index the array and convert without
// further checks.
void JsonReader::floats(std::string_view name, const nlohmann::json& n, size_t lo, size_t hi, const std::string& kind) const {
    expect(name, numbers(n, lo, hi), kind, n);
    for (const auto& x : n) inRange(name, x, fitsFloat(x));
}

void JsonReader::visit(std::string_view name, Vec2& v) {
    if (auto* n = node(name, true)) {
        floats(name, *n, 2, 2, "[x, y]");
        v = {(*n)[0].get<float>(), (*n)[1].get<float>()};
    }
}

void JsonReader::visit(std::string_view name, Vec3& v) {
    if (auto* n = node(name, true)) {
        floats(name, *n, 2, 3, "[x, y] or [x, y, z]");
        // A missing z becomes 0: [1, 2] reads as (1, 2, 0).
        v = {(*n)[0].get<float>(), (*n)[1].get<float>(), n->size() > 2 ? (*n)[2].get<float>() : 0.0f};
    }
}

void JsonReader::visit(std::string_view name, Color& c) {
    if (auto* n = node(name, true)) {
        floats(name, *n, 3, 4, "a colour [r, g, b] or [r, g, b, a] with parts from 0 to 1");
        // Tested as doubles, before rounding to float could turn 1.00000001 into an acceptable 1.
        // Without a fourth part the alpha is 1.
        for (const auto& x : *n)
            if (x.get<double>() < 0 || x.get<double>() > 1) fail(name, "colour parts go from 0 to 1, found " + x.dump());
        c = {(*n)[0].get<float>(), (*n)[1].get<float>(), (*n)[2].get<float>(), n->size() > 3 ? (*n)[3].get<float>() : 1.0f};
    }
}

void JsonReader::visit(std::string_view name, Picture& v) {
    if (auto* n = node(name, true)) {
        expect(name, n->is_string(), "a picture name", *n);
        v.name = n->get<std::string>();
    }
}

void JsonReader::visit(std::string_view name, Clip& v) {
    if (auto* n = node(name, true)) {
        expect(name, n->is_string(), "a sound clip name", *n);
        v.name = n->get<std::string>();
    }
}

void JsonReader::visit(std::string_view name, Template& v) {
    if (auto* n = node(name, true)) {
        expect(name, n->is_string(), "a template file under assets/", *n);
        v.file = n->get<std::string>();
        if (pass_ == Pass::Values && templateCheck && !v.file.empty()) {
            // An empty answer means the file is accepted; otherwise the answer is the problem to
            // report. An empty file name is not checked.
            std::string why = templateCheck(v.file);
            if (!why.empty()) fail(name, why);
        }
    }
}

// Takes a value's name or its number. The range test comes before get<int>, which would otherwise
// cut a large number down to one that might match. A number written as 3.0 is refused, as it is
// not stored as an integer.
void JsonReader::visitEnum(std::string_view name, int& v, const EnumInfo& info) {
    auto* n = node(name, true);
    if (!n) return;
    if (n->is_number_integer() && fitsInt32(*n) && info.nameOf(n->get<int>())) {
        v = n->get<int>();
        return;
    }
    if (n->is_string())
        if (const int* x = info.valueOf(n->get<std::string>())) {
            v = *x;
            return;
        }
    std::string names;
    for (const auto& [value, vn] : info.values) names += (names.empty() ? "" : ", ") + std::string(vn);
    fail(name, "expected one of " + std::string(info.typeName) + " (" + names + "), found " + describe(*n));
}

void JsonReader::visitRef(std::string_view name, RefBase& ref) {
    auto* n = node(name, false);
    if (!n) return;
    // Comes after node, so the key counts as declared in the values pass although nothing is read
    // yet.
    if (pass_ == Pass::Values) return;
    // Null or an empty text clears the reference, unlike a missing key, which keeps it.
    if (n->is_null() || (n->is_string() && n->get<std::string>().empty())) {
        ref.setId(0);
        return;
    }
    std::string why;
    GameObject* o = resolver ? resolver(*n, why) : nullptr;
    if (!o) fail(name, why.empty() ? "expected a path to an object, found " + describe(*n) : why);
    // The object must carry the component the reference is for, otherwise the path is refused here
    // and not at first use.
    if (!ref.accepts(*o))
        fail(name, "expected an object with a " + std::string(ref.requiredComponent()) + ", but " + o->path() +
                       " has none");
    ref.setId(o->id());
}

void JsonReader::visitList(std::string_view name, ListAccess& list) {
    auto* n = node(name, false);
    if (!n) return;
    if (!n->is_array()) {
        // The values pass reports a wrong shape, so this one just skips it.
        if (pass_ == Pass::References) return;
        fail(name, "expected a list of " + list.elementKind() + ", found " + describe(*n));
    }
    // The list takes the file's length: an empty array empties it, while a missing key keeps the
    // elements it had.
    list.resize(n->size());
    for (size_t i = 0; i < n->size(); ++i) {
        push((*n)[i], name, true, i);
        list.element(i, *this);
        pop();
    }
}

void JsonReader::visitRecord(std::string_view name, RecordAccess& record) {
    auto* n = node(name, false);
    if (!n) return;
    if (!n->is_object()) {
        if (pass_ == Pass::References) return;
        fail(name, "expected a record {...}, found " + describe(*n));
    }
    push(*n, name);
    record.fields(*this);
    // Runs before pop, while the record's frame is still on the stack to supply its keys and
    // pointer.
    checkUnknown(stack_.back(), false);
    pop();
}

}  // namespace engine
