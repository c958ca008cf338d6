#pragma once
// IMissingMeshReporter: where the editor hears of mesh names model objects could not load
// or the file system does not find. Installed by the editor; borrowed by CModelObject.
#include "platform/basekit/kvl/string.h"

class IMissingMeshReporter {
 public:
  virtual ~IMissingMeshReporter() = default;
  // Gets its own copy of the name.
  virtual void ReportMissingMesh(kvl::string_base<char> meshName) = 0;
};
