#include "platform/basekit/sys/CrashLog.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>

#include <fmt/format.h>

#include "platform/basekit/fs/Detail/PathText.h"
#include "platform/basekit/fs/FileSystem.h"
#include "platform/basekit/logger/Logger.h"

namespace {

std::string CrashLogTimeStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buffer[32];
  std::strftime(buffer, sizeof(buffer), "%Y%m%d_%H%M%S", &local);
  return buffer;
}

// Creates the file only when it does not exist yet ("x": fails on an existing file), so two
// threads or processes never get the same name.
bool CrashLogReserve(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "wx");
  if (!f) return false;
  std::fclose(f);
  return true;
}

}  // namespace

std::string CrashLog::CreateDumpFilenameText(std::string_view prefix, std::string_view middle,
                                             std::string_view extension) {
  std::string clean;
  std::string outFolder = fs::get_default_out_path();
  if (!fs::detail::NormalizePathText(prefix, clean) || fs::detail::IsAbsolutePathText(clean)) {
    SC_LOG_ERROR("CrashLog: dump prefix '{}' leaves '{}/'; no dump name made", prefix, outFolder);
    return {};
  }
  if (clean != outFolder && clean.rfind(outFolder + "/", 0) != 0) clean = fs::detail::JoinPathText(outFolder, clean);

  std::string folder(fs::detail::SplitPathText(clean).first);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(folder), ec);
  if (ec) {
    SC_LOG_ERROR("CrashLog: cannot create folder '{}' ({}); no dump name made", folder, ec.message());
    return {};
  }

  std::string stem = clean;
  if (!middle.empty()) {
    stem += '_';
    stem += middle;
  }
  stem += '_';
  stem += CrashLogTimeStamp();
  // Bounded: a folder where nothing can be created must not loop forever.
  for (int attempt = 0; attempt < 10000; ++attempt) {
    std::string name = attempt == 0 ? fmt::format("{}{}", stem, extension)
                                    : fmt::format("{}_{}{}", stem, attempt, extension);
    if (CrashLogReserve(name)) return name;
    if (!std::filesystem::exists(std::filesystem::path(name), ec)) break;
  }
  SC_LOG_ERROR("CrashLog: cannot create a dump file '{}...{}'; no dump name made", stem, extension);
  return {};
}

kvl::temp_string_base<char, 240> CrashLog::CreateDumpFilename(kvl::string_const<char> prefix,
                                                             kvl::string_const<char> middle,
                                                             kvl::string_const<char> extension) {
  std::string name = CreateDumpFilenameText(std::string_view(prefix.text(), prefix.length()),
                                            std::string_view(middle.text(), middle.length()),
                                            std::string_view(extension.text(), extension.length()));
  return kvl::temp_string_base<char, 240>(
      kvl::string_view_base<char>(name.data(), static_cast<std::uint32_t>(name.size())));
}
