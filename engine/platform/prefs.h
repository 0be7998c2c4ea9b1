// The persistent preference store: one typed value (int, float or text) per
// key, kept in an SQLite file in the user's data folder, or in memory for
// tests. Reads and writes go to the values held in memory, so no call waits
// for the disk; the changes of a frame are handed to a writer thread at the
// frame's end (the engine calls EndFrame) and committed together, so a kill
// loses at most the frame in progress. Main thread only.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class PrefsStore;  // the SQLite connection and its statements (prefs.cpp)

struct PrefsOptions {
  // How long the writer thread's commit waits for another connection (a
  // second copy of the game) to release the file before it fails and is
  // tried again later; the frame never waits for it.
  std::chrono::milliseconds busyTimeout{1000};
  // The wall clock that stamps the name of a damaged file moved aside; the
  // system clock when empty.
  std::function<std::chrono::system_clock::time_point()> clock;
};

class Prefs {
 public:
  // A store that lives as long as the object; nothing touches the disk.
  static Prefs InMemory();
  // The store kept in `file` (made, with its folder, when missing). A file
  // that is not a readable store of ours is moved aside with a logged error
  // and the store starts empty; when even that fails, the store runs in
  // memory for this run and says so in the log.
  static Prefs Open(const std::filesystem::path& file, PrefsOptions options = {});

  ~Prefs();
  Prefs(Prefs&&) noexcept;
  Prefs& operator=(Prefs&&) noexcept;
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // Each getter returns `defaultValue` when the key is absent or holds a value
  // of another type.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

  // Each setter replaces the key's value and type, which every getter sees at
  // once; true unless the store is gone (moved from). The file gets it at the
  // end of the frame. A commit that fails (disk full, file locked) is logged
  // once and tried again with everything since, the values kept in memory
  // meanwhile; a store that cannot be written keeps its changes in memory.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);
  bool SetString(std::string_view key, std::string_view value);

  bool HasKey(std::string_view key) const;
  bool DeleteKey(std::string_view key);
  bool DeleteAll();

  // Hands the changes made since the last call to the writer thread, which
  // commits them in one transaction; waits for no disk. The engine calls it
  // at the end of every frame, and the destructor commits what is left.
  void EndFrame();
  // Ends the frame and waits until its changes are committed: true when all
  // of them are in the file; false (with a logged error) when they could not
  // be written, and for a store that runs in memory.
  bool Flush();

  // Whether values outlive this object: false for InMemory() and for a file
  // store that could not be opened.
  bool persistent() const;
  // The file behind the store; empty when it runs in memory.
  const std::filesystem::path& path() const;

 private:
  explicit Prefs(std::unique_ptr<PrefsStore> store);
  std::unique_ptr<PrefsStore> store_;
};

}  // namespace eng
