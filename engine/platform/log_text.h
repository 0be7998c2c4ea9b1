// Text from outside the program (keys, URLs, paths) goes into log lines through
// QuoteForLog, so a stray newline or escape sequence cannot forge or garble a
// line of the log.
#pragma once

#include <string>
#include <string_view>

namespace eng {

// `text` in double quotes, with control characters, '"' and '\' escaped.
// Other bytes (UTF-8 included) are kept as they are.
std::string QuoteForLog(std::string_view text);

}  // namespace eng
