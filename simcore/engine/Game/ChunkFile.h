#pragma once
// Tagged chunks and file strings shared by every engine file format (levels, entity chunks,
// savegames, recordings). The host and game modules call these by their C names, so they
// write exactly the same bytes.
//
// Chunk header: u16 id, u32 payload size (bytes after the size field up to the chunk's end,
// nested chunks included), little-endian, no padding.
// Terminated strings: the characters then one NUL byte.
// Length-prefixed strings: a signed 16-bit length n, then n characters without terminator.
#include <cstddef>
#include <cstdint>

namespace fs {
class ifile;
}
namespace kvl {
template <class T>
class string_base;
}

extern "C" {

// Writes the id and a zero size placeholder and remembers the chunk as open on this file.
// Open chunks are kept per file and per thread: one file's chunks are written on one thread.
// Returns what the file's write returned for the placeholder (0 when it failed).
std::size_t ChunkSaveStart(fs::ifile& file, std::uint16_t id);

// Closes the innermost open chunk of this file: patches its size and returns to the end.
// Returns the final seek's result; false (logged, nothing written) when the file has no
// open chunk or the payload does not fit 32 bits.
bool ChunkSaveEnd(fs::ifile& file);

// Reads a chunk header. Returns the payload size, cut to the bytes left in the file (logged);
// 0 with the id set to 0 when the header itself is truncated (logged). id may be null.
std::uint32_t ChunkLoadHeader(fs::ifile& file, std::uint16_t* id);

// Writes the text and its NUL. Returns what the file's write returned.
std::size_t fwritestring(fs::ifile& file, const char* text);

// Writes the string's characters and a NUL (one NUL for an empty string). Returns what the
// file's write returned.
std::size_t fwritestringstl(fs::ifile& file, const kvl::string_base<char>& text);

// Reads a terminated string into buffer, always terminated, at most capacity - 1 characters.
// Returns false when the whole string was read; true when it was cut (the rest of the string
// is skipped up to its NUL) or the file ended first. capacity < 1 stores nothing (true).
bool freadstring(fs::ifile& file, char* buffer, int capacity);

// Appends a terminated string to text (not cleared first). Returns false when a NUL ended
// it, true when the file ended first (the last byte before the end is not appended).
bool freadstringstl(fs::ifile& file, kvl::string_base<char>& text);

// Reads a length-prefixed string into buffer: at most size - 1 characters and a NUL, the
// file left after the whole string. A negative length gives "". Returns false; true (nothing
// stored) only when size < 1.
bool freadstring2(fs::ifile& file, char* buffer, int size);

// Reads a length-prefixed string into a new malloc'd, terminated buffer that the caller
// frees. Returns true; false with *out null when the buffer cannot be allocated.
bool freadstring2alloc(fs::ifile& file, char** out);

// Replaces text with a length-prefixed string (up to its first NUL); a length of zero or
// less leaves text unchanged. Returns false.
bool freadstringstl2(fs::ifile& file, kvl::string_base<char>& text);
}
