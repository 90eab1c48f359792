// Helpers of the sound tests: a throw-away folder, an environment variable set
// for one test, and the messages a sound bank or output had to say.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/SoundBank.h"

namespace soundtest {

// Gives a sound test state that undoes itself at scope end, a collector for reported strings and a
// PATH search. Copying either guard is barred, since the copy would repeat the undo.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tk-sound-XXXXXX").string();
        // mkdtemp fills in the X's within pattern itself; on failure the empty path_ makes the
        // destructor remove nothing.
        path_ = mkdtemp(pattern.data()) ? pattern : "";
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // Copied before setenv can invalidate the pointer; a variable that was unset leaves old_
        // empty and is unset again.
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object.
    const char* name_;
    std::optional<std::string> old_;
};

struct Messages {
    std::vector<std::string> said;
    engine::SoundMessages sink() {
        // The callback captures this, so the Messages must outlive it.
        return [this](const std::string& m) { said.push_back(m); };
    }
};

inline bool espeakInstalled() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    // For "/a:/b", at goes 0, 3, then 6, past size 5, ending the loop; empty entries are skipped.
    for (size_t at = 0; at <= dirs.size();) {
        size_t end = dirs.find(':', at);
        if (end == std::string::npos) end = dirs.size();
        if (end > at && access((dirs.substr(at, end - at) + "/espeak-ng").c_str(), X_OK) == 0) return true;
        at = end + 1;
    }
    return false;
}

}  // namespace soundtest
