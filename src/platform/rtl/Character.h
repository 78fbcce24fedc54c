#pragma once
// Character classes of code points, as Delphi's TCharacter gives them.

namespace rtl {

// A letter or a digit of any script; punctuation, signs, symbols and spaces
// are not (’ – “ × ÷ among them).
bool IsLetterOrDigit(char32_t c);

}  // namespace rtl
