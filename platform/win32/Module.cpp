#include "platform/win32/Module.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/basekit/logger/Logger.h"
#include "platform/win32/Handle.h"

struct HINSTANCE__ {
  void* dl;          // dlopen handle; null for a library's own (uncounted) handle
  std::string path;  // file the module was loaded from
  int loads;         // LoadLibrary calls not yet balanced
};

namespace {

const core::logger::LogCategory kModuleLog("Modules");

// Never destroyed: modules may be freed from static destructors of other libraries.
struct ModuleTable {
  std::mutex lock;
  std::unordered_set<HINSTANCE__*> live;
  std::unordered_map<void*, HINSTANCE__*> byDl;
  std::unordered_map<std::string, HINSTANCE__*> linked;  // uncounted handles by path
  HINSTANCE__* executable = nullptr;
};
ModuleTable& Modules() {
  static ModuleTable* table = new ModuleTable;
  return *table;
}

std::string ExecutableDir() {
  char buffer[4096];
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
  if (n <= 0) return std::string();
  std::string path(buffer, static_cast<std::size_t>(n));
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool EndsWithNoCase(const std::string& s, const char* suffix) {
  const std::size_t n = std::char_traits<char>::length(suffix);
  if (s.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
  }
  return true;
}

// The Linux file name for a Windows module name, and the folder the name itself gives (if
// any). "Dir\Game.DLL" -> ("Dir", "libGame.so"); names ending in ".so" are kept.
void MapModuleName(const char* name, std::string& folder, std::string& file) {
  std::string n(name);
  for (char& c : n) {
    if (c == '\\') c = '/';
  }
  const std::size_t slash = n.rfind('/');
  folder = slash == std::string::npos ? std::string() : n.substr(0, slash);
  std::string base = slash == std::string::npos ? n : n.substr(slash + 1);
  if (EndsWithNoCase(base, ".so") || base.find(".so.") != std::string::npos) {
    file = base;
    return;
  }
  if (EndsWithNoCase(base, ".dll")) {
    base.resize(base.size() - 4);
  } else if (!base.empty() && base.back() == '.') {
    base.pop_back();  // Windows: a trailing dot means "no extension"
  }
  file = base.compare(0, 3, "lib") == 0 ? base + ".so" : "lib" + base + ".so";
}

// Windows module names are case-insensitive: each folder is tried with the name as written
// and then in lower case.
std::vector<std::string> CandidatePaths(const char* name, bool systemOnly) {
  std::string folder, file;
  MapModuleName(name, folder, file);
  std::string lower = file;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::vector<std::string> folders;
  if (!systemOnly) {
    if (!folder.empty()) folders.push_back(folder + "/");
    const std::string exeDir = ExecutableDir();
    if (!exeDir.empty()) folders.push_back(exeDir + "/");
    if (const char* env = std::getenv("ENGINE_MODULE_PATH")) {
      std::string list(env);
      std::size_t start = 0;
      while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (end > start) folders.push_back(list.substr(start, end - start) + "/");
        start = end + 1;
      }
    }
  }
  folders.push_back(std::string());  // no slash: the dynamic loader's own search
  std::vector<std::string> paths;
  for (const std::string& f : folders) {
    paths.push_back(f + file);
    if (lower != file) paths.push_back(f + lower);
  }
  return paths;
}

HMODULE Load(const char* name, bool systemOnly) {
  if (!name || !*name) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  for (const std::string& path : CandidatePaths(name, systemOnly)) {
    const bool searched = path.find('/') == std::string::npos;
    if (!searched && access(path.c_str(), F_OK) != 0) continue;
    void* dl = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!dl) {
      // A file that exists but does not load is a broken install, not an absent option.
      if (!searched) {
        SC_LOGC_ERROR(kModuleLog, "LoadLibrary: '{}' found as {} but failed to load: {}", name,
                      path, dlerror());
      }
      continue;
    }
    ModuleTable& t = Modules();
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.byDl.find(dl);
    if (it != t.byDl.end()) {
      dlclose(dl);  // the record keeps one reference of its own
      ++it->second->loads;
      return it->second;
    }
    auto* module = new HINSTANCE__{dl, path, 1};
    t.live.insert(module);
    t.byDl.emplace(dl, module);
    return module;
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

std::string Utf16ToUtf8(LPCWSTR text) {
  std::string out;
  for (const wchar16* p = text; *p; ++p) {
    std::uint32_t c = *p;
    if (c >= 0xD800 && c < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
      ++p;
    } else if (c >= 0xD800 && c < 0xE000) {
      c = 0xFFFD;  // a lone surrogate
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The one uncounted handle of a module the process holds without LoadLibrary (linked at
// start, or a library's own handle). Call with the table locked.
HMODULE UncountedModule(ModuleTable& t, const std::string& path) {
  if (auto known = t.linked.find(path); known != t.linked.end()) return known->second;
  auto* module = new HINSTANCE__{nullptr, path, 0};
  t.live.insert(module);
  t.linked.emplace(path, module);
  return module;
}

}  // namespace

HMODULE LoadLibraryA(LPCSTR name) { return Load(name, false); }

HMODULE LoadLibraryExW(LPCWSTR name, HANDLE, DWORD flags) {
  if (!name) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  return Load(Utf16ToUtf8(name).c_str(), (flags & LOAD_LIBRARY_SEARCH_SYSTEM32) != 0);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  std::string path;
  void* dl = nullptr;
  {
    ModuleTable& t = Modules();
    std::lock_guard<std::mutex> guard(t.lock);
    if (!t.live.count(module)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    dl = module->dl;
    path = module->path;
  }
  if (!name) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  char ordinal[32];
  const auto value = reinterpret_cast<std::uintptr_t>(name);
  if (value < 0x10000) {
    std::snprintf(ordinal, sizeof(ordinal), "ordinal_%u", static_cast<unsigned>(value));
    name = ordinal;
  }
  void* symbol = nullptr;
  if (dl) {
    symbol = dlsym(dl, name);
  } else if (void* self = dlopen(path.empty() ? nullptr : path.c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
    // A library's own handle: it is loaded (it holds code that runs), so this only borrows
    // a reference for the lookup.
    symbol = dlsym(self, name);
    dlclose(self);
  }
  if (!symbol) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    return nullptr;
  }
  return reinterpret_cast<FARPROC>(symbol);
}

HMODULE GetModuleHandleA(LPCSTR name) {
  ModuleTable& t = Modules();
  if (!name) {
    std::lock_guard<std::mutex> guard(t.lock);
    if (!t.executable) {
      char buffer[4096];
      const ssize_t n = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
      t.executable = new HINSTANCE__{nullptr, std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), 0};
      t.live.insert(t.executable);
    }
    return t.executable;
  }
  for (const std::string& path : CandidatePaths(name, false)) {
    void* dl = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (!dl) continue;
    link_map* map = nullptr;
    const std::string loadedAs =
        dlinfo(dl, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name ? map->l_name : path;
    std::lock_guard<std::mutex> guard(t.lock);
    auto it = t.byDl.find(dl);
    dlclose(dl);  // drops only the reference RTLD_NOLOAD took
    if (it != t.byDl.end()) return it->second;
    // Loaded by the process itself (linked): an uncounted handle, kept for the process.
    return UncountedModule(t, loadedAs);
  }
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size) {
  std::string path;
  {
    if (!module) module = GetModuleHandleA(nullptr);
    ModuleTable& t = Modules();
    std::lock_guard<std::mutex> guard(t.lock);
    if (!t.live.count(module)) {
      SetLastError(ERROR_INVALID_HANDLE);
      return 0;
    }
    path = module->path;
  }
  if (!buffer || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  if (path.size() >= size) {
    std::memcpy(buffer, path.data(), size - 1);
    buffer[size - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return static_cast<DWORD>(path.size());
}

BOOL FreeLibrary(HMODULE module) {
  void* dl = nullptr;
  {
    ModuleTable& t = Modules();
    std::lock_guard<std::mutex> guard(t.lock);
    if (!t.live.count(module) || module->dl == nullptr) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    if (--module->loads > 0) return TRUE;
    dl = module->dl;
    t.live.erase(module);
    t.byDl.erase(dl);
    delete module;
  }
  // Outside the lock: unloading runs the library's destructors, which may free modules.
  dlclose(dl);
  return TRUE;
}

namespace win32 {

HMODULE ModuleFromAddress(const void* address) {
  Dl_info info{};
  if (!address || dladdr(address, &info) == 0 || !info.dli_fname) return nullptr;
  ModuleTable& t = Modules();
  std::lock_guard<std::mutex> guard(t.lock);
  return UncountedModule(t, info.dli_fname);
}

void ForgetModule(HMODULE module) {
  ModuleTable& t = Modules();
  std::lock_guard<std::mutex> guard(t.lock);
  if (!t.live.count(module) || module->dl != nullptr || module == t.executable) return;
  t.live.erase(module);
  t.linked.erase(module->path);
  delete module;
}

const char* ModulePath(HMODULE module) {
  ModuleTable& t = Modules();
  std::lock_guard<std::mutex> guard(t.lock);
  return t.live.count(module) ? module->path.c_str() : "";
}

}  // namespace win32
