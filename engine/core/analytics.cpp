/*
 * Turns each event into one line of JSON and appends it to a file that is opened afresh every
 * time, so a path given to SetFile applies from the next event.
 */
#include "engine/core/analytics.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/base/log.h"
#include "engine/core/engine.h"

namespace eng {

AnalyticsSink::AnalyticsSink(Engine& engine) : EngineModule(engine) {}

std::filesystem::path AnalyticsSink::file() {
  if (file_.empty()) return engine().device().persistentDataFolder() / "analytics.jsonl";
  return file_;
}

void AnalyticsSink::SetFile(std::filesystem::path file) { file_ = std::move(file); }

void AnalyticsSink::Record(std::string_view event, const std::vector<AnalyticsField>& fields) {
  nlohmann::ordered_json line;
  line["event"] = std::string(event);
  for (const AnalyticsField& field : fields) {
    // Each value keeps its own JSON type. A repeated name overwrites the earlier value, and a
    // field named "event" replaces the event's name.
    std::visit([&](const auto& value) { line[field.name] = value; }, field.value);
  }
  // Item names come from tables and stored records: a byte that is not UTF-8
  // is replaced rather than losing the event.
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);

  const std::filesystem::path path = file();
  std::ofstream out(path, std::ios::app | std::ios::binary);
  if (out) out << text << '\n';
  // Flushing before the test makes a failed write show up as well as a failed open.
  out.flush();
  if (!out) {
    if (failedFile_ != path) Log::Error("Analytics: cannot write " + path.string() + "; events are dropped");
    failedFile_ = path;
    return;
  }
  ++recorded_;
}

}  // namespace eng
