// Analytics written to a JSON-lines log: one line {"event","key","value"} per event,
// appended and flushed at once so a crash loses nothing. Each event is also noted in
// the journal channel "analytics". A log that cannot be written does not stop the
// game: events still reach the journal and problem() says what went wrong.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Analytics.h"

namespace engine {

class JsonLinesAnalytics : public Analytics {
public:
    explicit JsonLinesAnalytics(const std::filesystem::path& file);

    void send(const std::string& event, const std::string& key, const std::string& value) override;

    // One line naming the file and the failure; empty while the log is fine.
    const std::string& problem() const { return problem_; }

private:
    std::filesystem::path file_;
    std::ofstream out_;
    std::string problem_;
};

}  // namespace engine
