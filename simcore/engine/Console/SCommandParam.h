#pragma once
// One declared or parsed command parameter: its kind and its text.
#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/Console/EVariable.h"
#include "simcore/engine/Console/lstring.h"

struct SCommandParam {
  static constexpr int kTextSize = 256;

  // defaultText is cut to 255 characters; null gives "".
  SCommandParam(EVariable kind, const char* defaultText);
  SCommandParam(const SCommandParam& other);
  SCommandParam& operator=(const SCommandParam& other);

  EVariable m_Type;
  char m_Text[kTextSize];
  kvl::lstring m_Label;  // shown in the usage line when not empty
  kvl::vector<kvl::string_base<char>> m_Strings;
};

// Command results: 0 success, 1 invalid parameter (reported with the usage), 2 too few.
enum ECommandError : int {
  ECommandError_Ok = 0,
  ECommandError_InvalidParameter = 1,
  ECommandError_TooFewParameters = 2,
};

// What a help-completion callback is asked about: the typed line and the caret.
struct SCommandLineInput {
  const char* m_Line = nullptr;
  int m_Caret = 0;
};

// The default help-completion callback: suggests nothing.
void ParamHelpCallbackDefault(const SCommandLineInput& input, kvl::vector<kvl::string_base<char>>& suggestions);
