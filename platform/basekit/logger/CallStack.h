#pragma once
// The current thread's call stack as text, for reports and verbose diagnostics.
#include <string>

// One line per frame, innermost first: "<index> <module>(<symbol>+<offset>) [<address>]".
// Skips `skipFrames` frames above the caller; `context` is accepted for call compatibility
// and ignored (the stack is always the calling thread's); at most `maxFrames` frames (<= 0
// gives an empty text). Returns an empty text when the stack cannot be read.
std::string CallStackGetString(int skipFrames, const void* context, int maxFrames);
