#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace flugweg {

// No limit on a text's length.
inline constexpr std::size_t unlimitedCharacters = static_cast<std::size_t>(-1);

// Text made safe for an XML 1.0 text node or attribute value. The bytes are read as
// logTextAsUtf8 reads them (UTF-8 where the whole text is, else Windows-1252); "&", "<", ">" and
// both quotes are escaped; every character XML 1.0 does not allow (control characters but tab,
// line feed and carriage return, U+FFFE, U+FFFF) becomes U+FFFD, so no text can make a document
// unreadable. A text of more than `maxCharacters` characters keeps the first `maxCharacters - 1`
// and ends in "…".
std::string xmlText(std::string_view bytes, std::size_t maxCharacters = unlimitedCharacters);
// The same, appended to `out`.
void appendXmlText(std::string& out, std::string_view bytes,
                   std::size_t maxCharacters = unlimitedCharacters);

// Whether a character may stand in an XML 1.0 document.
constexpr bool isXmlCharacter(char32_t c) noexcept {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace flugweg
