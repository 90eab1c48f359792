// Writes declared fields as JSON: for dumps (references as scene paths) and for
// copying (references as object ids).
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "platform/Reflect.h"

namespace engine {

class Component;

class JsonWriter : public FieldVisitor {
public:
    // The bottom entry points into this object, so a writer must stay where it was built.
    JsonWriter() { stack_.push_back(&root_); }

    // This is the live tree, valid only as long as the writer; dump() returns a copy because its
    // writer is local.
    nlohmann::json& result() { return root_; }
    static nlohmann::json dump(Component& component);
    // Floats print as their shortest decimal form (0.1, not 0.100000001).
    static nlohmann::json number(float value);

    void visit(std::string_view name, bool& value) override { slot(name) = value; }
    void visit(std::string_view name, int& value) override { slot(name) = value; }
    void visit(std::string_view name, float& value) override { slot(name) = number(value); }
    void visit(std::string_view name, std::string& value) override { slot(name) = value; }
    void visit(std::string_view name, Vec2& value) override;
    void visit(std::string_view name, Vec3& value) override;
    void visit(std::string_view name, Color& value) override;
    void visit(std::string_view name, Picture& value) override { slot(name) = value.name; }
    void visit(std::string_view name, Clip& value) override { slot(name) = value.name; }
    void visit(std::string_view name, Template& value) override { slot(name) = value.file; }
    void visitEnum(std::string_view name, int& value, const EnumInfo& info) override;
    void visitRef(std::string_view name, RefBase& ref) override;
    void visitList(std::string_view name, ListAccess& list) override;
    void visitRecord(std::string_view name, RecordAccess& record) override;

private:
    // The reference is meant for immediate use: finding a named slot creates the key, holding null
    // until it is assigned.
    nlohmann::json& slot(std::string_view name);
    // Starting as an object makes a component that declares no fields dump as {} and not null.
    nlohmann::json root_ = nlohmann::json::object();
    // Nodes being written, innermost last; they belong to root_, and the method that pushes one
    // also pops it.
    std::vector<nlohmann::json*> stack_;
};

}  // namespace engine
