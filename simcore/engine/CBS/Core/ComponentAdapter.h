#pragma once
// cbs::ComponentAdapter: the side of a script object that an entity can carry. The entity's
// proxy component (CoIGSObjectProxy) sets itself here when it creates the object; the
// owning entity is reached through it. A script object no entity carries holds null.
class CRTTI;
class CoIGSObjectProxy;

namespace cbs {

// The proxy class lives outside the namespace (its registered name has none).
using ::CoIGSObjectProxy;

class ComponentAdapter {
 public:
  ComponentAdapter() = default;
  ComponentAdapter(const ComponentAdapter&) = default;
  ComponentAdapter& operator=(const ComponentAdapter&) = default;
  virtual ~ComponentAdapter() = default;

  // The class the adapted object stands for; null in the base.
  virtual const CRTTI* GetAdaptedClass() const { return nullptr; }

  // The carrying proxy component; null when no entity carries the object.
  CoIGSObjectProxy* GetProxyComponent() const { return m_ProxyComponent; }
  bool IsCarriedByEntity() const { return m_ProxyComponent != nullptr; }
  // Only the proxy component calls this, when it creates or releases the object.
  void SetProxyComponent(CoIGSObjectProxy* component) { m_ProxyComponent = component; }

 protected:
  CoIGSObjectProxy* m_ProxyComponent = nullptr;
};

}  // namespace cbs
