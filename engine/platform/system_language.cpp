/*
 * Turns a locale code into lowercase subtags, matches the first one against a small table and
 * refines only Chinese by script or region. LanguageFromEnvironment chooses which code to parse,
 * reading variables through a lookup function so that a caller can supply its own environment.
 * Codes that match nothing end as Unknown.
 */
#include "engine/platform/system_language.h"

#include <array>
#include <cstdlib>
#include <vector>

namespace eng {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "en_US.UTF-8@euro" -> {"en", "us"}.
std::vector<std::string> Subtags(std::string_view code) {
  const std::size_t end = code.find_first_of(".@");
  if (end != std::string_view::npos) code = code.substr(0, end);
  // Starting with one part keeps parts.front() valid for an empty code, which becomes {""} and
  // matches no table entry.
  std::vector<std::string> parts(1);
  for (char c : code) {
    if (c == '-' || c == '_') {
      parts.emplace_back();
    } else {
      parts.back().push_back(Lower(c));
    }
  }
  return parts;
}

// Both loops start at 1 because part 0 is the "zh" that led here. A region such as "us" matches
// nothing and gives plain Chinese.
SystemLanguage Chinese(const std::vector<std::string>& parts) {
  // The script says more than the region (zh-Hant-CN is written in
  // traditional characters), so it is looked at first.
  for (std::size_t i = 1; i < parts.size(); ++i) {
    if (parts[i] == "hans") return SystemLanguage::ChineseSimplified;
    if (parts[i] == "hant") return SystemLanguage::ChineseTraditional;
  }
  for (std::size_t i = 1; i < parts.size(); ++i) {
    if (parts[i] == "cn" || parts[i] == "sg") return SystemLanguage::ChineseSimplified;
    if (parts[i] == "tw" || parts[i] == "hk" || parts[i] == "mo") return SystemLanguage::ChineseTraditional;
  }
  return SystemLanguage::Chinese;
}

struct Primary {
  std::string_view code;
  SystemLanguage language;
};

constexpr std::array<Primary, 6> kPrimaries = {{
    {"en", SystemLanguage::English},
    {"ko", SystemLanguage::Korean},
    {"ja", SystemLanguage::Japanese},
    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},
    {"zh", SystemLanguage::Chinese},
}};

}  // namespace

std::string_view SystemLanguageName(SystemLanguage language) {
  switch (language) {
    case SystemLanguage::Unknown: return "Unknown";
    case SystemLanguage::Chinese: return "Chinese";
    case SystemLanguage::ChineseSimplified: return "ChineseSimplified";
    case SystemLanguage::ChineseTraditional: return "ChineseTraditional";
    case SystemLanguage::English: return "English";
    case SystemLanguage::Korean: return "Korean";
    case SystemLanguage::Japanese: return "Japanese";
    case SystemLanguage::French: return "French";
    case SystemLanguage::German: return "German";
  }
  return "Unknown";
}

SystemLanguage ParseSystemLanguage(std::string_view code) {
  const std::vector<std::string> parts = Subtags(code);
  for (const Primary& primary : kPrimaries) {
    // The whole subtag must match, so "eng" is not taken for "en".
    if (parts.front() != primary.code) continue;
    return primary.language == SystemLanguage::Chinese ? Chinese(parts) : primary.language;
  }
  return SystemLanguage::Unknown;
}

SystemLanguage LanguageFromEnvironment(const EnvironmentLookup& environment) {
  // Calling an empty std::function would throw.
  if (!environment) return SystemLanguage::Unknown;
  for (std::string_view name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::optional<std::string> value = environment(name);
    if (!value || value->empty()) continue;
    // LANGUAGE is a list in order of preference: "zh_TW:zh:en".
    const std::string_view text(*value);
    // Without a colon, find gives npos and substr keeps the whole text. "zh_TW:zh:en" yields
    // "zh_TW", then {"zh", "tw"}, then ChineseTraditional.
    const std::string_view first = text.substr(0, text.find(':'));
    // A value like ":en" has an empty first entry; the search moves to the next variable, not to
    // "en".
    if (first.empty()) continue;
    // The first usable variable decides even when it parses to Unknown: LC_ALL=C hides LANG=fr_FR.
    return ParseSystemLanguage(first);
  }
  return SystemLanguage::Unknown;
}

EnvironmentLookup ProcessEnvironment() {
  return [](std::string_view name) -> std::optional<std::string> {
    // getenv needs a terminated string, which a string_view does not promise, hence the temporary
    // copy.
    const char* value = std::getenv(std::string(name).c_str());
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

}  // namespace eng
