// Resource path rules, without the logging of NormalizeResourcePath (for
// Exists, which logs nothing, and for callers that word their own error).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng::detail {

// The path with "/" separators, empty and "." segments dropped; nothing when
// it is empty or would leave the assets root, with the reason in `why`.
std::optional<std::string> NormalizePathQuietly(std::string_view path, std::string* why = nullptr);

}  // namespace eng::detail
