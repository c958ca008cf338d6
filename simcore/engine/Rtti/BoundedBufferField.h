#pragma once
// Reading field buffer records from outside data (network, stored records). FromBuffer
// takes no size, so a field whose record carries its own length (vectors) implements
// IBoundedBufferField to refuse a record that runs past the bytes the reader holds.
#include "simcore/engine/Rtti/Fwd.h"

namespace rtti {

class IBoundedBufferField {
 public:
  // Bytes consumed; -1 (nothing stored, error logged) when the record is malformed or
  // needs more than `available` bytes.
  virtual int FromBufferBounded(CRTTIObject* obj, const char* in, int available) const = 0;

 protected:
  ~IBoundedBufferField() = default;
};

// FromBuffer for any field, never reading past in + available: bounded fields check
// their own record; fields of static size must fit whole; other fields read from a
// zero-padded copy and must not consume more than `available`. Returns the bytes consumed,
// or -1 (error logged) when the record does not fit.
int FieldFromBufferBounded(const CRTTIField& field, CRTTIObject* obj, const char* in, int available);

// The last resort of FieldFromBufferBounded: field.FromBuffer on a zero-padded copy of the
// `available` bytes; -1 (error logged) when the field consumed more than that.
int FromBufferViaPaddedCopy(const CRTTIField& field, CRTTIObject* obj, const char* in, int available);

}  // namespace rtti
