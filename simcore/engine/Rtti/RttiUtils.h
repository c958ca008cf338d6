#pragma once
// Flat buffers of reflected field values: no names, no type codes, no per-field sizes.
// Writer and reader walk the same fields in the same order and each field writes and
// reads its own bytes (ToBuffer / FromBuffer). Class walks start at the given class and
// follow the class chain (base classes, then the native class of a script class).
// Readers treat their input as outside data: no field reads past the bytes given, and a
// record that does not fit stops the read with a logged error.
#include <cstdint>
#include <span>

#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/Rtti/ERTTIFlags.h"
#include "simcore/engine/Rtti/ERTTIType.h"
#include "simcore/engine/Rtti/Fwd.h"

namespace cbs {
class PrefabEntityComponent;
}

// Whether fields of this type take part in replication; false for codes above the last.
bool RTTITypeIsReplicable(ERTTIType type);

namespace RttiUtils {

using WordBuffer = kvl::vector<std::uint32_t, kvl::vector_allocators::heap_allocator<std::uint32_t>, 2>;
using ByteBuffer = kvl::vector<unsigned char, kvl::vector_allocators::heap_allocator<unsigned char>, 8>;
using FieldList = std::span<const CRTTIField* const>;

// Appends every field of the class walk whose flags share a bit with `mask`, each padded
// with zeros to whole words. Nothing for a null class.
void SerializeToBuffer(const CRTTI* cls, const CRTTIObject* obj, WordBuffer& out, ERTTIFlags mask);
// Reads what SerializeToBuffer wrote and advances `in` past it. Stops (error logged) at a
// field whose record runs past the span. Nothing for a null class.
void DeserializeFromBuffer(const CRTTI* cls, CRTTIObject* obj, std::span<const std::uint32_t>& in, ERTTIFlags mask);

// Field i of `fields` is skipped when bit (i % 32) of `skipMask` is set.
std::uint32_t CalcSerializationBufferSize(const CRTTIObject* obj, FieldList fields, std::uint32_t skipMask);
// Writes the fields at out[offset..] within the buffer's current size (it is not grown);
// returns the bytes written (a field that does not fit writes nothing).
std::uint32_t SerializeToBuffer(const CRTTIObject* obj, ByteBuffer& out, std::uint32_t offset, FieldList fields,
                                std::uint32_t skipMask);
// Returns the bytes consumed; stops (error logged) at a field that runs past `in`.
std::uint32_t DeserializeFromBuffer(CRTTIObject* obj, std::span<const unsigned char> in, FieldList fields,
                                    std::uint32_t skipMask);

// Writes, for each listed field not skipped, the initial value that the prefab components
// give it (SpawnContext::CalculateInitialFieldValue), converted from its text through a
// field value, at out[offset..] within the buffer's current size. Fields without an initial
// value write nothing. Returns the bytes written.
std::uint32_t SerializeInitialValuesToBuffer(ByteBuffer& out, std::uint32_t offset,
                                             std::span<const cbs::PrefabEntityComponent* const> components,
                                             FieldList fields, std::uint32_t skipMask);

// The replicated fields of the class walk; 0 / nothing for a null class.
std::uint32_t CalcReplicatedFieldsSerializationBufferSize(const CRTTI* cls, const CRTTIObject* obj);
std::uint32_t SerializeReplicatedFieldsToBuffer(const CRTTI* cls, const CRTTIObject* obj, ByteBuffer& out,
                                                std::uint32_t offset);
// Returns the bytes consumed; stops (error logged) at a field that runs past `in`.
std::uint32_t DeserializeReplicatedFieldsFromBuffer(const CRTTI* cls, CRTTIObject* obj, std::span<const unsigned char> in);

// The replicated-fields stream of an object (its own class walk): each class's
// replicated fields back to back, written whole at the remaining capacity. Returns the
// bytes written; a field that does not fit ends the stream (error logged).
int ToBufferReplicated(const CRTTIObject* obj, char* destination, int capacity);
// Reads the stream within `size` bytes; returns the bytes consumed, stopping (error
// logged) at a field that runs past the end.
int FromBufferReplicated(CRTTIObject* obj, const char* source, int size);
// The bytes ToBufferReplicated writes.
int GetBufferReplicatedDataSize(const CRTTIObject* obj);

}  // namespace RttiUtils
