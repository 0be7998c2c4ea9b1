// The preference file in the data folder: opened, read, written and opened
// again, through the store's public calls only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/platform/prefs.h"
#include "fuzz/fuzz_support.h"

namespace {

void ReadSome(const eng::Prefs& prefs) {
  (void)prefs.GetInt("Gold", 1);
  (void)prefs.GetFloat("Volume", 0.5f);
  (void)prefs.GetString("Name", "none");
  (void)prefs.HasKey("IsFristGame");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzz::QuietLog(), true);
  (void)quiet;
  // A fresh folder each time: a damaged file is moved aside beside it.
  const std::filesystem::path folder = fuzz::Scratch() / "prefs";
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  const std::filesystem::path file = folder / "prefs.db";
  fuzz::WriteFile(file, fuzz::Text(data, size));

  eng::PrefsOptions options;
  options.busyTimeout = std::chrono::milliseconds(0);
  {
    eng::Prefs prefs = eng::Prefs::Open(file, options);
    ReadSome(prefs);
    prefs.SetInt("Gold", 5);
    prefs.SetFloat("Volume", 0.25f);
    prefs.SetString("Name", std::string(200, 'x'));
    prefs.DeleteKey("IsFristGame");
    ReadSome(prefs);
  }
  eng::Prefs again = eng::Prefs::Open(file, options);
  ReadSome(again);
  return 0;
}
