#pragma once
// The tools facade's operations that the game-script console can call by name. The module's
// debug symbols are not read on this platform, so each callable operation is listed with its
// parameter kinds in facade order; operations whose parameters or result have no text form
// (pointers, out-arguments, boxes) are not listed.
#include <cstddef>
#include <string>

class ITools;

enum class EToolsParamKind : unsigned char { Int, UInt, Float, Bool, String, WString, Vec3 };

// One argument converted from its console text; only the member of its kind is meaningful.
struct SToolsCallArg {
  long long m_Int = 0;
  float m_Float = 0.f;
  bool m_Bool = false;
  std::string m_Text;  // strings as UTF-8, without the console's quotes
  float m_Vec[3] = {0.f, 0.f, 0.f};
};

struct SToolsCallEntry {
  static constexpr std::size_t kMaxParams = 4;
  // Runs the operation with converted arguments (m_ParamCount of them) and returns its
  // result as text ("void" for an operation without a result).
  using Invoke = std::string (*)(ITools& tools, const SToolsCallArg* args);

  const char* m_Name;
  unsigned char m_ParamCount;
  EToolsParamKind m_Params[kMaxParams];
  Invoke m_Invoke;
};

// The callable operation named `name` (exact spelling, as symbol names are); null when the
// facade has no callable operation of that name.
const SToolsCallEntry* FindToolsCallEntry(const char* name);
// Every callable operation in facade order; `count` receives their number.
const SToolsCallEntry* GetToolsCallEntries(std::size_t& count);
// Converts one console argument text to `kind`. Strings lose one pair of enclosing double
// quotes; vectors take three numbers separated by commas or spaces, optionally quoted
// or in brackets. Returns "" on success, "Invalid vector" for a bad vector and "Invalid
// parameter" for any other text that is not of its kind.
std::string ConvertToolsCallArg(EToolsParamKind kind, const std::string& text, SToolsCallArg& out);
