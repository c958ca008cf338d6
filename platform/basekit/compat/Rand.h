#pragma once
// The C runtime random generator as the Windows runtime has it: a linear congruential
// generator (state * 214013 + 2531011, result bits 16..30) with its state per thread.
// Data and tests depend on its exact sequence, which glibc's rand() does not give.
namespace crt {

constexpr int RAND_MAX_MSVC = 32767;

// Seeds the calling thread's generator. A thread that never calls srand starts from seed 1.
void srand(unsigned int seed);
// Next value in [0, 32767] from the calling thread's generator.
int rand();

}  // namespace crt
