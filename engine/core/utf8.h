// Turning bytes from outside the program into well-formed UTF-8 text.
#pragma once

#include <string>
#include <string_view>

namespace eng {

// `bytes` decoded as UTF-8: well-formed sequences are kept, and each maximal
// ill-formed part (a stray continuation byte, a cut-off sequence, an overlong
// form, a surrogate, a value above U+10FFFF) becomes one U+FFFD, following
// the Unicode recommendation. Valid text comes back unchanged, a byte order
// mark included.
std::string ToValidUtf8(std::string_view bytes);

}  // namespace eng
