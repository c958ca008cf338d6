#pragma once
// LLAI::CAIGenerator, least form: the value generator through which the animations read
// AI values. The engine start-up registers it with the animation file manager; no AI value
// exists yet, so it generates none. Header-only.

namespace LLAI {

class CAIGenerator {
 public:
  // The process-wide generator; never null.
  static CAIGenerator* GetAIGenerator() {
    static CAIGenerator generator;
    return &generator;
  }
};

}  // namespace LLAI
