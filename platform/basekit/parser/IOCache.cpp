#include "platform/basekit/parser/IOCache.h"

#include <mutex>
#include <unordered_map>

#include "platform/basekit/parser/Detail/ScriptFile.h"

namespace parser {

struct iocache::Impl {
  std::mutex lock;
  // A file that could not be read is remembered too, so a missing file is asked for once.
  std::unordered_map<std::string, std::pair<bool, std::string>> texts;
};

iocache::iocache() : m_Impl(std::make_unique<Impl>()) {}
iocache::~iocache() = default;

bool iocache::fetch(const char* file, kvl::string_base<char>& text) {
  text.clear();
  if (!file) return false;
  std::lock_guard guard(m_Impl->lock);
  auto it = m_Impl->texts.find(file);
  if (it == m_Impl->texts.end()) {
    std::string read;
    bool ok = Detail::ReadScriptFile(file, read);
    it = m_Impl->texts.emplace(file, std::make_pair(ok, std::move(read))).first;
  }
  if (!it->second.first) return false;
  text = kvl::string_view_base<char>(it->second.second.data(),
                                     static_cast<std::uint32_t>(it->second.second.size()));
  return true;
}

void iocache::clear() {
  std::lock_guard guard(m_Impl->lock);
  m_Impl->texts.clear();
}

}  // namespace parser
