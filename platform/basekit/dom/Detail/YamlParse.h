#pragma once
// YAML text to CYamlObject without logging, for readers that report failures themselves.
#include <string>
#include <string_view>

class CYamlObject;

namespace dom::detail {

// Returns false with `error` set (line and column when known) when the text is malformed.
bool ParseYamlDocument(std::string_view text, CYamlObject& out, std::string& error);

}  // namespace dom::detail
