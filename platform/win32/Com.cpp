#include "platform/win32/Com.h"

namespace {
struct ComThreadState {
  int count = 0;
  DWORD model = 0;
};
thread_local ComThreadState t_Com;
}  // namespace

HRESULT CoInitializeEx(LPVOID, DWORD coInit) {
  const DWORD model = coInit & COINIT_APARTMENTTHREADED;
  if (t_Com.count > 0) {
    if (t_Com.model != model) return RPC_E_CHANGED_MODE;
    ++t_Com.count;
    return S_FALSE;
  }
  t_Com.model = model;
  t_Com.count = 1;
  return S_OK;
}

HRESULT CoInitialize(LPVOID reserved) { return CoInitializeEx(reserved, COINIT_APARTMENTTHREADED); }

void CoUninitialize() {
  if (t_Com.count > 0) --t_Com.count;
}
