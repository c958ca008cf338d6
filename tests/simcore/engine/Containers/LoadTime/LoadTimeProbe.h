#pragma once
// What a thread sees of the first test library's per-thread scratch set.
struct LoadTimeScratchProbe {
  bool empty;
  int inlineOwner;
  int heapOwner;
  bool inlineMode;
  bool sameOnSecondCall;
};
