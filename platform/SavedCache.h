// The values of a saved-values store held in memory, with what its open groups
// wrote so they can be undone. Both stores keep their values in one: the memory
// store has nothing else, the disk store writes out what it is told is finished.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class SavedCache {
public:
    SavedCache() = default;
    explicit SavedCache(std::map<std::string, int32_t> values) : values_(std::move(values)) {}

    int32_t read(const std::string& key) const;
    bool present(const std::string& key) const { return values_.count(key) != 0; }
    const std::map<std::string, int32_t>& all() const { return values_; }

    // Whether the write stands alone, outside any group, and is finished now.
    bool write(const std::string& key, int32_t value);
    void begin() { groups_.push_back(undo_.size()); }
    // Closes the innermost group. Once the outermost one closes, what the groups
    // wrote, each key with its last value; empty before that.
    std::map<std::string, int32_t> commit();
    void rollback();

private:
    struct Undo {
        std::string key;
        std::optional<int32_t> before;  // none: the key was never written
    };

    std::map<std::string, int32_t> values_;
    std::vector<Undo> undo_;      // every write of the open groups, in order
    std::vector<size_t> groups_;  // where each open group's writes start in undo_
};

}  // namespace engine
