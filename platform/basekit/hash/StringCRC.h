#pragma once
// 32-bit name identifiers: CRC-32 (reflected polynomial 0xEDB88320) over text or bytes.
// StringCRC and StringCRC_LC fold into a running value and leave conditioning to the caller
// (callers preset 0xFFFFFFFF and complement at the end); BufferCRC with finish=true does both,
// so BufferCRC(text, len, v=0, true) == ~StringCRC(text, v=0xFFFFFFFF) and equals zlib's crc32.
#include <cstddef>
#include <cstdint>

// Folds the bytes of a zero-ended text into `value` and returns it. A null text folds nothing.
std::uint32_t StringCRC(const char* text, std::uint32_t& value);
// As StringCRC over the text's bytes lower-cased (ASCII only). A null text folds nothing.
std::uint32_t StringCRC_LC(const char* text, std::uint32_t& value);
// CRC of `length` bytes. With `finish`, the running value is complemented before and after
// folding, so a start of 0 gives the standard CRC-32. Returns the new value (also left in
// `value`); returns 0 and leaves `value` alone for null data with a non-zero length.
std::uint32_t BufferCRC(const void* data, std::size_t length, std::uint32_t& value,
                        bool finish = true);
