// The saved-values store: named 32-bit integers that survive restarts.
// A key never written reads as 0.
#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <string>

namespace engine {

class SavedValues {
public:
    virtual ~SavedValues() = default;
    virtual int32_t read(const std::string& key) const = 0;
    // Durable when the call returns; inside a group, when the group commits.
    virtual void write(const std::string& key, int32_t value) = 0;
    virtual bool present(const std::string& key) const = 0;
    virtual std::map<std::string, int32_t> all() const = 0;

    // A group holds the writes of one player action, kept all together or not at
    // all. Reads see its writes at once; the disk gets them in one transaction
    // when the outermost open group commits. rollback() undoes the writes of the
    // innermost open group and closes it.
    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;

    // A group for the length of a scope: committed at its end, rolled back when
    // an exception leaves it, so an action cut short keeps none of its writes.
    class Group {
    public:
        explicit Group(SavedValues& store) : store_(store), exceptions_(std::uncaught_exceptions()) { store_.begin(); }
        ~Group() {
            if (std::uncaught_exceptions() > exceptions_) store_.rollback();
            else store_.commit();
        }
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;

    private:
        SavedValues& store_;
        int exceptions_;
    };
};

}  // namespace engine
