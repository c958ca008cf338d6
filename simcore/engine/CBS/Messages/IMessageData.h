#pragma once
// The payload interface of a component message: its type id, then the destructor.
#include <cstdint>

namespace cbs::msg {

using MessageId = std::uint64_t;

class IMessageData {
 public:
  // The id of the message's type; equal ids mean the same message class.
  virtual MessageId GetId() const = 0;
  virtual ~IMessageData() = default;
};

// 64-bit FNV-1a of the lower-cased text, the id of a message class by its qualified name.
constexpr MessageId HashMessageName(const char* name) {
  MessageId h = 0xcbf29ce484222325ull;
  for (; *name; ++name) {
    char c = *name;
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ull;
  }
  return h;
}

}  // namespace cbs::msg
