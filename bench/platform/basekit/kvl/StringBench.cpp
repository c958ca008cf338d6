// Engine strings beside std::string / std::string_view: copy, compare, split.
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"

namespace {

using String = kvl::string_base<char>;

const char* TextOfLength(int n) {
  static const char kText[] = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_-abcdefghijklmnopqrstuvwxyz";
  static std::string texts[128];
  std::string& t = texts[n];
  if (t.empty()) t.assign(kText, static_cast<std::size_t>(n));
  return t.c_str();
}

void BM_CopyKvl(benchmark::State& state) {
  const String source(TextOfLength(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    String copy(source);
    benchmark::DoNotOptimize(copy);
  }
}
void BM_CopyStd(benchmark::State& state) {
  const std::string source(TextOfLength(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    std::string copy(source);
    benchmark::DoNotOptimize(copy);
  }
}
// 5 fits both inline buffers, 12 only std's (15 against our 7), 64 neither.
BENCHMARK(BM_CopyKvl)->Arg(5)->Arg(12)->Arg(64);
BENCHMARK(BM_CopyStd)->Arg(5)->Arg(12)->Arg(64);

// Equal-length texts differing in the last character: the full text is read.
void BM_CompareKvl(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  String a(TextOfLength(n));
  String b(TextOfLength(n));
  b.c_str_write()[n - 1] = '!';
  for (auto _ : state) {
    benchmark::DoNotOptimize(kvl::string_compare(a, b));
    benchmark::DoNotOptimize(a == b);
  }
}
void BM_CompareStd(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::string a(TextOfLength(n));
  std::string b(TextOfLength(n));
  b[n - 1] = '!';
  for (auto _ : state) {
    benchmark::DoNotOptimize(a.compare(b));
    benchmark::DoNotOptimize(a == b);
  }
}
BENCHMARK(BM_CompareKvl)->Arg(5)->Arg(64);
BENCHMARK(BM_CompareStd)->Arg(5)->Arg(64);

// A typical list line: 16 names of 3 to 12 characters separated by commas.
const char kList[] =
    "mesh,tex,anim_idle,anim_walk_fast,sound,ui_main,lod0,lod1,lod2,physics_body,cloth,nav,"
    "light_point,fx_smoke,decal,terrain";

// Names of up to seven characters: inline for us, short-string storage for std.
const char kShortList[] = "mesh,tex,idle,walk,sound,ui,lod0,lod1,lod2,body,cloth,nav,light,smoke,decal,terrain";

void BM_SplitKvl(benchmark::State& state) {
  const String text(state.range(0) ? kShortList : kList);
  for (auto _ : state) {
    kvl::vector<String> pieces;
    kvl::string_split(pieces, text, ',', false);
    benchmark::DoNotOptimize(pieces.data());
  }
}
void BM_SplitStdString(benchmark::State& state) {
  const std::string text(state.range(0) ? kShortList : kList);
  for (auto _ : state) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != ',') continue;
      if (i != start) pieces.emplace_back(text, start, i - start);
      start = i + 1;
    }
    if (start != text.size()) pieces.emplace_back(text, start);
    benchmark::DoNotOptimize(pieces.data());
  }
}
void BM_SplitStdView(benchmark::State& state) {
  const std::string_view text(state.range(0) ? kShortList : kList);
  for (auto _ : state) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] != ',') continue;
      if (i != start) pieces.push_back(text.substr(start, i - start));
      start = i + 1;
    }
    if (start != text.size()) pieces.push_back(text.substr(start));
    benchmark::DoNotOptimize(pieces.data());
  }
}
// Argument 0: the mixed list (6 of 16 names longer than 7); 1: the short names.
BENCHMARK(BM_SplitKvl)->Arg(0)->Arg(1);
BENCHMARK(BM_SplitStdString)->Arg(0)->Arg(1);
BENCHMARK(BM_SplitStdView)->Arg(0)->Arg(1);

}  // namespace
