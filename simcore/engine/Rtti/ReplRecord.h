#pragma once
// The replication record of one object, made from its class's serializer chain:
//   [u32 static size][ranges + static fields]   when the first node's static size is not 0
//   [u32 dynamic size][dynamic fields]           when any node has dynamic fields
//   [individual fields]                          when any node has individual fields
// Counts are little-endian. Records come from the network: the reader never reads past
// the bytes it is given, and the writer never past its capacity.
#include "simcore/engine/Rtti/Fwd.h"

namespace Net::Repl::Rtti {

// Bytes the record of `obj` takes; 0 for a null serializer.
int RecordBufferSize(const Serializer* serializer, const CRTTIObject* obj);
// Writes the record; 0 (nothing written, error logged) when `capacity` is below
// RecordBufferSize. Returns the bytes written.
int RecordToBuffer(const Serializer* serializer, const CRTTIObject* obj, char* out, int capacity);
// Reads a record of at most `size` bytes into `obj`; the bytes consumed, or -1 (error
// logged; fields read before the fault keep their new values) when the record is cut
// short, its static size disagrees with the serializer, or a field runs past the end.
int RecordFromBuffer(const Serializer* serializer, CRTTIObject* obj, const char* in, int size);

}  // namespace Net::Repl::Rtti
