#pragma once
// Text form of embedded-object fields. One object: "Class,(presets);" (empty for null).
// A vector: per element "Class,index,(presets);" with ';' inside presets written as '#',
// and ";" for a null element.
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"

class CEmbeddedObject;

class EmbeddedObjectParser {
 public:
  struct EmbeddedObjectData {
    kvl::string_base<char> m_ClassName;  // empty for a null element
    kvl::string_base<char> m_Presets;    // '#' already turned back into ';'
    int m_Index = 0;
  };
  using DataVector = kvl::vector<EmbeddedObjectData>;
  using ObjectVector =
      kvl::vector<CEmbeddedObject*, kvl::vector_allocators::heap_allocator<CEmbeddedObject*>, 1>;

  // One element; malformed text gives what was read before the fault (possibly nothing).
  static EmbeddedObjectData ParseEmbeddedObject(const char* text);
  // Elements up to the first malformed one, which ends the reading (earlier ones stay).
  static DataVector ParseEmbeddedObjectVector(const char* text);
  // "" for null.
  static kvl::string_base<char> ToString(const CEmbeddedObject* object);
  // "" for an empty vector.
  static kvl::string_base<char> ToString(const ObjectVector& objects);
};
