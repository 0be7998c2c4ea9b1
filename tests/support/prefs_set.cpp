// Sets keys in a preference store file through the store itself (eng::Prefs),
// so that a headless run starts from records a player could have:
// prefs_set <store file> KEY=VALUE... A whole number is stored as one, any
// other value as text. The file must exist (a first run of the game made
// it); every value is read back after the commit.
// prefs_set <store file> --get KEY... prints each key's value as KEY=VALUE
// (text as it is), or KEY absent, one a line: what a run left in the store.
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/platform/prefs.h"

namespace {

using Value = std::variant<int, std::string>;

bool Parse(std::string_view text, std::pair<std::string, Value>& out) {
  const std::size_t eq = text.find('=');
  if (eq == 0 || eq == std::string_view::npos) return false;
  const std::string_view number = text.substr(eq + 1);
  int value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error != std::errc() || end != number.data() + number.size() || number.empty())
    out = {std::string(text.substr(0, eq)), std::string(number)};
  else
    out = {std::string(text.substr(0, eq)), value};
  return true;
}

// Text that no store value is: a key read back as this holds no text.
constexpr std::string_view kNoText = "\x01";

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: prefs_set <store file> KEY=VALUE...\n");
    return 2;
  }
  const std::filesystem::path file = argv[1];
  if (std::string_view(argv[2]) == "--get") {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      std::fprintf(stderr, "prefs_set: no store file %s\n", file.c_str());
      return 1;
    }
    const eng::Prefs prefs = eng::Prefs::Open(file);
    for (int i = 3; i < argc; ++i) {
      if (!prefs.HasKey(argv[i]))
        std::printf("%s absent\n", argv[i]);
      else if (const std::string text = prefs.GetString(argv[i], kNoText); text != kNoText)
        std::printf("%s=%s\n", argv[i], text.c_str());
      else
        std::printf("%s=%d\n", argv[i], prefs.GetInt(argv[i]));
    }
    return 0;
  }
  std::vector<std::pair<std::string, Value>> values;
  for (int i = 2; i < argc; ++i) {
    std::pair<std::string, Value> value;
    if (!Parse(argv[i], value)) {
      std::fprintf(stderr, "prefs_set: \"%s\" is not KEY=VALUE\n", argv[i]);
      return 2;
    }
    values.push_back(std::move(value));
  }
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    std::fprintf(stderr, "prefs_set: no store file %s\n", file.c_str());
    return 1;
  }
  {
    eng::Prefs prefs = eng::Prefs::Open(file);
    if (!prefs.persistent()) return 1;
    for (const auto& [key, value] : values) {
      if (const int* number = std::get_if<int>(&value))
        prefs.SetInt(key, *number);
      else
        prefs.SetString(key, std::get<std::string>(value));
    }
    if (!prefs.Flush()) return 1;
  }
  const eng::Prefs again = eng::Prefs::Open(file);
  for (const auto& [key, value] : values) {
    const int* number = std::get_if<int>(&value);
    const bool kept = number ? again.GetInt(key, *number + 1) == *number
                             : again.GetString(key, kNoText) == std::get<std::string>(value);
    if (!kept) {
      std::fprintf(stderr, "prefs_set: %s did not keep its value\n", key.c_str());
      return 1;
    }
  }
  return 0;
}
