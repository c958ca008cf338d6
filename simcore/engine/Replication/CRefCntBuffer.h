#pragma once
// Net::Repl::CRefCntBuffer: a reference to a shared byte block. The block starts with its
// data size (u32) and a reference count (u32); the data follow 8 bytes in. Copies share the
// block, the last reference frees it. A null reference has size 0 and no data.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace Net::Repl {

class CRefCntBuffer {
 public:
  CRefCntBuffer() = default;
  // A zero-filled block of `size` data bytes; a null reference when out of memory.
  static CRefCntBuffer Create(std::uint32_t size) {
    CRefCntBuffer buffer;
    void* block = std::calloc(1, std::size_t(size) + kHeader);
    if (block == nullptr) return buffer;
    buffer.m_Block = static_cast<std::uint8_t*>(block);
    std::memcpy(buffer.m_Block, &size, 4);
    const std::uint32_t one = 1;
    std::memcpy(buffer.m_Block + 4, &one, 4);
    return buffer;
  }
  CRefCntBuffer(const CRefCntBuffer& other) : m_Block(other.m_Block) { AddRef(); }
  CRefCntBuffer(CRefCntBuffer&& other) noexcept : m_Block(std::exchange(other.m_Block, nullptr)) {}
  CRefCntBuffer& operator=(CRefCntBuffer other) noexcept {
    std::swap(m_Block, other.m_Block);
    return *this;
  }
  ~CRefCntBuffer() { Release(); }

  std::uint32_t GetSize() const {
    std::uint32_t size = 0;
    if (m_Block != nullptr) std::memcpy(&size, m_Block, 4);
    return size;
  }
  std::uint8_t* GetData() const { return m_Block != nullptr ? m_Block + kHeader : nullptr; }

 private:
  static constexpr std::size_t kHeader = 8;
  void AddRef() {
    if (m_Block == nullptr) return;
    std::uint32_t count = 0;
    std::memcpy(&count, m_Block + 4, 4);
    ++count;
    std::memcpy(m_Block + 4, &count, 4);
  }
  void Release() {
    if (m_Block == nullptr) return;
    std::uint32_t count = 0;
    std::memcpy(&count, m_Block + 4, 4);
    if (--count == 0)
      std::free(m_Block);
    else
      std::memcpy(m_Block + 4, &count, 4);
    m_Block = nullptr;
  }

  std::uint8_t* m_Block = nullptr;
};

}  // namespace Net::Repl
