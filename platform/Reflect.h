// Declare a field once. Every component and record lists its fields in one
// reflect(FieldVisitor&) function; that single list drives loading from scene
// files, copying templates, the state dump of headless runs and the validator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/Assets.h"
#include "platform/Math.h"

namespace engine {

class GameObject;
class RefBase;

// Value names of an enumeration, for scene files and dumps.
struct EnumInfo {
    std::string_view typeName;
    std::vector<std::pair<int, std::string_view>> values;
    const std::string_view* nameOf(int value) const;
    const int* valueOf(std::string_view name) const;
};

// The names of a written-out list of enumerators ("Left, Center, Right"),
// numbered from 0 in order. The list must outlive the table (a literal does).
EnumInfo enumInfoFromList(std::string_view typeName, std::string_view list);
constexpr bool bareNames(std::string_view list) { return list.find('=') == std::string_view::npos; }

// Declares an enumeration and its value names from one list, at namespace
// scope, so that a name can never drift from its value:
//
//   TK_ENUM(TextAlign, Left, Center, Right)
//
// The values count from 0 in the order written.
#define TK_ENUM(Name, ...)                                                                             \
    enum class Name { __VA_ARGS__ };                                                                   \
    static_assert(::engine::bareNames(#__VA_ARGS__), #Name ": values count from 0, no = in the list"); \
    inline const ::engine::EnumInfo& enumInfo(Name) {                                                  \
        static const ::engine::EnumInfo info = ::engine::enumInfoFromList(#Name, #__VA_ARGS__);        \
        return info;                                                                                   \
    }

// The value names of an enumeration declared with TK_ENUM, found beside it.
template <class E>
struct EnumTraits {
    static const EnumInfo& info() { return enumInfo(E{}); }
};

class ListAccess;
class RecordAccess;

// A visitor sees every declared field. An empty name means "the value itself"
// (used for the elements of a list).
class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void visit(std::string_view name, bool& value) = 0;
    virtual void visit(std::string_view name, int& value) = 0;
    virtual void visit(std::string_view name, float& value) = 0;
    virtual void visit(std::string_view name, std::string& value) = 0;
    virtual void visit(std::string_view name, Vec2& value) = 0;
    virtual void visit(std::string_view name, Vec3& value) = 0;
    virtual void visit(std::string_view name, Color& value) = 0;
    virtual void visit(std::string_view name, Picture& value) = 0;
    virtual void visit(std::string_view name, Clip& value) = 0;
    virtual void visit(std::string_view name, Template& value) = 0;
    virtual void visitEnum(std::string_view name, int& value, const EnumInfo& info) = 0;
    virtual void visitRef(std::string_view name, RefBase& ref) = 0;
    virtual void visitList(std::string_view name, ListAccess& list) = 0;
    virtual void visitRecord(std::string_view name, RecordAccess& record) = 0;
};

class ListAccess {
public:
    virtual ~ListAccess() = default;
    virtual size_t size() const = 0;
    virtual void resize(size_t n) = 0;
    virtual void element(size_t i, FieldVisitor& v) = 0;
    // What one element is, for messages ("a number", "a path to an object" ...).
    virtual std::string elementKind() const = 0;
};

class RecordAccess {
public:
    virtual ~RecordAccess() = default;
    virtual void fields(FieldVisitor& v) = 0;
};

template <class T>
concept Record = requires(T& t, FieldVisitor& v) { t.reflect(v); };

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
void field(FieldVisitor& v, std::string_view name, T& value);

template <class T>
std::string kindOf();

template <class T>
class VectorAccess final : public ListAccess {
public:
    explicit VectorAccess(std::vector<T>& vec) : vec_(vec) {}
    size_t size() const override { return vec_.size(); }
    void resize(size_t n) override { vec_.resize(n); }
    void element(size_t i, FieldVisitor& v) override {
        if constexpr (std::is_same_v<T, bool>) {
            bool tmp = vec_[i];
            field(v, "", tmp);
            vec_[i] = tmp;
        } else {
            field(v, "", vec_[i]);
        }
    }
    std::string elementKind() const override { return kindOf<T>(); }

private:
    std::vector<T>& vec_;
};

template <class T>
class RecordAdapter final : public RecordAccess {
public:
    explicit RecordAdapter(T& rec) : rec_(rec) {}
    void fields(FieldVisitor& v) override { rec_.reflect(v); }

private:
    T& rec_;
};

template <class T>
void field(FieldVisitor& v, std::string_view name, T& value) {
    if constexpr (std::is_enum_v<T>) {
        int tmp = static_cast<int>(value);
        v.visitEnum(name, tmp, EnumTraits<T>::info());
        value = static_cast<T>(tmp);
    } else if constexpr (IsVector<T>::value) {
        VectorAccess<typename T::value_type> list(value);
        v.visitList(name, list);
    } else if constexpr (std::is_base_of_v<RefBase, T>) {
        v.visitRef(name, value);
    } else if constexpr (Record<T>) {
        RecordAdapter<T> rec(value);
        v.visitRecord(name, rec);
    } else {
        v.visit(name, value);
    }
}

// Describes a value kind for validator messages.
template <class T>
std::string kindOf() {
    if constexpr (std::is_same_v<T, bool>) return "true or false";
    else if constexpr (std::is_same_v<T, int>) return "a whole number";
    else if constexpr (std::is_same_v<T, float>) return "a number";
    else if constexpr (std::is_same_v<T, std::string>) return "a text";
    else if constexpr (std::is_same_v<T, Vec2>) return "[x, y]";
    else if constexpr (std::is_same_v<T, Vec3>) return "[x, y, z]";
    else if constexpr (std::is_same_v<T, Color>) return "a colour [r, g, b, a]";
    else if constexpr (std::is_same_v<T, Picture>) return "a picture name";
    else if constexpr (std::is_same_v<T, Clip>) return "a sound clip name";
    else if constexpr (std::is_same_v<T, Template>) return "a template file";
    else if constexpr (std::is_enum_v<T>) return "a value of " + std::string(EnumTraits<T>::info().typeName);
    else if constexpr (IsVector<T>::value) return "a list";
    else if constexpr (std::is_base_of_v<RefBase, T>) return "a reference";
    else return "a record";
}

// Declares a field under its own C++ name, letter for letter.
#define TK_FIELD(v, member) ::engine::field(v, #member, member)

}  // namespace engine
