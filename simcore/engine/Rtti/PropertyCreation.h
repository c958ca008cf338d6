#pragma once
// Creation of prefab-declared properties in an entity's properties container. The placement
// rule here (running offset from 8, aligned to 8 or 16 for matrices, kind from the property
// type bits, object size per value type and kind) is the one rule both the class preparation
// and the filling of containers use: external fields find the values only if the two agree.
#include <cstdint>
#include <new>
#include <type_traits>

#include "simcore/engine/CBS/Prefab/PrefabProperty.h"
#include "simcore/engine/Rtti/CExternalRTTIFieldsContainter.h"
#include "simcore/engine/Rtti/ComponentProperty.h"

namespace cbs {

namespace prop_internals {

enum class PrefabPropertyKind { In, Out, InOut, CallbackOut, CallbackInOut };

// Tested in this order: in+out+callback, in+out, in (callback ignored), out+callback, else
// output (also with no role bit).
inline PrefabPropertyKind PrefabPropertyKindOf(std::uint8_t bits) {
  const bool in = bits & PrefabProperty::kInput, out = bits & PrefabProperty::kOutput,
             callback = bits & PrefabProperty::kCallback;
  if (in && out && callback) return PrefabPropertyKind::CallbackInOut;
  if (in && out) return PrefabPropertyKind::InOut;
  if (in) return PrefabPropertyKind::In;
  if (out && callback) return PrefabPropertyKind::CallbackOut;
  return PrefabPropertyKind::Out;
}

// Calls fn with a null pointer of the kind's class, for sizes and construction.
template <class T, class Fn>
decltype(auto) WithPrefabPropertyKind(PrefabPropertyKind kind, Fn&& fn) {
  switch (kind) {
    case PrefabPropertyKind::In: return fn(static_cast<prop::PropertyIn<T>*>(nullptr));
    case PrefabPropertyKind::InOut: return fn(static_cast<prop::PropertyInOut<T>*>(nullptr));
    case PrefabPropertyKind::CallbackOut: return fn(static_cast<prop::CallbackPropertyOut<T>*>(nullptr));
    case PrefabPropertyKind::CallbackInOut: return fn(static_cast<prop::CallbackPropertyInOut<T>*>(nullptr));
    case PrefabPropertyKind::Out: break;
  }
  return fn(static_cast<prop::PropertyOut<T>*>(nullptr));
}

}  // namespace prop_internals

// Alignment of a property object of value type T in the container: 16 for matrices, else 8.
template <class T>
constexpr std::uint32_t PropertyObjectAlign() {
  return (std::is_same_v<T, mtx34> || std::is_same_v<T, mtx44>) ? 16u : 8u;
}

// Size of the object the creator makes for these property type bits.
template <class T>
std::uint32_t PropertyObjectSize(std::uint8_t propertyType) {
  return prop_internals::WithPrefabPropertyKind<T>(prop_internals::PrefabPropertyKindOf(propertyType),
                                                   [](auto* kind) {
                                                     return std::uint32_t(sizeof(*kind));
                                                   });
}

// Raises `offset` to the object alignment of T (stored back) and returns it.
template <class T>
std::uint32_t AlignPropertyOffset(std::uint32_t& offset) {
  constexpr std::uint32_t align = PropertyObjectAlign<T>();
  offset = (offset + align - 1) / align * align;
  return offset;
}

// Constructs the property of `description` at the aligned running offset, sets its initial
// value as FromString would (skipped for an empty text) and advances the offset past it.
// No bounds check: the container was sized by the same walk.
template <class T>
prop::IProperty* CreatePropertyOfType(const PrefabProperty& description, std::uint32_t& offset,
                                      CExternalRTTIFieldsContainter* container) {
  void* at = container->GetBase() + AlignPropertyOffset<T>(offset);
  prop::IProperty* made = prop_internals::WithPrefabPropertyKind<T>(
      prop_internals::PrefabPropertyKindOf(description.GetPropertyType()), [at](auto* kind) -> prop::IProperty* {
        using Kind = std::remove_pointer_t<decltype(kind)>;
        return new (at) Kind();
      });
  if (!description.GetValue().empty()) made->FromString(description.GetValue());
  offset += PropertyObjectSize<T>(description.GetPropertyType());
  return made;
}

// Ends the property CreatePropertyOfType made for `description` at the same running offset.
template <class T>
void DestroyPropertyOfType(const PrefabProperty& description, std::uint32_t& offset,
                           CExternalRTTIFieldsContainter* container) {
  void* at = container->GetBase() + AlignPropertyOffset<T>(offset);
  prop_internals::WithPrefabPropertyKind<T>(prop_internals::PrefabPropertyKindOf(description.GetPropertyType()),
                                            [at](auto* kind) {
                                              using Kind = std::remove_pointer_t<decltype(kind)>;
                                              static_cast<Kind*>(at)->~Kind();
                                              return 0;
                                            });
  offset += PropertyObjectSize<T>(description.GetPropertyType());
}

}  // namespace cbs
