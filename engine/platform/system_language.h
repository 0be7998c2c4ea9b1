// The device's language, read from a locale or language code.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class SystemLanguage {
  Unknown,
  Chinese,             // "zh" with neither script nor region
  ChineseSimplified,   // zh-Hans, zh-CN, zh-SG
  ChineseTraditional,  // zh-Hant, zh-TW, zh-HK, zh-MO
  English,
  Korean,
  Japanese,
  French,
  German,
};

std::string_view SystemLanguageName(SystemLanguage language);

// Reads codes such as "zh-CN", "zh_Hant_TW", "en_US.UTF-8", "fr@euro" or "ja",
// in any case, with '-' or '_' between the parts. Unknown, empty, "C" and
// "POSIX" give Unknown.
SystemLanguage ParseSystemLanguage(std::string_view code);

// The value of an environment variable, nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;

// The language of the first of LANGUAGE (its first entry), LC_ALL,
// LC_MESSAGES and LANG that is set and not empty; Unknown when none is.
SystemLanguage LanguageFromEnvironment(const EnvironmentLookup& environment);

// The environment of this process.
EnvironmentLookup ProcessEnvironment();

}  // namespace eng
