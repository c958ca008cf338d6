#pragma once
// Table checks of a reflected class's own field (or pipe) list, in registration order.

#include <gtest/gtest.h>

#include <cstddef>
#include <span>

#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIField.h"

namespace qe::test {

struct FieldRow {
  const char* name;
  const char* info;
  ERTTIType type;
  unsigned initFlags;
};

// Init flags 3 make a value field a property input; pipes (1) are plain.
template <class List>
void ExpectFieldRows(const CRTTI* cls, const List& fields, std::span<const FieldRow> want) {
  ASSERT_EQ(fields.size(), want.size()) << cls->GetClassNameA();
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(want[i].name);
    const CRTTIField* f = fields[i];
    EXPECT_STREQ(f->GetName(), want[i].name);
    EXPECT_STREQ(f->GetInitString().c_str(), want[i].info);
    EXPECT_EQ(f->GetType(), want[i].type);
    EXPECT_EQ(f->GetInitFlags(), want[i].initFlags);
    EXPECT_EQ(f->GetOwnerClass(), cls);
    EXPECT_EQ(f->IsPropertyIn(), want[i].initFlags == 3);
  }
}

}  // namespace qe::test
