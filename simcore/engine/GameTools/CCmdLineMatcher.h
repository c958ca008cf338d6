#pragma once
// CCmdLineMatcher: asks whether an option is on an already split command line, and with
// which value. Options match by prefix, ignoring case ("-log" matches "-logfile").
#include <vector>

class CCmdLineMatcher {
 public:
  // Keeps a reference to `arguments`; it must outlive the matcher.
  explicit CCmdLineMatcher(const std::vector<const char*>& arguments) : m_Arguments(&arguments) {}

  // True when an argument begins with `name`. For a name ending in "=" the rest of that
  // argument becomes the value. A null or empty name answers false and keeps the value.
  bool IsArgument(const char* name);
  // The value of the last match of an option ending in "="; null when none.
  const char* ArgumentValue() const { return m_ArgumentValue; }

 private:
  const std::vector<const char*>* m_Arguments;
  const char* m_ArgumentValue = nullptr;
};
