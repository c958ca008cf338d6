#pragma once
// gui::CUUID: the 16-byte identifier of GUI objects (symbols, clips, references) that must be
// found again across documents and runs. Text form: "{8-4-4-4-12}" lower-case hex digits,
// bytes in storage order.
#include <cstdint>

#include "platform/basekit/kvl/string.h"

namespace gui {

class CUUID {
 public:
  CUUID() = default;
  // Copies 16 bytes from `bytes`.
  explicit CUUID(const std::uint8_t* bytes);
  // As FromString: malformed text gives the null identifier.
  explicit CUUID(const char* text) { FromString(text); }

  const std::uint8_t* GetData() const { return m_Bytes; }
  bool IsNull() const;
  // The 38-character text form.
  kvl::string_base<char> ToString() const;
  // Reads the text form (hex digits of either case); text that does not match the whole
  // pattern leaves the null identifier and answers false.
  bool FromString(const char* text);

  friend bool operator==(const CUUID& x, const CUUID& y);
  friend bool operator!=(const CUUID& x, const CUUID& y) { return !(x == y); }
  // Byte-wise, byte 0 most significant.
  friend bool operator<(const CUUID& x, const CUUID& y);

  static const CUUID EMPTY;

 private:
  std::uint8_t m_Bytes[16] = {};
};

}  // namespace gui
