// What line breaking needs to know of a character.
#pragma once

namespace eng {

// Ideographs, kana, Hangul syllables, CJK symbols and full-width forms: a
// line may break before or after any of them.
bool IsCjk(char32_t c);
// Closing punctuation and small kana that must not begin a line.
bool IsNoLineStart(char32_t c);
// Opening brackets and quotes that must not end a line.
bool IsNoLineEnd(char32_t c);
// Blanks a line may break after; they hang at the end of the line.
bool IsBreakingSpace(char32_t c);

}  // namespace eng
