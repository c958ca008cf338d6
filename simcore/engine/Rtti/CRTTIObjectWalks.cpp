// Walks over the objects an object refers to through its reflected pointer fields.
#include <optional>

#include "platform/basekit/kvl/function_ref.h"
#include "platform/basekit/kvl/set.h"
#include "platform/basekit/kvl/vector.h"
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
