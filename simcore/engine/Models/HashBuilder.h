#pragma once
// MED::CHashBuilder: builds a stable text key from mixed parts (texts and numbers), then
// digests it. Each text enters as its MD5 digest, each number as upper-case hex, every part
// followed by "/", so different part lists cannot produce the same accumulated text.
#include <string>
#include <string_view>

#include "platform/basekit/hash/md5.h"
#include "platform/basekit/kvl/string.h"

namespace MED {

class CHashBuilder {
 public:
  CHashBuilder() = default;
  virtual ~CHashBuilder() = default;

  void add(kvl::string_const<char> text) {
    md5 digest(std::string_view(text.c_str(), text.length()));
    m_Text += digest.finalize().hexdigest();
    m_Text += '/';
  }
  void add(int value) { add(static_cast<unsigned>(value)); }
  void add(unsigned value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    char buffer[9];
    int n = 0;
    do {
      buffer[n++] = kDigits[value & 0xF];
      value >>= 4;
    } while (value != 0);
    while (n > 0) m_Text += buffer[--n];
    m_Text += '/';
  }
  // MD5 hex digest of the accumulated text; the text itself is kept.
  virtual kvl::string_base<char> hashCode() const {
    md5 digest(m_Text);
    const std::string hex = digest.finalize().hexdigest();
    return kvl::string_base<char>(hex.c_str());
  }

 private:
  std::string m_Text;
};

}  // namespace MED
