#include "simcore/engine/Rtti/RttiFieldRegistration.h"

#include <new>

#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldStringNative.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedEngineNativeScript.h"
#include "simcore/engine/Rtti/RttiType.h"

namespace {

constexpr core::logger::LogCategory kFieldRegFatalCategory("Fatal");

// Initialize, add, or the fatal report (made by rtti::RegisterField). A field that could not
// be allocated is reported the same way: registration cannot go on without it.
CRTTIField* FieldRegFinish(CRTTI* rtti, CRTTIField* field, const char* name, const char* info,
                           unsigned char kind) {
  if (!field) {
    SC_LOGC_FATAL(kFieldRegFatalCategory, "RTTI FATAL ERROR {}.{}: {}", rtti->GetClassNameA(), name ? name : "",
                  "out of memory");
    return nullptr;
  }
  return rtti::RegisterField(rtti, field, name, info, kind) ? field : nullptr;
}

}  // namespace

CRTTIField* RegisterNativeStringVectorField(CRTTI* rtti, int offset, const char* name, const char* info,
                                            void (*getter)(const CRTTIObject*, rtti::StringVector&),
                                            bool (*setter)(CRTTIObject*, const rtti::StringVector&)) {
  return FieldRegFinish(rtti, new (std::nothrow) CRTTIFieldStringVectorNative(offset, getter, setter), name, info,
                        1);
}

CRTTIField* RegisterNativeScriptBoolField(CRTTI* rtti, int offset, void (*getter)(const CRTTIObject*, bool&),
                                          bool (*setter)(CRTTIObject*, const bool&), const char* info,
                                          const char* name, unsigned char kind) {
  auto* field = new (std::nothrow) CRTTIFieldTypedEngineNativeScript<bool, CRTTIFieldTyped<bool>>(offset, getter, setter);
  if (field) field->SetGamescript(true);
  return FieldRegFinish(rtti, field, name, info, kind);
}

// --- Section: CRTTI's native-field helpers (kind byte 1, script-object flag left clear)

namespace {

template <class T>
CRTTIField* FieldRegNative(CRTTI* rtti, int offset, const char* name, const char* info,
                           void (*getter)(const CRTTIObject*, T&), bool (*setter)(CRTTIObject*, const T&)) {
  return FieldRegFinish(rtti, new (std::nothrow) CRTTIFieldTypedNative<T, CRTTIFieldTyped<T>>(offset, getter, setter),
                        name, info, 1);
}

}  // namespace

CRTTIField* CRTTI::AddNativeFieldInt(int offset, const char* name, const char* info,
                                     void (*getter)(const CRTTIObject*, int&), bool (*setter)(CRTTIObject*, const int&)) {
  return FieldRegNative(this, offset, name, info, getter, setter);
}

CRTTIField* CRTTI::AddNativeFieldUInt(int offset, const char* name, const char* info,
                                      void (*getter)(const CRTTIObject*, unsigned int&),
                                      bool (*setter)(CRTTIObject*, const unsigned int&)) {
  return FieldRegNative(this, offset, name, info, getter, setter);
}

CRTTIField* CRTTI::AddNativeFieldFloat(int offset, const char* name, const char* info,
                                       void (*getter)(const CRTTIObject*, float&),
                                       bool (*setter)(CRTTIObject*, const float&)) {
  return FieldRegNative(this, offset, name, info, getter, setter);
}

CRTTIField* CRTTI::AddNativeFieldVec2(int offset, const char* name, const char* info,
                                      void (*getter)(const CRTTIObject*, vec2&),
                                      bool (*setter)(CRTTIObject*, const vec2&)) {
  return FieldRegNative(this, offset, name, info, getter, setter);
}

CRTTIField* CRTTI::AddNativeFieldVec4(int offset, const char* name, const char* info,
                                      void (*getter)(const CRTTIObject*, vec4&),
                                      bool (*setter)(CRTTIObject*, const vec4&)) {
  return FieldRegNative(this, offset, name, info, getter, setter);
}

CRTTIField* CRTTI::AddNativeFieldBool(int offset, const char* name, const char* info,
                                      void (*getter)(const CRTTIObject*, bool&),
                                      bool (*setter)(CRTTIObject*, const bool&)) {
  return FieldRegNative(this, offset, name, info, getter, setter);
}

CRTTIField* CRTTI::AddNativeFieldString(int offset, const char* name, const char* info,
                                        void (*getter)(const CRTTIObject*, kvl::string_base<char>&),
                                        bool (*setter)(CRTTIObject*, const kvl::string_base<char>&)) {
  return FieldRegFinish(this, new (std::nothrow) CRTTIFieldStringNative(offset, getter, setter), name, info, 1);
}
