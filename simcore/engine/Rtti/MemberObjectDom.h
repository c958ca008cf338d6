#pragma once
// The DOM value of a member object (an object held inside its owner by a member-object
// field): {"class": <name of the field's member class>, "fields": {<the member's fields as
// SaveFields writes them>}}. Reading fills an existing member object; it never creates or
// replaces one.
#include "platform/basekit/dom/IReader.h"
#include "simcore/engine/Rtti/Fwd.h"

namespace rtti {

// Visits the value's members in stored order: "class" is read and not used (the object
// keeps its class), each "fields" object is loaded with LoadFields (notify off), any other
// key is ignored; keys compare case-sensitively. Pointer fields of the member report to
// `resolver`, the outer load's, and are set when that load resolves. Without one, a private
// deferred resolver is resolved against the objects it created before it is dropped, so
// pointers to objects stored inline are set instead of silently staying unset.
// Returns false (logged, nothing changed) for a null member or a value that is no object.
bool ReadMemberObjectFromDom(const dom::IReader::Value& value, CRTTIObject* member, IPtrResolver* resolver = nullptr);
// The same after parsing `text` as a document; false (logged) for malformed text.
bool ReadMemberObjectFromDomText(const char* text, CRTTIObject* member, IPtrResolver* resolver = nullptr);

}  // namespace rtti
