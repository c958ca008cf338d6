// kvl::map lookups beside std::map over the same keys and the same probe order.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <vector>

#include "platform/basekit/compat/Rand.h"
#include "platform/basekit/kvl/map.h"

namespace {

struct TreeBenchData {
  std::vector<std::uint32_t> keys;
  std::vector<std::uint32_t> probes;
  explicit TreeBenchData(int n) {
    crt::srand(99);
    for (int i = 0; i < n; ++i) keys.push_back(std::uint32_t(crt::rand()) << 15 ^ std::uint32_t(crt::rand()));
    for (int i = 0; i < 4096; ++i) {
      std::uint32_t k = keys[std::size_t(crt::rand()) % keys.size()];
      probes.push_back((i & 3) == 0 ? k + 1 : k);  // a quarter of the probes mostly miss
    }
  }
};

void TreeBenchKvlMapFind(benchmark::State& state) {
  TreeBenchData data(int(state.range(0)));
  kvl::map<std::uint32_t, std::uint64_t> m;
  for (std::uint32_t k : data.keys) m[k] = k;
  std::size_t i = 0;
  for (auto _ : state) {
    auto it = m.find(data.probes[i++ & 4095]);
    benchmark::DoNotOptimize(it == m.end() ? 0 : it->second);
  }
}

void TreeBenchStdMapFind(benchmark::State& state) {
  TreeBenchData data(int(state.range(0)));
  std::map<std::uint32_t, std::uint64_t> m;
  for (std::uint32_t k : data.keys) m[k] = k;
  std::size_t i = 0;
  for (auto _ : state) {
    auto it = m.find(data.probes[i++ & 4095]);
    benchmark::DoNotOptimize(it == m.end() ? 0 : it->second);
  }
}

void TreeBenchKvlMapInsertErase(benchmark::State& state) {
  TreeBenchData data(int(state.range(0)));
  for (auto _ : state) {
    kvl::map<std::uint32_t, std::uint64_t> m;
    for (std::uint32_t k : data.keys) m[k] = k;
    for (std::uint32_t k : data.keys) m.erase(k);
    benchmark::DoNotOptimize(m.size());
  }
}

void TreeBenchStdMapInsertErase(benchmark::State& state) {
  TreeBenchData data(int(state.range(0)));
  for (auto _ : state) {
    std::map<std::uint32_t, std::uint64_t> m;
    for (std::uint32_t k : data.keys) m[k] = k;
    for (std::uint32_t k : data.keys) m.erase(k);
    benchmark::DoNotOptimize(m.size());
  }
}

}  // namespace

BENCHMARK(TreeBenchKvlMapFind)->Arg(64)->Arg(4096)->Arg(262144);
BENCHMARK(TreeBenchStdMapFind)->Arg(64)->Arg(4096)->Arg(262144);
BENCHMARK(TreeBenchKvlMapInsertErase)->Arg(4096);
BENCHMARK(TreeBenchStdMapInsertErase)->Arg(4096);
