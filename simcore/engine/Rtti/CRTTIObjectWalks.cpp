// Walks over the objects an object refers to through its reflected pointer fields.
#include <cstdint>
#include <optional>

#include "platform/basekit/kvl/function_ref.h"
#include "platform/basekit/kvl/list.h"
#include "platform/basekit/kvl/set.h"
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/IFactory.h"
#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldMember.h"
#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

namespace {

constexpr int kWalkGameObjectClassId = 1;  // CGSObject

CRTTIObject* WalkEngineHalf(IGSObject* script) { return script != nullptr ? script->GetEngineRTTIObject() : nullptr; }

}  // namespace

void CRTTIObject::GetAllObjects(kvl::set<CRTTIObject*>& all, kvl::set<CRTTIObject*>& rawVectorElements, bool recursive,
                                std::optional<kvl::function_ref<bool(CRTTIObject*)>> filter) {
  kvl::vector<CRTTIObject*> stack;
  stack.push_back(this);
  auto consider = [&](CRTTIObject* found) {
    if (found == nullptr) return;
    if (filter && !(*filter)(found)) return;
    if (all.insert(found).second && recursive) stack.push_back(found);
  };
  while (!stack.empty()) {
    CRTTIObject* object = stack.back();
    stack.pop_back();
    if (filter && !(*filter)(object)) continue;
    const CRTTI* cls = object->GetRTTI();
    if (cls == nullptr) continue;
    for (const CRTTI* c = cls; c != nullptr; c = CRTTI::NextOnChain(cls, c)) {
      const CRTTI::FieldVector& fields = c->GetFields();
      for (unsigned i = fields.size(); i-- > 0;) {
        const CRTTIField* field = fields[i];
        switch (field->GetType()) {
          case RTTI_TYPE_PTR: {
            IGSObject* target = nullptr;
            static_cast<const CRTTIFieldPtr*>(field)->Get(object, target);
            consider(WalkEngineHalf(target));
            break;
          }
          case RTTI_TYPE_PTRLIST:
          case RTTI_TYPE_PTRVECTOR: {
            CRTTIFieldPtrContainer::List list;
            static_cast<const CRTTIFieldPtrContainer*>(field)->Get(object, list);
            for (unsigned k = list.size(); k-- > 0;) consider(WalkEngineHalf(list[k]));
            break;
          }
          case RTTI_TYPE_RAWPTR:
          case RTTI_TYPE_RAWPTR_SELECTOR: {
            CRTTIObject* target = nullptr;
            static_cast<const CRTTIFieldRawPtr*>(field)->Get(object, target);
            consider(target);
            break;
          }
          case RTTI_TYPE_RAWPTRLIST:
          case RTTI_TYPE_RAWPTRVECTOR: {
            CRTTIFieldRawPtrContainer::List list;
            static_cast<const CRTTIFieldRawPtrContainer*>(field)->Get(object, list);
            for (unsigned k = list.size(); k-- > 0;) {
              consider(list[k]);
              if (list[k] != nullptr && field->GetType() == RTTI_TYPE_RAWPTRVECTOR) rawVectorElements.insert(list[k]);
            }
            break;
          }
          case RTTI_TYPE_OBJECT: {
            CRTTIObject* contained = nullptr;
            static_cast<const CRTTIFieldRawPtr*>(field)->Get(object, contained);
            if (recursive && contained != nullptr) stack.push_back(contained);
            break;
          }
          case RTTI_TYPE_MEMBER: {
            CRTTIObject* contained = nullptr;
            static_cast<const CRTTIFieldMember*>(field)->GetMember(object, contained);
            if (recursive && contained != nullptr) stack.push_back(contained);
            break;
          }
          default:
            // Component handles wait for the component pool; embedded objects and entity
            // pointers are not references to walk.
            break;
        }
      }
    }
  }
}

