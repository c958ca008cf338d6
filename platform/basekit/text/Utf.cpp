#include "platform/basekit/text/Utf.h"

#include <string>

namespace {

constexpr char32_t kUtfReplacementChar = 0xFFFD;

void UtfAppend16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
    return;
  }
  cp -= 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
}

void UtfAppend8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::size_t UtfLength16(const wchar16* text) {
  std::size_t n = 0;
  while (text[n] != 0) ++n;
  return n;
}

// Decodes one sequence starting at text[i]; advances i past what it consumed. A bad lead
// byte or a broken sequence consumes only the bytes that were valid so far (at least one),
// so the next sequence is found again (the usual "maximal subpart" rule).
char32_t UtfDecode8(const unsigned char* text, std::size_t length, std::size_t& i) {
  const unsigned char lead = text[i++];
  if (lead < 0x80) return lead;
  int extra;
  char32_t cp;
  char32_t minValue;
  if (lead >= 0xC2 && lead <= 0xDF) {
    extra = 1, cp = lead & 0x1F, minValue = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    extra = 2, cp = lead & 0x0F, minValue = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    extra = 3, cp = lead & 0x07, minValue = 0x10000;
  } else {
    return kUtfReplacementChar;
  }
  for (int k = 0; k < extra; ++k) {
    if (i >= length || (text[i] & 0xC0) != 0x80) return kUtfReplacementChar;
    const char32_t next = (cp << 6) | (text[i] & 0x3F);
    // Overlong, surrogate and above-U+10FFFF forms are caught at the second byte, so that
    // byte starts the next sequence.
    if (k == 0) {
      const unsigned char b = text[i];
      if ((lead == 0xE0 && b < 0xA0) || (lead == 0xED && b > 0x9F) || (lead == 0xF0 && b < 0x90) ||
          (lead == 0xF4 && b > 0x8F))
        return kUtfReplacementChar;
    }
    cp = next;
    ++i;
  }
  return cp < minValue ? kUtfReplacementChar : cp;
}

}  // namespace

kvl::string_base<wchar16> UTF8toWString(const char* text, std::size_t length) {
  if (text == nullptr || length == 0) return kvl::string_base<wchar16>();
  std::u16string out;
  out.reserve(length);
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  std::size_t i = 0;
  while (i < length) UtfAppend16(out, UtfDecode8(bytes, length, i));
  return kvl::string_base<wchar16>(out.data(), static_cast<std::uint32_t>(out.size()));
}

kvl::string_base<wchar16> UTF8toWString(const char* text) {
  return text ? UTF8toWString(text, std::char_traits<char>::length(text)) : kvl::string_base<wchar16>();
}

kvl::string_base<char> WStringtoUTF8(const wchar16* text, std::size_t length) {
  if (text == nullptr || length == 0) return kvl::string_base<char>();
  std::string out;
  out.reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    const char32_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      UtfAppend8(out, 0x10000 + ((unit - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      UtfAppend8(out, kUtfReplacementChar);
    } else {
      UtfAppend8(out, unit);
    }
  }
  return kvl::string_base<char>(out.data(), static_cast<std::uint32_t>(out.size()));
}

kvl::string_base<char> WStringtoUTF8(const wchar16* text) {
  return text ? WStringtoUTF8(text, UtfLength16(text)) : kvl::string_base<char>();
}

kvl::string_base<wchar16> strToUnicode(const char* text) {
  if (text == nullptr) return kvl::string_base<wchar16>();
  std::u16string out;
  for (const char* p = text; *p; ++p) out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*p)));
  return kvl::string_base<wchar16>(out.data(), static_cast<std::uint32_t>(out.size()));
}

kvl::string_base<char> strToAnsi(const wchar16* text) {
  if (text == nullptr) return kvl::string_base<char>();
  std::string out;
  for (const wchar16* p = text; *p; ++p) out.push_back(*p <= 0xFF ? static_cast<char>(*p) : '?');
  return kvl::string_base<char>(out.data(), static_cast<std::uint32_t>(out.size()));
}
