#pragma once
// Reading a script file's text from disk.
#include <string>

namespace parser::Detail {

// Reads the whole file through the mounted file system; false when it is missing or
// unreadable.
bool ReadScriptFile(const std::string& file, std::string& text);

// The folder part of a file name ("a/b/c.scr" -> "a/b/"; "" for a bare name).
std::string ScriptFolderOf(const std::string& file);

// "\" becomes "/"; the name is otherwise kept as written.
std::string NormalizeScriptName(const std::string& file);

}  // namespace parser::Detail
