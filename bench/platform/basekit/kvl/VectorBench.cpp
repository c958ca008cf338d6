// kvl::vector and the sorted-vector map beside their std counterparts.
// Goal: within 1.1x of std. Growth by half (a fixed layout choice) reallocates more often than
// std::vector's doubling; plain elements grow with realloc, which often extends in place.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "platform/basekit/compat/Rand.h"
#include "platform/basekit/kvl/flat_map_base.h"
#include "platform/basekit/kvl/vector.h"

namespace {

using KvlInts = kvl::vector<int>;

void BM_KvlPushBack(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    KvlInts v;
    for (int i = 0; i < n; ++i) v.push_back(i);
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_KvlPushBack)->Arg(16)->Arg(1000)->Arg(100000);

void BM_StdPushBack(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::vector<int> v;
    for (int i = 0; i < n; ++i) v.push_back(i);
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StdPushBack)->Arg(16)->Arg(1000)->Arg(100000);

void BM_KvlPushBackInline(benchmark::State& state) {
  for (auto _ : state) {
    kvl::vector<void*, kvl::vector_allocators::heap_allocator<void*>, 4> v;
    for (int i = 0; i < 4; ++i) v.push_back(&v);
    benchmark::DoNotOptimize(v.data());
  }
}
BENCHMARK(BM_KvlPushBackInline);

void BM_StdPushBackSmall(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<void*> v;
    for (int i = 0; i < 4; ++i) v.push_back(&v);
    benchmark::DoNotOptimize(v.data());
  }
}
BENCHMARK(BM_StdPushBackSmall);

template <class V>
void IterateSum(benchmark::State& state, const V& v) {
  for (auto _ : state) {
    long long sum = 0;
    for (int x : v) sum += x;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(v.size()));
}

void BM_KvlIterate(benchmark::State& state) {
  KvlInts v;
  for (int i = 0; i < 100000; ++i) v.push_back(i);
  IterateSum(state, v);
}
BENCHMARK(BM_KvlIterate);

void BM_StdIterate(benchmark::State& state) {
  std::vector<int> v;
  for (int i = 0; i < 100000; ++i) v.push_back(i);
  IterateSum(state, v);
}
BENCHMARK(BM_StdIterate);

std::vector<std::uint32_t> LookupKeys(int n) {
  crt::srand(7);
  std::vector<std::uint32_t> keys;
  for (int i = 0; i < n; ++i)
    keys.push_back((static_cast<std::uint32_t>(crt::rand()) << 15) ^ static_cast<std::uint32_t>(crt::rand()));
  return keys;
}

void BM_FlatMapFind(benchmark::State& state) {
  const std::vector<std::uint32_t> keys = LookupKeys(static_cast<int>(state.range(0)));
  kvl::flat_map_base<std::uint32_t, std::uint64_t> map;
  for (std::uint32_t k : keys) map.insert({k, k});
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(map.find(keys[i]));
    if (++i == keys.size()) i = 0;
  }
}
BENCHMARK(BM_FlatMapFind)->Arg(64)->Arg(10000);

void BM_StdMapFind(benchmark::State& state) {
  const std::vector<std::uint32_t> keys = LookupKeys(static_cast<int>(state.range(0)));
  std::map<std::uint32_t, std::uint64_t> map;
  for (std::uint32_t k : keys) map.emplace(k, k);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(map.find(keys[i]));
    if (++i == keys.size()) i = 0;
  }
}
BENCHMARK(BM_StdMapFind)->Arg(64)->Arg(10000);

void BM_SortedStdVectorLowerBound(benchmark::State& state) {
  const std::vector<std::uint32_t> keys = LookupKeys(static_cast<int>(state.range(0)));
  std::vector<std::pair<std::uint32_t, std::uint64_t>> entries;
  for (std::uint32_t k : keys) entries.emplace_back(k, k);
  std::sort(entries.begin(), entries.end());
  std::size_t i = 0;
  for (auto _ : state) {
    const std::uint32_t key = keys[i];
    auto it = std::lower_bound(entries.begin(), entries.end(), key,
                               [](const auto& e, std::uint32_t k) { return e.first < k; });
    benchmark::DoNotOptimize(it);
    if (++i == keys.size()) i = 0;
  }
}
BENCHMARK(BM_SortedStdVectorLowerBound)->Arg(64)->Arg(10000);

}  // namespace
