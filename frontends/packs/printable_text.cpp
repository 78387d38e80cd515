/*
 * Walks the text from the front, one ASCII byte or one whole UTF-8 sequence per step, and appends
 * each to the result either unchanged or as an escape. One helper decodes and validates a
 * sequence, the other spells out the escape. A backslash passes unchanged, so the result is for
 * showing and cannot be turned back into the original.
 */
#include "frontends/packs/printable_text.h"

#include <cstdint>
#include <cstdio>

namespace packs {
namespace {

// \xNN for a byte, \u00NN for a code point.
std::string escaped(bool codePoint, unsigned value) {
  char text[8];
  if (codePoint)
    std::snprintf(text, sizeof text, "\\u%04x", value);
  else
    std::snprintf(text, sizeof text, "\\x%02x", value & 0xFF);
  return text;
}

// The length of the well-formed UTF-8 sequence at the start of text (shortest form, no
// surrogate, at most U+10FFFF), or 0.
std::size_t sequenceLength(std::string_view text, std::uint32_t& codePoint) {
  const auto byte = [&](std::size_t k) { return std::uint8_t(text[k]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  // Leads C0 and C1 could only begin overlong forms, and 80 to BF are continuation bytes. The size
  // is checked before any later byte is read.
  if (lead < 0xC2 || lead > 0xF4 || text.size() < length) return 0;
  codePoint = lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(k) & 0xC0) != 0x80) return 0;
    codePoint = codePoint << 6 | (byte(k) & 0x3F);
  }
  // Indexed by length: E0 80 80 decodes to 0, below 0x800, and is refused.
  const std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (codePoint < smallest[length] || codePoint > 0x10FFFF ||
      (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    return 0;
  return length;
}

}  // namespace

std::string printableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    const std::uint8_t c = std::uint8_t(text[0]);
    std::size_t used = 1;
    if (c < 0x20 || c == 0x7F) {
      out += escaped(false, c);
    } else if (c < 0x80) {
      out += char(c);
    } else {
      std::uint32_t codePoint = 0;
      used = sequenceLength(text, codePoint);
      // Only the bad byte is consumed, so a valid character right after it is still kept.
      if (used == 0) {
        used = 1;
        out += escaped(false, c);
      } else if (codePoint < 0xA0) {
        out += escaped(true, codePoint);
      } else {
        out += text.substr(0, used);
      }
    }
    text.remove_prefix(used);
  }
  return out;
}

}  // namespace packs
