#pragma once
// Kinds of console values and command parameters, and the platforms that index warning
// thresholds.

enum EVariable : int {
  EVariable_Float = 1,
  EVariable_Int = 2,
  EVariable_String = 3,
  EVariable_Long = 4,  // 64-bit integer
};

namespace EPlatform {
enum TYPE : int { PC32 = 0, PC = 1, Orbis = 2, Prospero = 3, XboxOne = 4, Scarlett = 5, COUNT = 6 };
// The platform's name ("PC32", "PC", ...); "" for values outside the table.
const char* ToStr(TYPE platform);
}  // namespace EPlatform
