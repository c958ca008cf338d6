#pragma once
// Names and ids of the reflected classes in the test library, shared with the test.

namespace qe::test::loaded {

inline constexpr char kBaseName[] = "LoadedLibBase";
inline constexpr char kDerivedName[] = "LoadedLibDerived";
inline constexpr int kBaseId = 0x7E70;
inline constexpr int kDerivedId = 0x7E71;

}  // namespace qe::test::loaded
