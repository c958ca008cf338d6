#pragma once
// The text dump of the reflection registry: a header block, every engine and script class
// with its fields, a summary of the counts, then the same for the private classes. Written
// for people and for diffing between builds, so the layout is fixed.

namespace rtti {

// Writes the dump into `fileName`. With `commentHeaders` every header and summary line
// starts with "# " (so the file reads as YAML). False, nothing written, for a null or
// empty name, without class registry, or when the file cannot be opened (logged).
bool DumpRegistryToFile(const char* fileName, bool commentHeaders);

}  // namespace rtti
