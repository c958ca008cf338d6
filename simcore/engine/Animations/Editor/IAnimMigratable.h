#pragma once
// Editor objects that convert fields of older documents while they load.
#include "platform/basekit/kvl/string.h"

namespace Anim::Editor {

struct LoadingContext;
struct MigrationContext;

enum EMigrationResult : int {
  MIGRATION_NOT_HANDLED = 0,  // load the field normally
  MIGRATION_DONE = 1,         // the object took the stored value itself
  MIGRATION_FAILED = 2,
};

class IAnimMigratable {
 public:
  virtual ~IAnimMigratable() = default;
  // Offered each stored field while a migration is in progress; the base does not handle it.
  virtual EMigrationResult MigrateToVersion(const LoadingContext&, const MigrationContext&,
                                            kvl::string_const<char>) {
    return MIGRATION_NOT_HANDLED;
  }
};

}  // namespace Anim::Editor
