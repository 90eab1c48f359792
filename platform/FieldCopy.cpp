/*
 * Copies a component in two passes over a shared value list. Recorder goes through the source's
 * reflect() and appends what it meets; Writer goes through the target's reflect() and takes the
 * values back in the same order. Nothing is stored about field names, so position alone ties a
 * value to its field and both components must declare the same fields in the same order.
 * References are translated through the remap table while being written.
 */
#include "platform/FieldCopy.h"

#include <string>
#include <variant>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace engine {

namespace {

// Ids and list sizes get types of their own because std::get by type needs each alternative to
// occur once, and size_t and uint64_t may be the same type.
struct ObjectId {
    uint64_t id;
};
struct ListSize {
    size_t n;
};
using Value = std::variant<bool, int, float, std::string, Vec2, Vec3, Color, Picture, Clip, Template, ObjectId, ListSize>;

// Every leaf value, list length and reference, in visiting order.
class Recorder final : public FieldVisitor {
public:
    explicit Recorder(std::vector<Value>& values) : values(values) {}
    std::vector<Value>& values;

    void visit(std::string_view, bool& v) override { values.emplace_back(v); }
    void visit(std::string_view, int& v) override { values.emplace_back(v); }
    void visit(std::string_view, float& v) override { values.emplace_back(v); }
    void visit(std::string_view, std::string& v) override { values.emplace_back(v); }
    void visit(std::string_view, Vec2& v) override { values.emplace_back(v); }
    void visit(std::string_view, Vec3& v) override { values.emplace_back(v); }
    void visit(std::string_view, Color& v) override { values.emplace_back(v); }
    void visit(std::string_view, Picture& v) override { values.emplace_back(v); }
    void visit(std::string_view, Clip& v) override { values.emplace_back(v); }
    void visit(std::string_view, Template& v) override { values.emplace_back(v); }
    void visitEnum(std::string_view, int& v, const EnumInfo&) override { values.emplace_back(v); }
    void visitRef(std::string_view, RefBase& r) override { values.emplace_back(ObjectId{r.id()}); }
    // The size goes ahead of the elements so that Writer can resize before it fills: a list {4, 7}
    // is recorded as ListSize 2, then 4, then 7. A record adds no entry itself, just those of its
    // fields.
    void visitList(std::string_view, ListAccess& list) override {
        values.emplace_back(ListSize{list.size()});
        for (size_t i = 0; i < list.size(); ++i) list.element(i, *this);
    }
    void visitRecord(std::string_view, RecordAccess& record) override { record.fields(*this); }
};

class Writer final : public FieldVisitor {
public:
    Writer(std::vector<Value>& values, const std::unordered_map<uint64_t, uint64_t>& remap)
        : values_(values), remap_(remap) {}

    void visit(std::string_view, bool& v) override { take(v); }
    void visit(std::string_view, int& v) override { take(v); }
    void visit(std::string_view, float& v) override { take(v); }
    void visit(std::string_view, std::string& v) override { take(v); }
    void visit(std::string_view, Vec2& v) override { take(v); }
    void visit(std::string_view, Vec3& v) override { take(v); }
    void visit(std::string_view, Color& v) override { take(v); }
    void visit(std::string_view, Picture& v) override { take(v); }
    void visit(std::string_view, Clip& v) override { take(v); }
    void visit(std::string_view, Template& v) override { take(v); }
    void visitEnum(std::string_view, int& v, const EnumInfo&) override { take(v); }
    // With remap {5: 12}, a recorded 5 becomes 12, while an 8 that has no entry stays 8 and still
    // points at the object outside the copy.
    void visitRef(std::string_view, RefBase& r) override {
        ObjectId ref{};
        take(ref);
        auto it = remap_.find(ref.id);
        r.setId(it != remap_.end() ? it->second : ref.id);
    }
    void visitList(std::string_view, ListAccess& list) override {
        ListSize size{};
        take(size);
        list.resize(size.n);
        for (size_t i = 0; i < size.n; ++i) list.element(i, *this);
    }
    void visitRecord(std::string_view, RecordAccess& record) override { record.fields(*this); }

private:
    // Moves the next value out, so an entry can be read once. A type that differs from the
    // recorded one makes std::get throw std::bad_variant_access.
    template <class T>
    void take(T& v) {
        v = std::move(std::get<T>(values_[next_++]));
    }
    std::vector<Value>& values_;
    const std::unordered_map<uint64_t, uint64_t>& remap_;
    size_t next_ = 0;
};

}  // namespace

void FieldCopy::copy(Component& from, Component& to, const std::unordered_map<uint64_t, uint64_t>& remap) {
    // One list of values serves every copy, so that copying a tree allocates no list.
    thread_local std::vector<Value> values;
    // Drops the previous copy's values but keeps the capacity; Writer starts at index 0, so
    // leftovers would be taken for this component's fields.
    values.clear();
    Recorder recorder(values);
    from.reflect(recorder);
    Writer writer(values, remap);
    to.reflect(writer);
}

}  // namespace engine
