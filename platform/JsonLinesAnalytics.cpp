#include "platform/JsonLinesAnalytics.h"

#include "platform/Journal.h"

namespace engine {

JsonLinesAnalytics::JsonLinesAnalytics(const std::filesystem::path& file)
    : file_(file), out_(file, std::ios::app | std::ios::binary) {
    if (!out_) problem_ = "analytics: cannot open " + file_.string() + " for appending; events are not logged";
}

void JsonLinesAnalytics::send(const std::string& event, const std::string& key, const std::string& value) {
    nlohmann::json line = {{"event", event}, {"key", key}, {"value", value}};
    Journal::note("analytics", line);
    if (!problem_.empty()) return;
    // Texts are written as UTF-8, not \u escapes; broken UTF-8 is replaced rather than thrown on.
    out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out_.flush();
    if (!out_) problem_ = "analytics: cannot write to " + file_.string() + "; events are no longer logged";
}

}  // namespace engine
