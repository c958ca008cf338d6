#pragma once
// Registration helpers for field types whose RegisterSTTI code is shared: make the field,
// name it and parse its metadata, add it to the class. A metadata string the field refuses
// is fatal ("RTTI FATAL ERROR class.field: metadata"), as is running out of memory.
#include "platform/basekit/kvl/string.h"
#include "simcore/engine/Rtti/CRTTIFieldString.h"
#include "simcore/engine/Rtti/Fwd.h"

class CRTTIField;

// A native string-list member at `offset`, kind byte 1; the new field (null only when the
// fatal report returns).
CRTTIField* RegisterNativeStringVectorField(CRTTI* rtti, int offset, const char* name, const char* info,
                                            void (*getter)(const CRTTIObject*, rtti::StringVector&) = nullptr,
                                            bool (*setter)(CRTTIObject*, const rtti::StringVector&) = nullptr);

// A bool member of the script part, flagged as a script-object field; the caller picks the
// kind byte. The new field (null only when the fatal report returns).
CRTTIField* RegisterNativeScriptBoolField(CRTTI* rtti, int offset, void (*getter)(const CRTTIObject*, bool&),
                                          bool (*setter)(CRTTIObject*, const bool&), const char* info,
                                          const char* name, unsigned char kind);
