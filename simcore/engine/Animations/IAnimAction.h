#pragma once
// IAnimAction, least form: an action a sequence bank attaches to an action key; executed
// and stopped by animation events of the object playing the animation.
#include "simcore/engine/Animations/TAnimId.h"

class IGSObject;

// Which playing animation instance an action belongs to.
struct ActionInstanceIdentifier {
  explicit ActionInstanceIdentifier(const void* instance) : m_Instance(instance) {}
  const void* m_Instance;
};

// The object an action works on: the script object of the model playing the animation.
class CAnimActionObjectAdapter {
 public:
  explicit CAnimActionObjectAdapter(IGSObject* object) : m_Object(object) {}
  IGSObject* GetObject() const { return m_Object; }

 private:
  IGSObject* m_Object;
};

class IAnimAction {
 public:
  virtual ~IAnimAction() = default;
  virtual void Execute(CAnimActionObjectAdapter& target, int param, TAnimId anim, const ActionInstanceIdentifier& instance,
                       unsigned extra) = 0;
  virtual void Stop(CAnimActionObjectAdapter& target, TAnimId anim, const ActionInstanceIdentifier& instance,
                    float blend) = 0;
};
