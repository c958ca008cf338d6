#include "simcore/engine/Rtti/EmbeddedObjectParser.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "simcore/engine/Rtti/CEmbeddedObject.h"
#include "simcore/engine/Rtti/CRTTI.h"

namespace {

enum class EmbeddedReadOutcome { Continue, Stop, Failure };

bool EmbeddedIsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == ':';
}

// Reads one element starting at `pos`; on Continue `pos` is where the next one starts.
// `emptyParens` tells that the element had "()" (its index is then the written number).
EmbeddedReadOutcome EmbeddedReadElement(const std::string& text, std::size_t& pos, bool vectorForm,
                                        EmbeddedObjectParser::EmbeddedObjectData& out, bool& emptyParens,
                                        long& number) {
  const std::size_t len = text.size();
  emptyParens = false;
  number = 0;
  if (vectorForm && (text[pos] == ';' || text[pos] == '#') && pos + 1 < len) {
    ++pos;
    return EmbeddedReadOutcome::Continue;  // null element
  }
  std::size_t p = pos;
  while (p < len && EmbeddedIsNameChar(text[p])) ++p;
  const std::string name = text.substr(pos, p - pos);
  if (p == len || ((text[p] == ';' || text[p] == '#') && p + 1 == len)) {
    out.m_ClassName = kvl::string_base<char>(name.c_str());
    pos = len;
    return vectorForm ? EmbeddedReadOutcome::Stop : EmbeddedReadOutcome::Continue;
  }
  if (text[p] == ';' || text[p] == '#') {
    if (!vectorForm) return EmbeddedReadOutcome::Failure;
    out.m_ClassName = kvl::string_base<char>(name.c_str());
    pos = p + 1;
    return EmbeddedReadOutcome::Continue;
  }
  if (text[p] != ',') return EmbeddedReadOutcome::Failure;
  out.m_ClassName = kvl::string_base<char>(name.c_str());
  ++p;
  if (vectorForm) {
    if (p == len) {
      pos = len;
      return EmbeddedReadOutcome::Stop;
    }
    const std::size_t sep = text.find_first_of(",;", p);
    if (sep == std::string::npos) return EmbeddedReadOutcome::Failure;
    if (text[sep] == ';') {
      pos = sep + 1;
      return EmbeddedReadOutcome::Continue;
    }
    number = std::strtol(text.substr(p, sep - p).c_str(), nullptr, 10);
    p = sep + 1;
  }
  if (p >= len || text[p] != '(') return EmbeddedReadOutcome::Failure;
  if (p + 1 < len && text[p + 1] == ')') {
    emptyParens = true;
    pos = std::min(len, p + 3);  // past ")" and the ";" after it
    return EmbeddedReadOutcome::Continue;
  }
  const std::size_t close = text.find(");", p + 1);
  if (close == std::string::npos) return EmbeddedReadOutcome::Failure;
  std::string presets = text.substr(p + 1, close - p - 1);
  for (char& c : presets)
    if (c == '#') c = ';';
  out.m_Presets = kvl::string_base<char>(presets.c_str());
  pos = close + 2;
  return EmbeddedReadOutcome::Continue;
}

std::string EmbeddedPresetsPart(const char* presets, bool escape) {
  std::string data = presets != nullptr ? presets : "";
  if (escape)
    for (char& c : data)
      if (c == ';') c = '#';
  return ",(" + data + ");";
}

}  // namespace

EmbeddedObjectParser::EmbeddedObjectData EmbeddedObjectParser::ParseEmbeddedObject(const char* text) {
  EmbeddedObjectData data;
  const std::string s = text != nullptr ? text : "";
  if (s.empty()) return data;
  std::size_t pos = 0;
  bool emptyParens = false;
  long number = 0;
  EmbeddedReadElement(s, pos, false, data, emptyParens, number);
  data.m_Index = 0;
  return data;
}

EmbeddedObjectParser::DataVector EmbeddedObjectParser::ParseEmbeddedObjectVector(const char* text) {
  DataVector result;
  const std::string s = text != nullptr ? text : "";
  std::size_t pos = 0;
  while (pos < s.size()) {
    EmbeddedObjectData data;
    bool emptyParens = false;
    long number = 0;
    const EmbeddedReadOutcome outcome = EmbeddedReadElement(s, pos, true, data, emptyParens, number);
    if (outcome == EmbeddedReadOutcome::Failure) break;
    data.m_Index = emptyParens ? static_cast<int>(number) : static_cast<int>(result.size());
    result.push_back(data);
    if (outcome == EmbeddedReadOutcome::Stop) break;
  }
  return result;
}

kvl::string_base<char> EmbeddedObjectParser::ToString(const CEmbeddedObject* object) {
  if (object == nullptr) return {};
  const CRTTI* cls = object->GetRTTI();
  std::string text = cls != nullptr ? cls->GetClassNameA() : "";
  text += EmbeddedPresetsPart(object->GetPresetsData(), false);
  return kvl::string_base<char>(text.c_str());
}

kvl::string_base<char> EmbeddedObjectParser::ToString(const ObjectVector& objects) {
  std::string text;
  for (unsigned i = 0; i < objects.size(); ++i) {
    const CEmbeddedObject* object = objects[i];
    if (object == nullptr) {
      text += ';';
      continue;
    }
    const CRTTI* cls = object->GetRTTI();
    text += cls != nullptr ? cls->GetClassNameA() : "";
    text += ',' + std::to_string(i) + EmbeddedPresetsPart(object->GetPresetsData(), true);
  }
  return kvl::string_base<char>(text.c_str());
}
