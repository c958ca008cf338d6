#pragma once
// The state of one animation-editor document load, filled by the caller and read by the
// document reader and the field step (LoadAnimField).
#include <cstdint>

#include "platform/basekit/kvl/string.h"

class CRTTI;
class CRTTIObject;
class CPtrResolverDeferred;

namespace Anim::Editor {

class IAnimDeserializer;
class IAnimLoaderDiagnostic;

// Version data of a document. A migration is in progress while the file version differs
// from the latest version.
struct MigrationContext {
  kvl::string_const<char> file_version_field_name;
  std::uint32_t min_version = 0;
  std::uint32_t latest_version = 0;
  std::uint32_t file_version = 0;

  bool IsMigrating() const { return file_version != latest_version; }
};

struct LoadingContext {
  CRTTI* root_class = nullptr;
  IAnimDeserializer* deserializer = nullptr;
  CPtrResolverDeferred* ptr_resolver = nullptr;
  IAnimLoaderDiagnostic* diagnostics = nullptr;
  MigrationContext* migration_context = nullptr;  // null: no version data
  std::uint32_t flags = 0;
  CRTTIObject* root_object = nullptr;
};

}  // namespace Anim::Editor
