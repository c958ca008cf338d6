#include "platform/basekit/kvl/result.h"

#include "platform/basekit/kvl/format.h"
#include "platform/basekit/logger/Logger.h"

namespace kvl {

void error_base::push_entry(error_entry& entry) { push_back(std::move(entry)); }

void error_base::vpush_error(const source_location& where, fmt::string_view format, fmt::format_args args) {
  error_entry entry;
  entry.location = where;
  vformat_to(entry.message, format, args);
  push_entry(entry);
}

error_base* result_make_error(error_base* list, const source_location& where, string_view_base<char> message) {
  ::new (static_cast<void*>(list)) error_base();
  list->vpush_error(where, fmt::string_view(message.data(), message.size()), fmt::format_args());
  return list;
}

void error_base::report(const source_location& where) const {
  for (const error_entry& e : *this) {
    SC_LOG_ERROR("{}({}): {}: {} (reported by {} at {}({}))", e.location.file, e.location.line, e.location.function,
                 e.message.c_str(), where.function, where.file, where.line);
  }
}

}  // namespace kvl
