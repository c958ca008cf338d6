// Field-wise load and save of a graph of reflected objects: binary field lists (save and
// load with the deferred pointer step) and DOM text (load), beside RapidJSON parsing the
// same DOM text, all in MB/s of document bytes.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/basekit/dom/IReader.h"
#include "platform/basekit/dom/IWriter.h"
#include "platform/basekit/fs/vectorfile.h"
#include "platform/basekit/math/vec.h"
#include "platform/basekit/memory/EMem.h"
#include "simcore/engine/Rtti/CPtrResolverDeferred.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldTyped.h"
#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/RttiType.h"

namespace iobench {

class Node : public CRTTIObject {
  QE_RTTI_DECLARE_CLASS(Node)

 public:
  int m_Count = 0;
  float m_Scale = 1.f;
  double m_Weight = 0.0;
  vec3 m_Position{0.f, 0.f, 0.f};
  bool m_Enabled = false;
  long long m_Key = 0;
  CRTTIObject* m_Next = nullptr;
};

template <class T>
class MemberField final : public CRTTIFieldTyped<T> {
 public:
  explicit MemberField(T Node::*member) : m_Member(member) {}
  void Get(const CRTTIObject* obj, T& out) const override {
    out = static_cast<const Node*>(obj)->*m_Member;
  }
  void Set(CRTTIObject* obj, typename CRTTIFieldTyped<T>::SetArg value) const override {
    static_cast<Node*>(obj)->*m_Member = value;
  }

 private:
  T Node::*m_Member;
};

class NextField final : public CRTTIFieldRawPtr {
 public:
  NextField() : CRTTIFieldRawPtr(nullptr) {}
  void Get(const CRTTIObject* owner, CRTTIObject*& out) const override {
    out = static_cast<const Node*>(owner)->m_Next;
  }
  void Set(CRTTIObject* owner, CRTTIObject* value) const override {
    static_cast<Node*>(owner)->m_Next = value;
  }
};

}  // namespace iobench

QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<iobench::Node>, iobench::Node, CRTTIObject, 0x7E60,
                        EMem::MEM_UNKNOWN)

void iobench::Node::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti, new MemberField<int>(&Node::m_Count), "Count", "", 0);
  rtti::RegisterField(rtti, new MemberField<float>(&Node::m_Scale), "Scale", "", 0);
  rtti::RegisterField(rtti, new MemberField<double>(&Node::m_Weight), "Weight", "", 0);
  rtti::RegisterField(rtti, new MemberField<vec3>(&Node::m_Position), "Position", "", 0);
  rtti::RegisterField(rtti, new MemberField<bool>(&Node::m_Enabled), "Enabled", "", 0);
  rtti::RegisterField(rtti, new MemberField<long long>(&Node::m_Key), "Key", "", 0);
  rtti::RegisterField(rtti, new NextField(), "Next", "", 0);
}

