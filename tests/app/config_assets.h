// An assets folder of configuration tables for one test: tables are written
// as CSV text and enciphered here, as the table tool does at build time, so
// a test reads them exactly as the game reads its shipped tables. The
// game's own tables (content/Configs) can be put in whole and then changed
// one at a time.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "app/data/config_records.h"
#include "engine/core/engine.h"
#include "foundation/event_catalogue.h"
#include "foundation/kv_encryption.h"
#include "foundation/kv_event_center.h"
#include "tests/support/asset_folder.h"

namespace apptest {

// content/Configs of this source tree.
inline std::filesystem::path ContentConfigs() {
  return std::filesystem::path(DUSKFRONT_SOURCE_DIR) / "content" / "Configs";
}

inline std::string ReadContentTable(std::string_view name) {
  return testsupport::ReadBytes(ContentConfigs() / (std::string(name) + ".csv"));
}

class ConfigAssets {
 public:
  const std::filesystem::path& root() const { return folder_.root(); }

  // Configs/<name>.txt holding `csv` enciphered.
  void Put(std::string_view name, const std::string& csv) const { PutRaw(name, encryption_.AesEncrypt(csv)); }
  // Configs/<name>.txt holding `text` as it is.
  void PutRaw(std::string_view name, const std::string& text) const {
    folder_.Write("Configs/" + std::string(name) + ".txt", text);
  }
  void Remove(std::string_view name) const {
    std::filesystem::remove(root() / "Configs" / (std::string(name) + ".txt"));
  }
  // Every table of the game, as shipped.
  void PutContent() const {
    std::apply([this](auto... record) { (Put(decltype(record)::kTable, ReadContentTable(decltype(record)::kTable)), ...); },
               ConfigTableRecords{});
  }

 private:
  testsupport::AssetFolder folder_;
  KvEncryption encryption_;
};

// Counts the sends of a payload-free hub event while it lives.
template <class Id>
class EventCounter {
 public:
  explicit EventCounter(Id id) : id_(id), callback_([this] { ++count; }) {
    KvEventCenter::Instance().AddListener<>(Id::name, callback_);
  }
  ~EventCounter() { KvEventCenter::Instance().RemoveListener<>(Id::name, callback_); }
  EventCounter(const EventCounter&) = delete;
  EventCounter& operator=(const EventCounter&) = delete;

  int count = 0;

 private:
  Id id_;
  eng::Delegate<void()> callback_;
};

// A test with its own engine on a folder of tables (and an in-memory store).
class ConfigTest : public ::testing::Test {
 protected:
  eng::Engine& StartEngine() {
    engine.reset();
    engine.emplace(eng::EngineConfig{assets.root()});
    return *engine;
  }

  ConfigAssets assets;
  std::optional<eng::Engine> engine;
};

}  // namespace apptest
