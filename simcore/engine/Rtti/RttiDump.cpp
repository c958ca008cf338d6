#include "simcore/engine/Rtti/RttiDump.h"

#include <cstdio>
#include <string>

#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/Rtti/ERTTIType.h"

namespace {

struct SRttiDumpCounts {
  unsigned m_Classes = 0;
  unsigned m_Attribs = 0;
};

void RttiDumpBanner(std::FILE* file, const char* prefix, const char* title) {
  const std::string stars(51, '*');
  std::fprintf(file, "%s%s\n%s%30s\n%s%s\n", prefix, stars.c_str(), prefix, title, prefix, stars.c_str());
}

void RttiDumpClass(std::FILE* file, const CRTTI* cls, SRttiDumpCounts& counts) {
  if (!cls) return;
  ++counts.m_Classes;
  std::fprintf(file, "%s:\n", cls->GetClassNameA());
  for (const CRTTIField* field : cls->GetFields()) {
    if (!field) continue;
    ++counts.m_Attribs;
    std::fprintf(file, "  %s: %s\n", field->GetName(), GetRTTITypeName(field->GetType()));
  }
}

void RttiDumpSummary(std::FILE* file, const char* prefix, const char* title, const SRttiDumpCounts& counts) {
  std::fprintf(file, "%s%s\n%sNumber of classes:\t%u\n%sNumber of attribs:\t%u\n", prefix, title, prefix,
               counts.m_Classes, prefix, counts.m_Attribs);
}

}  // namespace

namespace rtti {

bool DumpRegistryToFile(const char* fileName, bool commentHeaders) {
  if (!fileName || !*fileName) return false;
  const CRTTIManager* registry = GetRTTIManager();
  if (!registry) return false;
  std::FILE* file = std::fopen(fileName, "w");
  if (!file) {
    SC_LOG_ERROR("RttiDump: cannot open '{}' for writing; nothing written", fileName);
    return false;
  }
  const char* prefix = commentHeaders ? "# " : "";
  RttiDumpBanner(file, prefix, "All classes");
  SRttiDumpCounts counts;
  for (const CRTTI* cls : registry->GetEngineClasses()) RttiDumpClass(file, cls, counts);
  for (const CRTTI* cls : registry->GetScriptClasses()) RttiDumpClass(file, cls, counts);
  RttiDumpSummary(file, prefix, "Summary of all classes", counts);
  // Private classes belong to the private reflection manager, which this build does not
  // have yet: the block is written with zero counts so the layout stays stable.
  RttiDumpBanner(file, prefix, "Private classes");
  RttiDumpSummary(file, prefix, "Summary of private classes", SRttiDumpCounts{});
  const bool written = std::ferror(file) == 0;
  std::fclose(file);
  if (!written) SC_LOG_ERROR("RttiDump: writing '{}' failed; the file is incomplete", fileName);
  return written;
}

}  // namespace rtti
