// Saved values that tell a test each moment the game could be killed with
// something of its progress finished: right after every write() and after every
// outermost commit(). Everything else goes to the store it watches.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "platform/SavedValues.h"

namespace doubles {

class WatchedSavedValues : public engine::SavedValues {
public:
    WatchedSavedValues(engine::SavedValues& store, std::function<void()> finished)
        : store_(store), finished_(std::move(finished)) {}

    int32_t read(const std::string& key) const override { return store_.read(key); }
    void write(const std::string& key, int32_t value) override {
        store_.write(key, value);
        finished_();
    }
    bool present(const std::string& key) const override { return store_.present(key); }
    std::map<std::string, int32_t> all() const override { return store_.all(); }
    void begin() override {
        store_.begin();
        ++open_;
    }
    void commit() override {
        store_.commit();
        if (--open_ == 0) finished_();
    }
    void rollback() override {
        store_.rollback();
        --open_;
    }

private:
    engine::SavedValues& store_;
    std::function<void()> finished_;
    int open_ = 0;  // groups
};

}  // namespace doubles