namespace {

using iobench::Node;
constexpr int kBenchObjects = 100000;

struct BenchGraph {
  std::vector<Node*> nodes;
  // The saver's object table, sized once: a tree map here cost more than the fields.
  std::unordered_map<const CRTTIObject*, long long> ids;
  BenchGraph() {
    ids.reserve(kBenchObjects);
    for (int i = 0; i < kBenchObjects; ++i) {
      auto* n = static_cast<Node*>(Node::GetSTTI()->CreateInstance());
      n->m_Count = i;
      n->m_Scale = 0.25f * static_cast<float>(i % 97);
      n->m_Weight = 1.0 / (1 + i);
      n->m_Position = vec3(static_cast<float>(i), 2.f, -3.5f);
      n->m_Enabled = (i & 1) != 0;
      n->m_Key = 1000000007ll * i;
      nodes.push_back(n);
      ids[n] = i + 1;
    }
    for (int i = 0; i + 1 < kBenchObjects; ++i) nodes[i]->m_Next = nodes[i + 1];
  }
  ~BenchGraph() {
    for (Node* n : nodes) delete n;
  }
};

BenchGraph& Graph() {
  static BenchGraph s_Graph;
  return s_Graph;
}

void BenchPutU32(std::uint8_t* at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// One field of the saved class, its name measured once per save rather than per object.
struct BenchSavedField {
  const CRTTIField* field;
  std::string_view name;
};
constexpr int kBenchPayloadCapacity = 64;

// The binary field list of each object, one after another. Records go straight into a
// buffer grown ahead of each object (values through ToBuffer in place), not byte by byte.
std::vector<std::uint8_t> SaveBinary(const BenchGraph& g) {
  std::vector<BenchSavedField> fields;
  std::size_t objectMax = 1;
  for (const CRTTIField* f : Node::GetSTTI()->GetFields()) {
    fields.push_back({f, std::string_view(f->GetName())});
    objectMax += 3 + fields.back().name.size() + 4 + kBenchPayloadCapacity;
  }
  std::vector<std::uint8_t> out(static_cast<std::size_t>(kBenchObjects) * 128);
  std::size_t used = 0;
  for (const Node* n : g.nodes) {
    if (used + objectMax > out.size()) out.resize(std::max(out.size() * 2, used + objectMax));
    std::uint8_t* at = out.data() + used;
    for (const BenchSavedField& f : fields) {
      const std::size_t nameLength = f.name.size();
      at[0] = static_cast<std::uint8_t>(f.field->GetType());
      at[1] = static_cast<std::uint8_t>(nameLength);
      at[2] = static_cast<std::uint8_t>(nameLength >> 8);
      std::memcpy(at + 3, f.name.data(), nameLength);
      at += 3 + nameLength;
      if (f.field->GetType() == RTTI_TYPE_RAWPTR) {
        const auto it = g.ids.find(n->m_Next);
        const auto id = static_cast<std::uint64_t>(it == g.ids.end() ? 0 : it->second);
        BenchPutU32(at, 8);
        BenchPutU32(at + 4, static_cast<std::uint32_t>(id));
        BenchPutU32(at + 8, static_cast<std::uint32_t>(id >> 32));
        at += 12;
      } else {
        const int size = f.field->ToBuffer(n, reinterpret_cast<char*>(at + 4), kBenchPayloadCapacity);
        BenchPutU32(at, static_cast<std::uint32_t>(size));
        at += 4 + size;
      }
    }
    *at++ = 0xFF;
    used = static_cast<std::size_t>(at - out.data());
  }
  out.resize(used);
  return out;
}

std::string SaveDomText(const BenchGraph& g) {
  dom::WriterPtr writer = dom::CreateWriter(dom::EFormat::JSON);
  writer->BeginArray();
  for (const Node* n : g.nodes) {
    writer->BeginObject();
    n->SaveFields(*writer, ERTTIFlags(0), false);
    writer->EndObject();
  }
  writer->EndArray();
  return std::string(writer->GetText(), writer->GetTextLength());
}

CRTTIObject* BenchLookup(long long id, void* context) {
  auto& nodes = *static_cast<std::vector<Node*>*>(context);
  return id >= 1 && id <= static_cast<long long>(nodes.size())
             ? nodes[static_cast<std::size_t>(id - 1)]
             : nullptr;
}

void BM_BinarySave(benchmark::State& state) {
  BenchGraph& g = Graph();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::vector<std::uint8_t> doc = SaveBinary(g);
    bytes = doc.size();
    benchmark::DoNotOptimize(doc.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}
BENCHMARK(BM_BinarySave)->Unit(benchmark::kMillisecond);

void BM_BinaryLoad(benchmark::State& state) {
  const std::vector<std::uint8_t> doc = SaveBinary(Graph());
  std::vector<Node*> loaded;
  for (int i = 0; i < kBenchObjects; ++i)
    loaded.push_back(static_cast<Node*>(Node::GetSTTI()->CreateInstance()));
  // One copy of the document for all runs: copying it is no part of loading.
  fs::vectorfile in(doc.data(), doc.size());
  for (auto _ : state) {
    in.seek(0, fs::ifile::SEEK_FROM_START);
    CPtrResolverDeferred resolver;
    for (Node* n : loaded) n->LoadFields(in, resolver, false);
    resolver.ResolvePtrs(0, nullptr, &BenchLookup, nullptr, nullptr, &loaded);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(doc.size()) * state.iterations());
  for (Node* n : loaded) delete n;
}
BENCHMARK(BM_BinaryLoad)->Unit(benchmark::kMillisecond);

void BM_DomLoad(benchmark::State& state) {
  const std::string text = SaveDomText(Graph());
  std::vector<Node*> loaded;
  for (int i = 0; i < kBenchObjects; ++i)
    loaded.push_back(static_cast<Node*>(Node::GetSTTI()->CreateInstance()));
  for (auto _ : state) {
    dom::ReaderPtr reader = dom::CreateReader(text.data(), text.size());
    const dom::IReader::Value root = reader->GetRoot();
    CPtrResolverDeferred resolver;
    for (std::size_t i = 0; i < loaded.size(); ++i)
      loaded[i]->LoadFields(dom::IReader::Object(root[i]), resolver, false, nullptr);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
  for (Node* n : loaded) delete n;
}
BENCHMARK(BM_DomLoad)->Unit(benchmark::kMillisecond);

void BM_RapidJsonParseSameText(benchmark::State& state) {
  const std::string text = SaveDomText(Graph());
  for (auto _ : state) {
    rapidjson::Document doc;
    doc.Parse(text.data(), text.size());
    benchmark::DoNotOptimize(doc.IsArray());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
}
BENCHMARK(BM_RapidJsonParseSameText)->Unit(benchmark::kMillisecond);

}  // namespace
