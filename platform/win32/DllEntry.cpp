#include "platform/win32/DllEntry.h"

#include "platform/win32/Module.h"

DllEntryRegistration::DllEntryRegistration(DllEntryProc entry)
    : m_Entry(entry), m_Module(win32::ModuleFromAddress(reinterpret_cast<const void*>(entry))) {
  if (m_Entry) m_Entry(m_Module, DLL_PROCESS_ATTACH, nullptr);
}

DllEntryRegistration::~DllEntryRegistration() {
  if (m_Entry) m_Entry(m_Module, DLL_PROCESS_DETACH, nullptr);
  win32::ForgetModule(m_Module);
}
