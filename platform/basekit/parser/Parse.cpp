#include "platform/basekit/parser/Parse.h"

#include <cstring>
#include <memory>
#include <utility>

#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/parser/Cache.h"
#include "platform/basekit/parser/Detail/ScriptFile.h"
#include "platform/basekit/parser/Detail/ScriptModel.h"
#include "platform/basekit/parser/Detail/ScriptReader.h"
#include "platform/basekit/parser/IOCache.h"

namespace parser {

namespace {

const core::logger::LogCategory kScriptParserLog{"Parser"};

// Imports form a chain at most this long; a longer one is almost surely generated junk.
constexpr int kMaxImportDepth = 32;

using core::logger::MessageSeverity;
using Detail::ScriptModel;
using Detail::ScriptModelPtr;

bool ScrClimbsOut(const std::string& name) {
  std::size_t start = 0;
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string::npos) end = name.size();
    if (name.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

class ScriptParseSession {
 public:
  ScriptParseSession(FParseOptions options, cache* parseCache, iocache* io,
               std::set<std::string>* filesRead, kvl::string_base<char>* errorText)
      : m_Options(options), m_Cache(parseCache), m_IO(io), m_FilesRead(filesRead), m_ErrorText(errorText) {}

  void Report(MessageSeverity severity, const std::string& message) {
    AppendError(message);
    SC_LOG_AT(kScriptParserLog, severity, "{}", message);
  }

  void AppendError(const std::string& message) {
    if (!m_ErrorText) return;
    m_ErrorText->append(message.data(), static_cast<std::uint32_t>(message.size()));
    m_ErrorText->push_back('\n');
  }

  // Reads and parses one file. `missing` tells a file that could not be read from one that
  // could not be parsed (which is reported here).
  ScriptModelPtr LoadFile(const std::string& name, bool& missing) {
    missing = false;
    if (m_Cache) {
      if (ScriptModelPtr hit = m_Cache->find(name)) {
        if (m_FilesRead) m_FilesRead->insert(name);
        return hit;
      }
    }
    std::string text;
    bool read = false;
    if (m_IO) {
      kvl::string_base<char> fetched;
      read = m_IO->fetch(name.c_str(), fetched);
      text.assign(fetched.data(), fetched.size());
    } else {
      read = Detail::ReadScriptFile(name, text);
    }
    if (!read) {
      missing = true;
      return nullptr;
    }
    if (m_FilesRead) m_FilesRead->insert(name);
    std::string error;
    ScriptModelPtr model = Detail::ReadScript(text, name, error);
    if (!model) {
      Report(MessageSeverity::Error, error);
      return nullptr;
    }
    if (m_Cache) m_Cache->store(name, model);
    return model;
  }

  bool LoadRootFile(const char* file) {
    if (!file || !*file) {
      Report(MessageSeverity::Error, "script parser: no file name given");
      return false;
    }
    std::string name = Detail::NormalizeScriptName(file);
    bool missing = false;
    ScriptModelPtr model = LoadFile(name, missing);
    if (missing) {
      // Many scripts are optional; the caller decides whether a missing one matters.
      if (m_ErrorText) {
        std::string line = name + "(0): cannot open file";
        AppendError(line);
      }
      SC_LOGC_DEBUG(kScriptParserLog, "{}(0): cannot open file", name);
      return false;
    }
    if (!model) return false;
    m_Visited.insert(name);
    return AddWithImports(std::move(model), 0);
  }

  bool LoadRootText(const char* text, const char* location) {
    std::string name = location && *location ? location : "buffer";
    std::string error;
    ScriptModelPtr model = Detail::ReadScript(text ? std::string_view(text) : std::string_view(), name, error);
    if (!model) {
      Report(MessageSeverity::Error, error);
      return false;
    }
    return AddWithImports(std::move(model), 0);
  }

  // The block of that name: the root file's own sub, then its loose "main", then the subs
  // of its imports in the order they were read.
  tree* FindBlock(const char* block) {
    if (!block) {
      Report(MessageSeverity::Error, "script parser: no block name given");
      return nullptr;
    }
    const ScriptModelPtr& root = m_Models.front();
    for (std::size_t i = 0; i < root->subs.size(); ++i) {
      if (root->subs[i].name == block) return new tree(root, static_cast<std::int32_t>(i));
    }
    if (LooseMainApplies() && std::strcmp(block, "main") == 0) return new tree(root, -1);
    for (std::size_t m = 1; m < m_Models.size(); ++m) {
      const ScriptModelPtr& model = m_Models[m];
      for (std::size_t i = 0; i < model->subs.size(); ++i) {
        if (model->subs[i].name == block) return new tree(model, static_cast<std::int32_t>(i));
      }
    }
    Report(MessageSeverity::Warning, fmt::format("{}(0): no block '{}'", root->path, block));
    return nullptr;
  }

  void AllBlocks(tree_vec_auto& out) {
    const ScriptModelPtr& root = m_Models.front();
    if (LooseMainApplies()) {
      bool explicitMain = false;
      for (const Detail::ScriptSub& s : root->subs) explicitMain = explicitMain || s.name == "main";
      if (!explicitMain && root->looseFirst >= 0) out.push_back(new tree(root, -1));
    }
    for (const ScriptModelPtr& model : m_Models) {
      for (std::size_t i = 0; i < model->subs.size(); ++i) {
        out.push_back(new tree(model, static_cast<std::int32_t>(i)));
      }
    }
  }

  const ScriptModel& Root() const { return *m_Models.front(); }

 private:
  bool LooseMainApplies() const {
    const ScriptModel& root = *m_Models.front();
    return (m_Options & kParseLooseMain) != 0 && (root.looseFirst >= 0 || root.subs.empty());
  }

  bool AddWithImports(ScriptModelPtr model, int depth) {
    m_Models.push_back(model);
    std::string folder = Detail::ScriptFolderOf(model->path);
    for (std::size_t i = 0; i < model->imports.size(); ++i) {
      std::string name = Detail::NormalizeScriptName(model->imports[i]);
      int line = model->importLines[i];
      if (ScrClimbsOut(name)) {
        Report(MessageSeverity::Error, fmt::format("{}({}): import '{}' leaves its folder; refused",
                                                   model->path, line, model->imports[i]));
        return false;
      }
      if (depth + 1 > kMaxImportDepth) {
        Report(MessageSeverity::Error, fmt::format("{}({}): imports nested deeper than {}",
                                                   model->path, line, kMaxImportDepth));
        return false;
      }
      // Beside the importing file first, then as a path from the data root.
      std::vector<std::string> candidates;
      if (!folder.empty() && name.front() != '/') candidates.push_back(folder + name);
      candidates.push_back(name);
      bool found = false;
      for (const std::string& candidate : candidates) {
        if (m_Visited.count(candidate)) {
          found = true;  // already read: imports may repeat or form cycles
          break;
        }
        bool missing = false;
        ScriptModelPtr imported = LoadFile(candidate, missing);
        if (missing) continue;
        if (!imported) return false;
        m_Visited.insert(candidate);
        if (!AddWithImports(std::move(imported), depth + 1)) return false;
        found = true;
        break;
      }
      if (!found) {
        Report(MessageSeverity::Error,
               fmt::format("{}({}): cannot open import '{}'", model->path, line, model->imports[i]));
        return false;
      }
    }
    return true;
  }

  FParseOptions m_Options;
  cache* m_Cache;
  iocache* m_IO;
  std::set<std::string>* m_FilesRead;
  kvl::string_base<char>* m_ErrorText;
  std::vector<ScriptModelPtr> m_Models;  // the root first, then imports depth-first
  std::set<std::string> m_Visited;
};

}  // namespace

tree* Parse(const char* file, const char* block, FParseOptions options, CVarSet* vars,
            IExternVars* externs, cache* parseCache, std::set<std::string>* filesRead,
            kvl::string_base<char>* errorText, iocache* io) {
  (void)vars;
  (void)externs;
  ScriptParseSession session(options, parseCache, io, filesRead, errorText);
  if (!session.LoadRootFile(file)) return nullptr;
  return session.FindBlock(block);
}

tree* Parse(const char* file, const char* block, FParseOptions options,
            kvl::vector<kvl::string_base<char>>& imports, kvl::string_base<char>* errorText, cache* parseCache,
            iocache* io) {
  imports.clear();
  ScriptParseSession session(options, parseCache, io, nullptr, errorText);
  if (!session.LoadRootFile(file)) return nullptr;
  tree* t = session.FindBlock(block);
  if (t) {
    for (const std::string& name : session.Root().imports) {
      imports.push_back(kvl::string_base<char>(name.data(), static_cast<std::uint32_t>(name.size())));
    }
  }
  return t;
}

bool Parse(const char* file, tree_vec_auto& out, FParseOptions options, CVarSet* vars,
           IExternVars* externs, cache* parseCache, std::set<std::string>* filesRead,
           kvl::string_base<char>* errorText, iocache* io) {
  (void)vars;
  (void)externs;
  out.clear();
  ScriptParseSession session(options, parseCache, io, filesRead, errorText);
  if (!session.LoadRootFile(file)) return false;
  session.AllBlocks(out);
  return true;
}

tree* ParseBuffer(const char* text, const char* block, FParseOptions options, CVarSet* vars,
                  IExternVars* externs, cache* parseCache, kvl::string_base<char>* errorText, iocache* io,
                  const char* location) {
  (void)vars;
  (void)externs;
  ScriptParseSession session(options, parseCache, io, nullptr, errorText);
  if (!session.LoadRootText(text, location)) return nullptr;
  return session.FindBlock(block);
}

bool ParseBuffer(const char* text, tree_vec_auto& out, FParseOptions options, CVarSet* vars,
                 IExternVars* externs, cache* parseCache, kvl::string_base<char>* errorText, iocache* io,
                 const char* location) {
  (void)vars;
  (void)externs;
  out.clear();
  ScriptParseSession session(options, parseCache, io, nullptr, errorText);
  if (!session.LoadRootText(text, location)) return false;
  session.AllBlocks(out);
  return true;
}

}  // namespace parser
