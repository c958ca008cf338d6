#pragma once
// Reading a ".sloc" localisation file in its script form into the localised-text table.
#include "platform/basekit/kvl/string.h"

class DAREvidiZerer;

// Walks the "main" blocks of the script `slocName`: String("key", "text") adds the text (its
// line-end escapes made line feeds) under the key with `overwrite` and the file as source;
// Entry statements take their text from the second argument when `*mode` is 1 and are
// skipped otherwise (the entry picker of mode 0 is not part of this build). Keys of 100
// characters or more are skipped. Returns whether the file parsed (false, logged, for an
// unreadable or malformed file or a null table).
bool LoadScriptLocalizationFile(const char* slocName, const kvl::string_base<char>& language,
                                bool overwrite, DAREvidiZerer* table, const int* mode,
                                bool fallback);
