#include "simcore/engine/CBS/Core/CCoHierarchyElementDef.h"

const CCoHierarchyElementDef& CCoHierarchyElementDef::Get() {
  static const CCoHierarchyElementDef s_Def;
  return s_Def;
}
