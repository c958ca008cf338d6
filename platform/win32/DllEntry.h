#pragma once
// Where Windows calls a library's DllMain, a library here defines one namespace-scope
// DllEntryRegistration: building it (as the library loads) calls the entry with
// DLL_PROCESS_ATTACH and the library's own module handle; destroying it (as the library
// unloads or the process ends) calls it with DLL_PROCESS_DETACH. Define it in the library's
// last-linked object so that it is built after, and destroyed before, the other globals.
#include "platform/win32/Types.h"

constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;

using DllEntryProc = BOOL (*)(HINSTANCE module, DWORD reason, LPVOID reserved);

class DllEntryRegistration {
 public:
  // The module handle is that of the library holding `entry` (null if none is found; the
  // entry is still called).
  explicit DllEntryRegistration(DllEntryProc entry);
  ~DllEntryRegistration();
  DllEntryRegistration(const DllEntryRegistration&) = delete;
  DllEntryRegistration& operator=(const DllEntryRegistration&) = delete;

  HINSTANCE GetModule() const { return m_Module; }

 private:
  DllEntryProc m_Entry;
  HINSTANCE m_Module;
};
