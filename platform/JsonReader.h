// Reads declared fields from JSON, checking every value against its declared
// type. Used for scene files (references by path, resolved in a second pass once
// the whole file is built), for copies (references by id, re-pointed into the
// copy) and for setting single fields in scripted runs.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Reflect.h"
#include "platform/SceneError.h"

namespace engine {

class JsonReader : public FieldVisitor {
public:
    enum class Pass {
        Values,      // everything but references
        References,  // references only, by path
    };
    // Resolves a reference value (a path, "#id", or {"scene", "path"}) to an object,
    // or throws the reason it cannot.
    using Resolver = std::function<GameObject*(const nlohmann::json& value, std::string& why)>;
    using TemplateCheck = std::function<std::string(const std::string& file)>;

    JsonReader(std::string file, Pass pass) : file_(std::move(file)), pass_(pass) {}
    Resolver resolver;
    TemplateCheck templateCheck;
    // Unknown keys are errors, except these at the top level.
    std::span<const std::string_view> allowedTopKeys;

    // Reads one component or record held in `node`, at JSON pointer `pointer`.
    // The field names `fields` gives are kept while it reads: they are literals.
    void read(const nlohmann::json& node, const std::string& pointer, const std::function<void(FieldVisitor&)>& fields);

    void visit(std::string_view name, bool& value) override;
    void visit(std::string_view name, int& value) override;
    void visit(std::string_view name, float& value) override;
    void visit(std::string_view name, std::string& value) override;
    void visit(std::string_view name, Vec2& value) override;
    void visit(std::string_view name, Vec3& value) override;
    void visit(std::string_view name, Color& value) override;
    void visit(std::string_view name, Picture& value) override;
    void visit(std::string_view name, Clip& value) override;
    void visit(std::string_view name, Template& value) override;
    void visitEnum(std::string_view name, int& value, const EnumInfo& info) override;
    void visitRef(std::string_view name, RefBase& ref) override;
    void visitList(std::string_view name, ListAccess& list) override;
    void visitRecord(std::string_view name, RecordAccess& record) override;

    [[noreturn]] void fail(std::string_view name, const std::string& problem) const;
    static std::string describe(const nlohmann::json& value);
    // A key as one token of a JSON pointer ('~' and '/' escaped).
    static std::string escapePointer(std::string_view token);
    // A text quoted in a message: at most `most` bytes, ending in "..." when cut.
    static std::string shortened(std::string text, size_t most);
    // Whether a JSON number fits the field it is read into; casting one that
    // does not is undefined.
    static bool fitsInt32(const nlohmann::json& number);
    static bool fitsFloat(const nlohmann::json& number);

private:
    // A node being read; its JSON pointer is only spelled out for a message.
    struct Frame {
        const nlohmann::json* node;
        std::string_view key;  // under the frame before it: by this key, then this index if indexed
        bool indexed;
        size_t index;
        size_t firstDeclared;  // its field names in declared_, from here on
    };
    const nlohmann::json* node(std::string_view name, bool wantValues);
    void expect(std::string_view name, bool ok, const std::string& kind, const nlohmann::json& found) const;
    void inRange(std::string_view name, const nlohmann::json& number, bool fits) const;
    // A list of lo to hi numbers that each fit a float.
    void floats(std::string_view name, const nlohmann::json& list, size_t lo, size_t hi, const std::string& kind) const;
    void checkUnknown(const Frame& f, bool top) const;
    std::string pointerTo(std::string_view name) const;
    std::string pointerOf(size_t frames) const;  // of the node the first `frames` frames lead to
    void push(const nlohmann::json& n, std::string_view key, bool indexed = false, size_t index = 0) {
        stack_.push_back({&n, key, indexed, index, declared_.size()});
    }
    void pop() {
        declared_.resize(stack_.back().firstDeclared);
        stack_.pop_back();
    }

    std::string file_;
    Pass pass_;
    std::string base_;  // the pointer read() was given
    std::vector<Frame> stack_;
    std::vector<std::string_view> declared_;  // field names the fields functions asked for
};

}  // namespace engine
