#pragma once
// The text entity decoder's table: named character entities ("amp;" for '&') that text
// decoding replaces, kept in a narrow and a wide table. The game object registers the
// standard five when it is built.
#include "platform/basekit/compat/Types.h"

// Registers `name` (without its leading '&', with its ';') for `value` in both tables; a
// second registration of a name replaces its character. Null or empty names are ignored.
void RegisterTextEntity(const char* name, char value);
// The character registered for `name` in the narrow (wide) table; false when unknown.
bool FindTextEntity(const char* name, char& value);
bool FindTextEntity(const wchar16* name, wchar16& value);
