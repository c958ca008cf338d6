// CRTTI rebuilt from a stored class block, and its debug-drawing list.
#include <new>
#include <string>

#include "platform/basekit/classio/ClassReaderResolve.h"
#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIDebugVis.h"
#include "simcore/engine/Rtti/CRTTIManager.h"

namespace {

// A stored class reference: the registered class of that name (classes, then prefabs);
// null for an empty name, and null with an error for a name nobody registered.
const CRTTI* ImageClassByName(const std::string& name, const char* owner, const char* role) {
  if (name.empty()) return nullptr;
  const CRTTI* cls = GetRTTIManager()->FindClass(
      name.c_str(), CRTTIManager::FFindClass::FIND_PREFAB_FALLBACK, true);
  if (cls == nullptr)
    SC_LOG_ERROR("CRTTI image '{}': unknown {} class '{}'; left without one", owner, role, name);
  return cls;
}

}  // namespace

CRTTI::CRTTI(ClassReaderResolve const& image) : m_ClassID(CLASS_ID_GENERATED) {
  std::string name;
  std::string prefabTemplate;
  std::string prefabName;
  std::string baseName;
  std::string nativeName;
  std::uint32_t id = static_cast<std::uint32_t>(CLASS_ID_GENERATED);
  std::uint32_t size = 0;
  std::uint32_t flags = 0;
  std::uint8_t memCategory = 0;
  // Each read stops at the first missing token; later reads then fail too and keep their
  // starting values, so one check at the end covers the whole block.
  const bool complete = image.ReadString(name) && image.ReadU32(id) && image.ReadU32(size) &&
                        image.ReadU32(flags) && image.ReadValue(&memCategory, 1) &&
                        image.ReadString(prefabTemplate) && image.ReadString(prefabName) &&
                        image.ReadString(baseName) && image.ReadString(nativeName);
  m_ClassName = kvl::pstring(name.c_str(), static_cast<std::uint32_t>(name.size()));
  if (!complete) {
    SC_LOG_ERROR(
        "CRTTI image '{}' (block 0x{:08X}): class block ends early; members not read stay empty",
        name, image.GetClassId());
  }
  m_ClassID = static_cast<std::int32_t>(id);
  m_SizeofClass = static_cast<std::int32_t>(size);
  m_ClassFlags = (flags & ~static_cast<std::uint32_t>(CLASS_FLAG_GUI_DISPATCHER_RESOLVED)) |
                 CLASS_FLAG_PRESETS_LOADED;
  m_MemCategory = memCategory;
  m_PrefabTemplate =
      kvl::pstring(prefabTemplate.c_str(), static_cast<std::uint32_t>(prefabTemplate.size()));
  m_PrefabName =
      kvl::string_base<char>(prefabName.c_str(), static_cast<std::uint32_t>(prefabName.size()));
  // Registered classes are referred to by name: a stored address means nothing in another
  // process. The base keeps its child list; this descriptor is not one of its children.
  m_pBaseClass = const_cast<CRTTI*>(ImageClassByName(baseName, name.c_str(), "base"));
  m_pNativeClass = ImageClassByName(nativeName, name.c_str(), "native");
  m_MessagePipeSet.Bind(this);
}

CRTTIDebugVis* CRTTI::GetVis() {
  return const_cast<CRTTIDebugVis*>(static_cast<const CRTTI*>(this)->GetVis());
}

const CRTTIDebugVis* CRTTI::GetVis() const {
  if (m_Vis == nullptr) {
    m_Vis = new (std::nothrow) CRTTIDebugVis(this);
    if (m_Vis == nullptr)
      SC_LOG_FATAL("CRTTI '{}': out of memory for the debug-drawing list", GetClassNameA());
  }
  return m_Vis;
}
