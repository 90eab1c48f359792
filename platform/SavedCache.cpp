/*
 * Keeps named integers in memory with an undo log for nested groups of writes. While a group is
 * open, write() logs the value a key had before; rollback() walks the log back to the mark of the
 * innermost group.
 */
#include "platform/SavedCache.h"

namespace engine {

int32_t SavedCache::read(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool SavedCache::write(const std::string& key, int32_t value) {
    if (!groups_.empty()) {
        auto it = values_.find(key);
        undo_.push_back({key, it == values_.end() ? std::nullopt : std::optional<int32_t>(it->second)});
    }
    values_[key] = value;
    return groups_.empty();
}

std::map<std::string, int32_t> SavedCache::commit() {
    if (groups_.empty()) return {};
    groups_.pop_back();
    // An inner commit drops only its mark: its log entries now belong to the enclosing group,
    // whose rollback still undoes them.
    if (!groups_.empty()) return {};
    std::map<std::string, int32_t> written;
    for (const Undo& u : undo_) written[u.key] = values_.at(u.key);
    undo_.clear();
    return written;
}

void SavedCache::rollback() {
    if (groups_.empty()) return;
    const size_t from = groups_.back();
    groups_.pop_back();
    // Newest first, so each key ends with the value it had before the group.
    while (undo_.size() > from) {
        const Undo& u = undo_.back();
        if (u.before) values_[u.key] = *u.before;
        else values_.erase(u.key);
        undo_.pop_back();
    }
}

}  // namespace engine
