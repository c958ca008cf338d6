#pragma once
// Forward declarations of the reflection core's types, for headers that only pass them by
// pointer or reference.
#include <cstdint>

class CRTTI;
class CRTTIField;
class CRTTIObject;
class CRTTIManager;
class CRTTIMethod;
class CRTTIDebugVis;
class CRTTIFieldMessagePipe;
class IObject;
class IGSObject;
class IDynamicRTTIObject;
class IPtrResolver;
class ITextDeserializer;
class IScriptManager;
class ClassReaderResolve;

namespace rtti {
class Type;
class IRttiFactory;
class CRTTIEventField;
class CRTTIEventHandler;
}  // namespace rtti

namespace cbs {
class CSystemBase;
class CBaseObject;
// Index of the world an entity or system belongs to.
using WorldIndex = std::int32_t;
namespace msg {
class StaticMessagePipeSet;
class RttiMessageDispatcher;
}  // namespace msg
namespace prop {
class StaticPropertySet;
class IProperty;
}  // namespace prop
}  // namespace cbs

namespace Net::Repl {
class CRttiInfo;
namespace Rtti {
class Serializer;
}
}  // namespace Net::Repl

namespace gui {
class CGameDataEventDispatcher;
}

namespace fs {
class ifile;
}

namespace dom {
class IWriter;
}

// The 16-bit type code of a field; codes and names in ERTTIType.h.
enum ERTTIType : std::uint16_t;