void CRTTIObject::GetAllObjects(kvl::vector<IGSObject*>& out, bool recursive) {
  kvl::set<CRTTIObject*> all, rawVectorElements;
  GetAllObjects(all, rawVectorElements, recursive, std::nullopt);
  for (CRTTIObject* object : all) {
    const CRTTI* engine = object->GetEngineRTTI();
    if (engine == nullptr || !engine->FromEngineClass(kWalkGameObjectClassId)) continue;
    if (IGSObject* script = static_cast<IGSObject*>(static_cast<CGSObject*>(object)->GetScriptRTTIObject()))
      out.push_back(script);
  }
}

namespace {

// A reference slot that holds no object but marks one to come.
IGSObject* const kWalkPlaceholder = reinterpret_cast<IGSObject*>(std::uintptr_t{1});

bool WalkIsPrivate(IGSObject* object) { return object != nullptr && object != kWalkPlaceholder && object->IsPrivate(); }

// Objects whose GetPrivateObjects is running on this thread: references that lead back to
// one of them would recurse for ever.
thread_local kvl::vector<const CRTTIObject*> t_PrivateWalkAncestors;

bool WalkIsAncestor(const CRTTIObject* object) {
  for (const CRTTIObject* a : t_PrivateWalkAncestors)
    if (a == object) return true;
  return false;
}

template <class Fn>
void WalkScriptPointerFields(const CRTTIObject& object, Fn&& fn) {
  const CRTTI* cls = object.GetRTTI();
  for (const CRTTI* c = cls; c != nullptr; c = CRTTI::NextOnChain(cls, c))
    for (const CRTTIField* field : c->GetFields()) {
      const ERTTIType type = field->GetType();
      if (type == RTTI_TYPE_PTR || type == RTTI_TYPE_PTRLIST || type == RTTI_TYPE_PTRVECTOR) fn(field);
    }
}

}  // namespace

void CRTTIObject::GetPrivateObjects(kvl::list<IGSObject*>* out, bool recursive, bool savedOnly) {
  if (out == nullptr) return;
  t_PrivateWalkAncestors.push_back(this);
  auto take = [&](IGSObject* target) {
    if (!WalkIsPrivate(target)) return;
    out->push_back(target);
    if (recursive && !WalkIsAncestor(target)) target->GetPrivateObjects(out, recursive, savedOnly);
  };
  WalkScriptPointerFields(*this, [&](const CRTTIField* field) {
    if (savedOnly && !ShouldSaveField(field)) return;
    if (field->GetType() == RTTI_TYPE_PTR) {
      IGSObject* target = nullptr;
      static_cast<const CRTTIFieldPtr*>(field)->Get(this, target);
      take(target);
      return;
    }
    CRTTIFieldPtrContainer::List list;
    static_cast<const CRTTIFieldPtrContainer*>(field)->Get(this, list);
    for (IGSObject* target : list) take(target);
  });
  t_PrivateWalkAncestors.pop_back();
}

void CRTTIObject::DestroyPrivateObjects() {
  IFactory* factory = g_pIFactory;
  if (factory == nullptr) return;
  WalkScriptPointerFields(*this, [&](const CRTTIField* field) {
    if (field->GetType() == RTTI_TYPE_PTR) {
      const auto* ptr = static_cast<const CRTTIFieldPtr*>(field);
      IGSObject* target = nullptr;
      ptr->Get(this, target);
      if (target == kWalkPlaceholder) {
        ptr->Set(this, nullptr);
      } else if (WalkIsPrivate(target)) {
        factory->DestroyObject(target);
        ptr->Set(this, nullptr);
      }
      return;
    }
    const auto* container = static_cast<const CRTTIFieldPtrContainer*>(field);
    CRTTIFieldPtrContainer::List list;
    container->Get(this, list);
    bool touched = false;
    for (IGSObject*& entry : list) {
      if (entry == kWalkPlaceholder) {
        entry = nullptr;
        touched = true;
      } else if (WalkIsPrivate(entry)) {
        factory->DestroyObject(entry);
        entry = nullptr;
        touched = true;
      }
    }
    if (touched) container->Set(this, list);
  });
}
