#pragma once
// gui::CAnimClipProxy: a value naming a GUI animation clip: the clip's identifier, the package
// whose library holds it, and a weak reference to the clip found (cleared when it dies, found
// again by identifier on the next use). Its text form is the clip identifier.
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/shared/SmartPtrTS.h"
#include "simcore/engine/Gui/CUUID.h"
#include "simcore/engine/Gui/IAnimClip.h"

namespace gui {

class CPackage;

class CAnimClipProxy {
 public:
  CAnimClipProxy() = default;
  // Tracks `clip` (null: the empty proxy) and looks it up again in `package` when it dies.
  CAnimClipProxy(IAnimClip* clip, CPackage* package);
  // As FromString.
  CAnimClipProxy(const char* text, CPackage* package) { FromString(text, package); }
  // Copies register their own weak reference.
  CAnimClipProxy(const CAnimClipProxy&) = default;
  CAnimClipProxy& operator=(const CAnimClipProxy&) = default;

  // The tracked clip; else, with an identifier and a package, the package's clip of that
  // identifier (then tracked); null when there is none.
  IAnimClip* GetClip() const;
  bool IsEmpty() const { return m_Uuid.IsNull(); }
  void Clear();
  // Reads a clip identifier and looks it up in `package` (null package: no clip); malformed
  // text leaves the empty identifier.
  void FromString(const char* text, CPackage* package);
  // The identifier of the tracked clip, else the stored one.
  kvl::string_base<char> ToString() const;
  const CUUID& GetUuid() const { return m_Uuid; }
  CPackage* GetPackage() const { return m_Package; }

  // Equal when both resolve to the same clip (two unresolvable proxies are equal).
  friend bool operator==(const CAnimClipProxy& x, const CAnimClipProxy& y) { return x.GetClip() == y.GetClip(); }
  friend bool operator!=(const CAnimClipProxy& x, const CAnimClipProxy& y) { return !(x == y); }

  static const CAnimClipProxy EMPTY;

 private:
  mutable SmartPtrTS<IAnimClip> m_Clip;
  CUUID m_Uuid;
  CPackage* m_Package = nullptr;
};

}  // namespace gui
