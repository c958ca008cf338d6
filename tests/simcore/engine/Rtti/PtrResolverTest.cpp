#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "simcore/engine/Rtti/CPtrResolverDeferred.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "tests/simcore/engine/Rtti/ObjectIoFixtures.h"

namespace {

using qe::test::IoDeleteProbe;
using qe::test::IoTestList;

struct ResolverTestDeleter {
  void operator()(CRTTIObject* o) const { delete o; }
};
using ResolverTestListPtr = std::unique_ptr<IoTestList, ResolverTestDeleter>;

ResolverTestListPtr ResolverTestNewList() {
  return ResolverTestListPtr(static_cast<IoTestList*>(IoTestList::GetSTTI()->CreateInstance()));
}

const CRTTIField* ResolverTestField(const char* name) {
  return IoTestList::GetSTTI()->FindField(name);
}

// Looks ids up in a map; counts calls so tests can see when no lookup happened.
struct ResolverTestLookup {
  std::map<long long, CRTTIObject*> rtti;
  std::map<int, IGSObject*> script;
  int calls = 0;
};

CRTTIObject* ResolverTestRttiLookup(long long id, void* context) {
  auto& l = *static_cast<ResolverTestLookup*>(context);
  ++l.calls;
  const auto it = l.rtti.find(id);
  return it == l.rtti.end() ? nullptr : it->second;
}

IGSObject* ResolverTestScriptLookup(int id, void* context) {
  auto& l = *static_cast<ResolverTestLookup*>(context);
  ++l.calls;
  const auto it = l.script.find(id);
  return it == l.script.end() ? nullptr : it->second;
}

IGSObject* ResolverTestScript(int n) {
  return reinterpret_cast<IGSObject*>(static_cast<std::uintptr_t>(0x1000 * n));
}

TEST(PtrResolverTest, ReportsForOneFieldCollectIntoOneRequest) {
  ResolverTestListPtr owner = ResolverTestNewList();
  ResolverTestListPtr a = ResolverTestNewList(), b = ResolverTestNewList();
  CPtrResolverDeferred resolver;
  resolver.ResolvePtr(owner.get(), ResolverTestField("Items"), 5);
  resolver.ResolvePtr(owner.get(), ResolverTestField("One"), 5);
  resolver.ResolvePtr(owner.get(), ResolverTestField("Items"), 7);
  EXPECT_EQ(resolver.GetPendingCount(), 2u);
  ResolverTestLookup lookup;
  lookup.rtti = {{5, a.get()}, {7, b.get()}};
  resolver.ResolvePtrs(0, nullptr, &ResolverTestRttiLookup, nullptr, nullptr, &lookup);
  ASSERT_EQ(owner->m_Items.size(), 2u);
  EXPECT_EQ(owner->m_Items[0], a.get());
  EXPECT_EQ(owner->m_Items[1], b.get());
  EXPECT_EQ(owner->m_One, a.get());
}

TEST(PtrResolverTest, ResolvePtrsAlwaysStartsANewRequest) {
  ResolverTestListPtr owner = ResolverTestNewList();
  CPtrResolverDeferred resolver;
  IPtrResolver::IdVector ids;
  ids.push_back(1);
  resolver.ResolvePtrs(owner.get(), ResolverTestField("Items"), ids);
  resolver.ResolvePtrs(owner.get(), ResolverTestField("Items"), ids);
  EXPECT_EQ(resolver.GetPendingCount(), 2u);
}

TEST(PtrResolverTest, RawPointerVectorLeavesOutMissingObjects) {
  ResolverTestListPtr owner = ResolverTestNewList(), a = ResolverTestNewList();
  CPtrResolverDeferred resolver;
  resolver.ResolvePtr(owner.get(), ResolverTestField("Items"), 5);
  resolver.ResolvePtr(owner.get(), ResolverTestField("Items"), 6);
  resolver.ResolvePtr(owner.get(), ResolverTestField("One"), 6);
  owner->m_One = a.get();
  ResolverTestLookup lookup;
  lookup.rtti = {{5, a.get()}};
  resolver.ResolvePtrs(0, nullptr, &ResolverTestRttiLookup, nullptr, nullptr, &lookup);
  ASSERT_EQ(owner->m_Items.size(), 1u);
  EXPECT_EQ(owner->m_Items[0], a.get());
  EXPECT_EQ(owner->m_One, nullptr);  // a missing single target gives null
}

TEST(PtrResolverTest, ScriptPointerWithAllLowBitsSetIsNullWithoutLookup) {
  ResolverTestListPtr owner = ResolverTestNewList();
  CPtrResolverDeferred resolver;
  resolver.ResolvePtr(owner.get(), ResolverTestField("Script"), 0x12345678FFFFFFFFll);
  ResolverTestLookup lookup;
  resolver.ResolvePtrs(0, &ResolverTestScriptLookup, nullptr, nullptr, nullptr, &lookup);
  EXPECT_EQ(owner->m_Script, nullptr);
  EXPECT_EQ(lookup.calls, 0);
}

TEST(PtrResolverTest, ScriptPointerVectorKeepsNullEntriesInPlace) {
  ResolverTestListPtr owner = ResolverTestNewList();
  CPtrResolverDeferred resolver;
  resolver.ResolvePtr(owner.get(), ResolverTestField("Scripts"), 3);
  resolver.ResolvePtr(owner.get(), ResolverTestField("Scripts"), 4);
  resolver.ResolvePtr(owner.get(), ResolverTestField("Scripts"), -1);
  resolver.ResolvePtr(owner.get(), ResolverTestField("Scripts"),
                      0x100000003ll);  // only the low 32 bits count
  ResolverTestLookup lookup;
  lookup.script = {{3, ResolverTestScript(3)}};
  resolver.ResolvePtrs(0, &ResolverTestScriptLookup, nullptr, nullptr, nullptr, &lookup);
  ASSERT_EQ(owner->m_Scripts.size(), 4u);
  EXPECT_EQ(owner->m_Scripts[0], ResolverTestScript(3));
  EXPECT_EQ(owner->m_Scripts[1], nullptr);
  EXPECT_EQ(owner->m_Scripts[2], nullptr);
  EXPECT_EQ(owner->m_Scripts[3], ResolverTestScript(3));
}

TEST(PtrResolverTest, MissingLookupSkipsRequestsAndKeepsValues) {
  ResolverTestListPtr owner = ResolverTestNewList(), a = ResolverTestNewList();
  owner->m_One = a.get();
  IGSObject* before = owner->m_Script;
  CPtrResolverDeferred resolver;
  resolver.ResolvePtr(owner.get(), ResolverTestField("One"), 9);
  resolver.ResolvePtr(owner.get(), ResolverTestField("Script"), 9);
  resolver.ResolvePtrs(0, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(owner->m_One, a.get());
  EXPECT_EQ(owner->m_Script, before);
  EXPECT_EQ(resolver.GetPendingCount(), 0u);
}

TEST(PtrResolverTest, ResolvingEmptiesThePendingListSoCollectingStartsAgain) {
  ResolverTestListPtr owner = ResolverTestNewList(), a = ResolverTestNewList(),
                      b = ResolverTestNewList();
  CPtrResolverDeferred resolver;
  ResolverTestLookup lookup;
  lookup.rtti = {{1, a.get()}, {2, b.get()}};
  resolver.ResolvePtr(owner.get(), ResolverTestField("Items"), 1);
  resolver.ResolvePtrs(0, nullptr, &ResolverTestRttiLookup, nullptr, nullptr, &lookup);
  EXPECT_EQ(resolver.GetPendingCount(), 0u);
  resolver.ResolvePtr(owner.get(), ResolverTestField("Items"), 2);
  EXPECT_EQ(resolver.GetPendingCount(), 1u);
  resolver.ResolvePtrs(0, nullptr, &ResolverTestRttiLookup, nullptr, nullptr, &lookup);
  ASSERT_EQ(owner->m_Items.size(), 1u);
  EXPECT_EQ(owner->m_Items[0], b.get());
}

TEST(PtrResolverTest, CreatedObjectsAreDeletedInAscendingIdOrder) {
  std::unique_ptr<CPtrResolverDeferred> resolver(CreatePtrResolverDeferred());
  ASSERT_NE(resolver, nullptr);
  for (long long id : {3ll, 1ll}) {
    auto* probe = static_cast<IoDeleteProbe*>(resolver->CreateObject("IoDeleteProbe", id));
    ASSERT_NE(probe, nullptr);
    probe->m_Id = id;
  }
  EXPECT_EQ(resolver->CreateObject("NoSuchIoClass", 4), nullptr);
  ASSERT_NE(resolver->GetCreatedObjects(), nullptr);
  EXPECT_EQ(resolver->GetCreatedObjects()->size(), 2u);
  qe::test::IoDeleteOrder().clear();
  resolver->DeleteCreatedObjects();
  EXPECT_EQ(qe::test::IoDeleteOrder(), (std::vector<long long>{1, 3}));
  EXPECT_EQ(resolver->GetCreatedObjects()->size(), 0u);
}

TEST(PtrResolverTest, ReportsFromSeveralThreadsAreAllKept) {
  constexpr int kThreads = 4;
  constexpr int kReports = 1000;
  std::vector<ResolverTestListPtr> owners;
  for (int i = 0; i < kThreads; ++i) owners.push_back(ResolverTestNewList());
  ResolverTestListPtr target = ResolverTestNewList();
  CPtrResolverDeferred resolver;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kReports; ++i)
        resolver.ResolvePtr(owners[t].get(), ResolverTestField("Items"), 1);
    });
  }
  for (std::thread& th : threads) th.join();
  EXPECT_EQ(resolver.GetPendingCount(), unsigned{kThreads});
  ResolverTestLookup lookup;
  lookup.rtti = {{1, target.get()}};
  resolver.ResolvePtrs(0, nullptr, &ResolverTestRttiLookup, nullptr, nullptr, &lookup);
  for (const ResolverTestListPtr& o : owners) EXPECT_EQ(o->m_Items.size(), unsigned{kReports});
}

}  // namespace
