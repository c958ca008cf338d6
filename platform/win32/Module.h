#pragma once
// Modules loaded by their Windows names. "name.dll" (or "name", which Windows reads as
// "name.dll") is looked for as "libname.so": beside the executable, then in each folder of
// $ENGINE_MODULE_PATH (':'-separated), then on the library path. Loads are counted per
// module: the module unloads when the last FreeLibrary balances the loads.
#include "platform/win32/Types.h"

constexpr DWORD LOAD_LIBRARY_SEARCH_SYSTEM32 = 0x00000800;

// The module handle, or null with ERROR_MOD_NOT_FOUND when no candidate exists or loads (a
// candidate that exists but fails to load is logged as an error).
HMODULE LoadLibraryA(LPCSTR name);
// Wide form. With LOAD_LIBRARY_SEARCH_SYSTEM32 only the library path is searched (the
// system's own modules); other flags and `file` are ignored.
HMODULE LoadLibraryExW(LPCWSTR name, HANDLE file, DWORD flags);
// The exported function, or null with ERROR_PROC_NOT_FOUND. A name below 0x10000 is an
// ordinal n, exported by our stand-ins as "ordinal_n". A bad module gives null with
// ERROR_INVALID_HANDLE.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
// A module already in the process, without counting a load (FreeLibrary refuses it): null
// gives the executable; a name is mapped and searched as LoadLibraryA does but never loads.
// Null with ERROR_MOD_NOT_FOUND when the module is not loaded.
HMODULE GetModuleHandleA(LPCSTR name);
// Copies the module's file path (null: the executable) and returns its length. A path that
// does not fit is cut to size - 1 characters and returns `size` with
// ERROR_INSUFFICIENT_BUFFER; a bad module returns 0 with ERROR_INVALID_HANDLE.
DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);
// Balances one load; FALSE with ERROR_INVALID_HANDLE for an unknown or freed module.
BOOL FreeLibrary(HMODULE module);

namespace win32 {
// The handle of the module holding `address` (a library's own handle, as its load entry
// receives it). Not counted: FreeLibrary refuses it. Null when no module holds the address.
HMODULE ModuleFromAddress(const void* address);
// Forgets a handle made by ModuleFromAddress (its library unloads).
void ForgetModule(HMODULE module);
// File path of a module, empty for a bad handle.
const char* ModulePath(HMODULE module);
}  // namespace win32
