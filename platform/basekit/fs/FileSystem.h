#pragma once
// The mounted file system. Relative names from data are looked up in the mounted folders in
// the order they were mounted, then in the working folder (where "out/" lives). Names may
// use '\' or '/', are matched without letter case when the exact spelling is not on disk,
// and may not climb above their root with "..": such a name is refused with a logged error.
// Absolute names are used as they are. All functions are safe to call from any thread.
//
// Packs are ZIP archives (entries stored or deflated), read-only: a pack file mounted with
// mount() is read into memory whole and serves its files like a mounted folder (and below
// its own path); a pack mounted from memory with mount_memory() serves them below its
// mount path only (as if that folder held them).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kvl {
template <class T>
class string_base;
template <class T>
class string_const;
}  // namespace kvl

namespace fs {

// Adds a folder or a pack file to the end of the search order. Returns false (logged) when
// it is neither, the pack is damaged, or it is mounted already.
bool mount(std::string_view folder, unsigned flags = 0);
// Mounts `size` bytes of a pack (copied) so that its files appear below `path`, which need
// not exist on disk. Returns false (logged) when the bytes are no intact pack or something
// is mounted at `path` already.
bool mount_memory(std::string_view path, const void* data, std::size_t size, unsigned flags = 0);
// Removes a mounted folder, pack file or memory pack (by the path it was mounted with);
// false when it was not mounted.
bool unmount(std::string_view folder);
void unmount_all();
// What is mounted (absolute folders, pack files and memory-pack paths), in search order.
std::vector<std::string> get_mounts();
// The file system needs no set-up step: always true.
bool is_initialized();

// True when the name resolves to an existing file or folder.
bool exists(std::string_view name);
// Absolute path the name resolves to: the existing file, or where a new file of that name
// is written. Empty (logged) for a refused name.
std::string full_path(std::string_view name);
// The path without its extension ("maps/a.b/level.map" -> "maps/a.b/level").
std::string base_path(std::string_view path);
// The whole file as text. False (out empty) when the file is missing or unreadable.
bool load_text_file(std::string_view name, std::string& out);
bool load_text_file(const kvl::string_const<char>& name, kvl::string_base<char>& out);
// Writes the text as the whole file; false (logged) when it cannot be written.
bool save_text_file(std::string_view name, std::string_view text);
// Deletes a file; false when it is missing or cannot be deleted.
bool rem_file(std::string_view name);
// Sets or clears the read-only attribute (write permission bits); false when missing.
bool set_read_only(std::string_view name, bool readOnly);
// The folder of diagnostic output, relative to the working folder: "out".
const char* get_default_out_path();
// Where the application writes data of one kind: the absolute path of `relative` inside
// "out/userdata/<appContainer>_<dataContainer>" of the working folder (containers 0..3).
// Its folder is created. Empty (logged) for an unknown container or a relative path that
// is absolute or climbs out with "..".
std::string create_unique_data_path(int appContainer, int dataContainer, std::string_view relative);

// Files under a folder whose names match the pattern ('*', '?', without letter case; empty
// means every file), recursively when asked. A relative folder is searched in every mount
// (in the working folder when nothing is mounted) and results are the folder joined with
// the path found below it; an absolute folder gives absolute paths. Sorted in ascending
// byte order without duplicates; empty when the folder is missing or refused.
std::vector<std::string> search(std::string_view folder, std::string_view pattern, bool recursive);

namespace detail {
// The existing path a name resolves to; false when missing or refused (".." is logged).
bool ResolveExisting(std::string_view name, std::string& out);
// The path a file of that name is written to: the existing file, else below the working
// folder (its existing folders matched without case). False (logged) when refused.
bool ResolveForWrite(std::string_view name, std::string& out);
// The bytes of a file that ResolveExisting found inside a mounted pack. `packed` tells
// whether the path names such a file; false with `packed` set when its bytes are damaged
// (logged).
bool ReadPacked(std::string_view resolved, std::vector<std::uint8_t>& out, bool& packed);
}  // namespace detail

}  // namespace fs
