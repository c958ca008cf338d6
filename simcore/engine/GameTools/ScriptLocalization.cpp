#include "simcore/engine/GameTools/ScriptLocalization.h"

#include <cstring>
#include <string>

#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/parser/FuncIterator.h"
#include "platform/basekit/parser/Parse.h"
#include "platform/basekit/parser/Tree.h"
#include "platform/basekit/text/DAREvidiZerer.h"
#include "platform/basekit/text/Utf.h"

namespace {

constexpr std::size_t kSlocMaxKey = 100;

// The script's "\r\n", "\r" and "\n" escapes all end a line with one line feed.
std::string SlocLineEnds(const kvl::string_base<char>& text) {
  std::string out;
  out.reserve(text.size());
  const char* s = text.c_str();
  for (std::uint32_t i = 0; i < text.size(); ++i) {
    if (s[i] == '\r') {
      out += '\n';
      if (i + 1 < text.size() && s[i + 1] == '\n') ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

void SlocAdd(DAREvidiZerer& table, const char* file, const kvl::string_base<char>& key,
             const std::string& text, bool overwrite) {
  if (key.size() == 0 || key.size() >= kSlocMaxKey) return;
  table.AddString(key.c_str(), UTF8toWString(text.c_str(), text.size()), overwrite, file);
}

}  // namespace

bool LoadScriptLocalizationFile(const char* slocName, const kvl::string_base<char>&, bool overwrite,
                                DAREvidiZerer* table, const int* mode, bool) {
  if (slocName == nullptr || slocName[0] == '\0' || table == nullptr) return false;
  parser::tree_vec_auto blocks;
  if (!parser::Parse(slocName, blocks)) {
    SC_LOG_ERROR("Localization: '{}' cannot be read or parsed; no texts added", slocName);
    return false;
  }
  const bool fromSecondArgument = mode != nullptr && *mode == 1;
  for (const parser::tree* block : blocks) {
    if (block == nullptr || std::strcmp(block->get_name(), "main") != 0) continue;
    for (parser::func_iterator stmt = block->get_first_stmt(); stmt; ++stmt) {
      if (stmt.equal("String")) {
        if (stmt.get_num_params() < 2 || !stmt.get_param(1).is_string()) {
          SC_LOG_WARNING("Localization: {}({}): String needs a key and a text; skipped", slocName,
                         stmt.get_debug_line());
          continue;
        }
        SlocAdd(*table, slocName, stmt.get_string(0), SlocLineEnds(stmt.get_string(1)), overwrite);
      } else if (stmt.equal("Entry") && fromSecondArgument && stmt.get_num_params() >= 2) {
        SlocAdd(*table, slocName, stmt.get_string(0), stmt.get_string(1).c_str(), overwrite);
      }
    }
  }
  return true;
}
