#pragma once
// Text form of component values kept in a prefab value block: one 8-byte slot per field,
// holding the value inline (scalars, vec2, enums), a pooled or owned string, or the u64
// offset from the block's start to a value constructed further on in the block (vectors,
// matrices, boxes, and lists, which are the vector fields' value types). The texts are ValueText's, so fields, properties and prefab values
// agree.
#include "platform/basekit/kvl/string.h"

class CRTTIField;

namespace rtti {

// Parses `text` into the field's slot (or the out-of-line value the slot points at, which
// must exist). Unreadable numbers read as 0; a type without a text form is a configuration
// error that logs a fatal "[FromString] ..." message and ends the process.
void CbsValueFromString(const CRTTIField* field, void* block, void* slot, kvl::string_const<char> text);
// The slot's value as text; types 95..0xFFFE give the empty text, a type without a text form
// is fatal as above ("[ToString] ...").
kvl::string_base<char> CbsValueToString(const CRTTIField* field, const void* block, const void* slot);

}  // namespace rtti
