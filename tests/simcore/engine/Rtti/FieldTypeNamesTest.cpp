#include <gtest/gtest.h>

#include "simcore/engine/Rtti/ERTTIType.h"

namespace {

TEST(FieldTypeNames, EveryCodeRoundTripsThroughItsEnumeratorName) {
  for (std::uint16_t code = 0; code < RTTI_TYPE_COUNT; ++code) {
    SCOPED_TRACE(code);
    EXPECT_EQ(RTTITypeFromString(RTTITypeToString(static_cast<ERTTIType>(code))), code);
  }
}

TEST(FieldTypeNames, ShortNameLookupsReturnTheLowerCodeOfADuplicate) {
  struct Case {
    const char* name;
    std::uint16_t want;
  };
  constexpr Case kCases[] = {
      {"string", RTTI_TYPE_STRING},          {"string_vector", RTTI_TYPE_STRING_VECTOR},
      {"uin64 vector", RTTI_TYPE_UINT64_VECTOR}, {"uint64 vector", RTTI_TYPE_NONE},
      {"64-bit flags", RTTI_TYPE_FLAGS64},   {"String", RTTI_TYPE_NONE},
      {"", RTTI_TYPE_NONE},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RTTITypeFromTypeString(c.name), c.want);
  }
}

TEST(FieldTypeNames, OutOfRangeCodesAreUnknownAndNamesAreCaseSensitive) {
  EXPECT_STREQ(RTTITypeToString(RTTI_TYPE_FLAGS64), "RTTI_TYPE_FLAGS64");
  EXPECT_STREQ(RTTITypeToString(static_cast<ERTTIType>(94)), "unknown");
  EXPECT_STREQ(RTTITypeToTypeString(RTTI_TYPE_NONE), "unknown");
  EXPECT_STREQ(GetRTTITypeName(RTTI_TYPE_GUI_COLOR), "gui color");
  EXPECT_EQ(RTTITypeFromString("rtti_type_int"), RTTI_TYPE_NONE);
  EXPECT_EQ(RTTITypeFromString(nullptr), RTTI_TYPE_NONE);
}

TEST(FieldTypeNames, VectorPairsAreExactInverses) {
  int pairs = 0;
  for (std::uint16_t code = 0; code < RTTI_TYPE_COUNT; ++code) {
    const ERTTIType vec = RttiSimpleType2VectorType(static_cast<ERTTIType>(code));
    if (vec == RTTI_TYPE_NONE) continue;
    ++pairs;
    EXPECT_EQ(RttiVectorType2SimpleType(vec), code);
  }
  EXPECT_EQ(pairs, 26);
  EXPECT_EQ(RttiSimpleType2VectorType(RTTI_TYPE_VEC3), RTTI_TYPE_VEC3_VECTOR);
  EXPECT_EQ(RttiSimpleType2VectorType(RTTI_TYPE_STRING), RTTI_TYPE_STRING_VECTOR);
  EXPECT_EQ(RttiSimpleType2VectorType(RTTI_TYPE_ENUM8), RTTI_TYPE_NONE);
  EXPECT_EQ(RttiVectorType2SimpleType(RTTI_TYPE_TSTRING_VECTOR), RTTI_TYPE_NONE);
}

TEST(FieldTypeNames, Classification) {
  EXPECT_TRUE(RTTITypeIsIntegral(RTTI_TYPE_BOOL));
  EXPECT_FALSE(RTTITypeIsIntegral(RTTI_TYPE_FLOAT));
  EXPECT_TRUE(RTTITypeIsSigned(RTTI_TYPE_DOUBLE));
  EXPECT_TRUE(RTTITypeIsUnsigned(RTTI_TYPE_BOOL));
  EXPECT_TRUE(RTTITypeIsString(RTTI_TYPE_PSTRING));
  EXPECT_FALSE(RTTITypeIsString(RTTI_TYPE_TSTRING));
}

}  // namespace
