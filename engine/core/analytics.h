// Analytics: the game's reports of the player's economy and navigation.
// There is no analytics service here: the events the game sends (only while
// its facade is switched on) are appended, one JSON object per line, to
// "analytics.jsonl" in the user's data folder. Main thread only.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/engine_module.h"

namespace eng {

struct AnalyticsField {
  std::string name;
  std::variant<std::string, int, float, bool> value;
};

class AnalyticsSink : public EngineModule {
 public:
  explicit AnalyticsSink(Engine& engine);

  // Appends {"event": event, fields...} as one line, in the order given. A
  // file that cannot be written is logged once and the event is dropped.
  void Record(std::string_view event, const std::vector<AnalyticsField>& fields);

  // "analytics.jsonl" in the data folder, unless SetFile chose another.
  std::filesystem::path file();
  void SetFile(std::filesystem::path file);
  // Events written since the sink was made.
  std::size_t recordedCount() const { return recorded_; }

 private:
  std::filesystem::path file_;
  std::filesystem::path failedFile_;  // the file whose failure was logged
  std::size_t recorded_ = 0;
};

}  // namespace eng
