#pragma once
// A reader of animation-editor documents (binary, text or DOM form).
#include "platform/basekit/kvl/string.h"

class CRTTIObject;

namespace Anim::Editor {

struct LoadingContext;

class IAnimDeserializer {
 public:
  virtual ~IAnimDeserializer() = default;
  // Reads the whole document; the root object, or null when the load failed.
  virtual CRTTIObject* Load(LoadingContext& context) = 0;
  // Whether a stored name that matches no field is a key of the document form itself, to be
  // skipped silently.
  virtual bool IsReservedKey(kvl::string_const<char> name) = 0;
};

}  // namespace Anim::Editor
