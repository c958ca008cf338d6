#include "platform/basekit/parser/Cache.h"

#include <mutex>
#include <unordered_map>
#include <utility>

#include "platform/basekit/parser/Detail/ScriptModel.h"

namespace parser {

struct cache::Impl {
  mutable std::mutex lock;
  std::unordered_map<std::string, std::shared_ptr<const Detail::ScriptModel>> files;
};

cache::cache() : m_Impl(std::make_unique<Impl>()) {}
cache::~cache() = default;

void cache::clear() {
  std::lock_guard guard(m_Impl->lock);
  m_Impl->files.clear();
}

std::size_t cache::size() const {
  std::lock_guard guard(m_Impl->lock);
  return m_Impl->files.size();
}

std::shared_ptr<const Detail::ScriptModel> cache::find(const std::string& file) const {
  std::lock_guard guard(m_Impl->lock);
  auto it = m_Impl->files.find(file);
  return it == m_Impl->files.end() ? nullptr : it->second;
}

void cache::store(const std::string& file, std::shared_ptr<const Detail::ScriptModel> model) {
  std::lock_guard guard(m_Impl->lock);
  m_Impl->files[file] = std::move(model);
}

}  // namespace parser
