#include "foundation/kv_global_script.h"

#include <cstddef>
#include <limits>
#include <string>

#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/platform/log_text.h"
#include "engine/resources/resources.h"
#include "foundation/kv_datetime_util.h"

namespace {

constexpr std::string_view kLogCfg = "LogCfg";
// The game writes on channel 0 only; a file with this many items was not
// written by hand and is worth a word in the log.
constexpr std::size_t kManyItems = 1000;
// An odd item is shown in the warning at most this long, so a file of binary
// garbage gives one readable line.
constexpr std::size_t kShownItemLength = 32;

struct OddItems {
  std::size_t count = 0;
  std::size_t firstIndex = 0;
  std::string_view first;
};

std::string ShowItem(std::string_view item) {
  if (item.size() <= kShownItemLength) return eng::QuoteForLog(item);
  return eng::QuoteForLog(item.substr(0, kShownItemLength)) + "...";
}

}  // namespace

eng::Ref<KvGlobalScript> KvGlobalScript::singleton;

KvGlobalScript& KvGlobalScript::s_Singleton() {
  if (KvGlobalScript* host = singleton.get(); host && !host->object().IsDestroying()) return *host;
  eng::Object& object = eng::Object::Create("GlobalCoroutine");
  object.MarkPersistent();
  KvGlobalScript& host = object.AddComponent<KvGlobalScript>();
  singleton = host;
  if (!host.flagsRead_) host.ReadLogCfg();
  return host;
}

void KvGlobalScript::Awake() {
  if (!flagsRead_) ReadLogCfg();
}

void KvGlobalScript::ReadLogCfg() {
  flagsRead_ = true;
  logFlagDic.clear();
  auto& resources = engine().Module<eng::Resources>();
  if (!resources.Exists(kLogCfg)) {
    eng::Log::Warning("LogCfg: the text asset \"LogCfg\" is missing; every log channel is off");
    return;
  }
  std::shared_ptr<const eng::TextAsset> asset = resources.LoadText(kLogCfg);
  if (!asset) return;  // LoadText logged why
  std::string_view text = asset->text();

  // Split at every ","; nothing is trimmed, so "1 " and "1\n" are off. An
  // empty text is one empty item.
  OddItems odd;
  std::size_t begin = 0;
  while (true) {
    std::size_t comma = text.find(',', begin);
    std::string_view item = text.substr(begin, comma == std::string_view::npos ? std::string_view::npos : comma - begin);
    const bool on = item == "1";
    if (!on && item != "0" && !text.empty()) {
      if (odd.count++ == 0) {
        odd.firstIndex = logFlagDic.size();
        odd.first = item;
      }
    }
    logFlagDic.push_back(on);
    // A channel past the largest int could never be written to.
    if (comma == std::string_view::npos ||
        logFlagDic.size() == static_cast<std::size_t>(std::numeric_limits<int>::max())) {
      break;
    }
    begin = comma + 1;
  }

  if (odd.count > 0) {
    eng::Log::Warning("LogCfg: " + std::to_string(odd.count) + " of " + std::to_string(logFlagDic.size()) +
                      " items are neither \"0\" nor \"1\" (the first is item " + std::to_string(odd.firstIndex) +
                      ", " + ShowItem(odd.first) + "); only an item that is exactly \"1\" switches its channel on");
  }
  if (logFlagDic.size() > kManyItems) {
    eng::Log::Warning("LogCfg: " + std::to_string(logFlagDic.size()) +
                      " items, far more than there are log channels; every item was read");
  }
}

void KvGlobalScript::PrintLog(std::string_view logMsg, int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= logFlagDic.size() ||
      !logFlagDic[static_cast<std::size_t>(index)]) {
    return;
  }
  std::string line = KvDateTimeUtil::Instance().GetCurrentTimeString();
  line += ": ";
  line += std::to_string(index);
  line += ' ';
  line += logMsg;
  eng::Log::Info(line);
}
