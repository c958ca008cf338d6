#pragma once
// CRTTIDebugVis: a class's list of debug drawings, declared in terms of its own fields and
// reached through CRTTI::GetVis(). The descriptor creates it on first use and owns it. The
// drawing primitives come with the debug-drawing layer; until then the list holds none.
class CRTTI;

class CRTTIDebugVis {
 public:
  explicit CRTTIDebugVis(const CRTTI* owner) : m_Owner(owner) {}
  CRTTIDebugVis(const CRTTIDebugVis&) = delete;
  CRTTIDebugVis& operator=(const CRTTIDebugVis&) = delete;
  virtual ~CRTTIDebugVis() = default;

  // The class whose list this is; never null for a list made by GetVis.
  const CRTTI* GetOwner() const { return m_Owner; }

 private:
  const CRTTI* m_Owner;
};
