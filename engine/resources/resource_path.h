// Resource path rules, without the logging of NormalizeResourcePath (for
// Exists, which logs nothing, and for callers that word their own error),
// and the one file read every content loader shares.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng::detail {

// The path with "/" separators, empty and "." segments dropped; nothing when
// it is empty or would leave the assets root, with the reason in `why`.
std::optional<std::string> NormalizePathQuietly(std::string_view path, std::string* why = nullptr);

// The whole file's bytes; nothing when it cannot be opened or read. Touches
// no engine state, so a worker thread may call it.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

}  // namespace eng::detail
