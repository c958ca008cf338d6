#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "simcore/engine/CBS/Core/CComponentBase.h"
#include "simcore/engine/CBS/Core/CPointer.h"
#include "simcore/engine/CBS/Core/ComponentsPool.h"

namespace {

using cbs::ComponentsPool;
using cbs::detail::Handle;

class HpFakeSystem final : public cbs::CSystemBase {
 public:
  explicit HpFakeSystem(unsigned elementSize) : CSystemBase(elementSize) {}
  void CallSystemMethods(cbs::WorldIndex, cbs::Call::TYPE) override {}
};

class HpPooled final : public cbs::CComponentBase {
 public:
  explicit HpPooled(cbs::CSystemBase& system, int* destroyed = nullptr) : m_System(system), m_Destroyed(destroyed) {}
  ~HpPooled() override {
    if (m_Destroyed) ++*m_Destroyed;
  }
  cbs::CSystemBase& GetSystem() const override { return m_System; }
  void OnRelease(cbs::contracts::ApiComponentOnRelease = {}) override {
    ++m_Released;
    if (m_ReleaseSelf) cbs::GetComponentsPool().Release(GetHandle());
  }
  void SetActiveForTest(bool active) { SetLowLevelActive(active); }

  cbs::CSystemBase& m_System;
  int* m_Destroyed;
  int m_Released = 0;
  bool m_ReleaseSelf = false;
};

// A pool of its own per test, so chunk and generation arithmetic starts fresh.
class PoolHandle : public ::testing::Test {
 protected:
  void SetUp() override { Register(m_System); }
  void TearDown() override {
    for (auto& s : m_Extra) m_Pool->UnregisterComponentSystem(*s);
    m_Pool->UnregisterComponentSystem(m_System);
  }
  void Register(HpFakeSystem& system) { m_Pool->RegisterComponentSystem(system); }

  // Mirrors the system templates: construct first, then store the handle.
  HpPooled* Make(cbs::WorldIndex world, HpFakeSystem& system, int* destroyed = nullptr) {
    Handle handle{};
    void* slot = m_Pool->AllocateComponent(world, system.GetSystemId(), handle);
    if (slot == nullptr) return nullptr;
    auto* object = ::new (slot) HpPooled(system, destroyed);
    object->SetPoolHandle(handle);
    return object;
  }
  HpPooled* Make(cbs::WorldIndex world = 2) { return Make(world, m_System); }

  std::unique_ptr<ComponentsPool> m_Pool = std::make_unique<ComponentsPool>();
  HpFakeSystem m_System{sizeof(HpPooled)};
  std::vector<std::unique_ptr<HpFakeSystem>> m_Extra;
};

TEST_F(PoolHandle, HandleEncodesWorldSystemAndSlotAndResolves) {
  HpPooled* a = Make(5);
  ASSERT_NE(a, nullptr);
  const Handle h = a->GetHandle();
  EXPECT_NE(h, cbs::detail::kNullHandle);
  EXPECT_EQ(cbs::detail::HandleWorld(h), 5u);
  EXPECT_EQ(cbs::detail::HandleSystem(h), m_System.GetSystemId());
  EXPECT_EQ(m_Pool->GetComponentImpl(h), a);
  EXPECT_EQ(m_Pool->GetHandleFromPointerImpl(a), h);
  EXPECT_EQ(m_Pool->GetComponentsCount(5, m_System.GetSystemId()), 1u);
  EXPECT_EQ(m_Pool->GetComponentsCount(4, m_System.GetSystemId()), 0u);
  // New objects start inactive; the bit follows SetActive.
  EXPECT_FALSE(m_Pool->IsActive(h));
  EXPECT_TRUE(m_Pool->SetActive(h, true));
  EXPECT_TRUE(m_Pool->IsActive(h));
}

TEST_F(PoolHandle, StoredHandleIsWrittenOnlyAfterConstruction) {
  Handle handle{};
  void* slot = m_Pool->AllocateComponent(1, m_System.GetSystemId(), handle);
  ASSERT_NE(slot, nullptr);
  ASSERT_NE(handle, cbs::detail::kNullHandle);
  // Until the constructed object holds its handle, nothing resolves to the slot.
  EXPECT_EQ(m_Pool->GetComponentImpl(handle), nullptr);
  EXPECT_EQ(m_Pool->GetHandleFromPointerImpl(slot), cbs::detail::kNullHandle);
  auto* object = ::new (slot) HpPooled(m_System);
  // Construction sets the member to 0, which is why the pool cannot store it beforehand.
  EXPECT_EQ(object->GetHandle(), cbs::detail::kNullHandle);
  object->SetPoolHandle(handle);
  EXPECT_EQ(m_Pool->GetComponentImpl(handle), object);
}

TEST_F(PoolHandle, ReusedSlotGetsNewGenerationAndOldPointerStaysDead) {
  int destroyed = 0;
  HpPooled* a = Make(2, m_System, &destroyed);
  const Handle h = a->GetHandle();
  m_Pool->Release(h);
  EXPECT_EQ(m_Pool->GetComponentImpl(h), nullptr);
  EXPECT_TRUE(m_Pool->IsAllocated(h));
  m_Pool->Release(h);
  EXPECT_EQ(m_Pool->GetPendingReleaseCount(), 1u);
  m_Pool->ReleaseDestroyedObjects();
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(m_Pool->IsAllocated(h));

  HpPooled* b = Make();
  EXPECT_EQ(static_cast<void*>(b), static_cast<void*>(a));
  const Handle hb = b->GetHandle();
  EXPECT_NE(hb, h);
  EXPECT_EQ(hb & 0xFFFFFFFFFFFull, h & 0xFFFFFFFFFFFull);
  EXPECT_EQ(m_Pool->GetComponentImpl(h), nullptr);
  EXPECT_EQ(m_Pool->GetComponentImpl(hb), b);
}

TEST_F(PoolHandle, NoStaleHandleResolvesAcrossManyReusesOfOneSlot) {
  std::vector<Handle> old;
  for (int i = 0; i < 1000; ++i) {
    HpPooled* a = Make();
    old.push_back(a->GetHandle());
    m_Pool->Release(a->GetHandle());
    m_Pool->ReleaseDestroyedObjects();
  }
  HpPooled* live = Make();
  EXPECT_EQ(static_cast<std::uint64_t>(old.front()) & 0xFFFFFFFFFFFull,
            static_cast<std::uint64_t>(live->GetHandle()) & 0xFFFFFFFFFFFull);
  for (Handle h : old) ASSERT_EQ(m_Pool->GetComponentImpl(h), nullptr);
  EXPECT_EQ(m_Pool->GetComponentImpl(live->GetHandle()), live);
}

TEST_F(PoolHandle, InvalidateMovesToNextGeneration) {
  HpPooled* a = Make();
  const Handle h = a->GetHandle();
  const Handle next = m_Pool->Invalidate(h);
  EXPECT_EQ(static_cast<std::uint64_t>(next), static_cast<std::uint64_t>(h) + (std::uint64_t{1} << 44));
  EXPECT_EQ(m_Pool->GetComponentImpl(h), nullptr);
  EXPECT_EQ(m_Pool->GetComponentImpl(next), a);
  EXPECT_EQ(m_Pool->Invalidate(h), cbs::detail::kNullHandle);
}

TEST_F(PoolHandle, ChunksFillAtCapacityAndEmptyChunksReturnToTheFreeList) {
  m_Extra.push_back(std::make_unique<HpFakeSystem>(200));  // stride 208, 78 slots per chunk
  HpFakeSystem& wide = *m_Extra.back();
  Register(wide);
  std::vector<HpPooled*> objects;
  for (int i = 0; i < 78; ++i) objects.push_back(Make(0, wide));
  const std::uint32_t freeAfterOne = m_Pool->GetFreeChunkCount();
  objects.push_back(Make(0, wide));
  EXPECT_EQ(m_Pool->GetFreeChunkCount(), freeAfterOne - 1);
  const auto stride = reinterpret_cast<char*>(objects[1]) - reinterpret_cast<char*>(objects[0]);
  EXPECT_EQ(stride, 208);
  EXPECT_EQ(m_Pool->GetComponentsCount(0, wide.GetSystemId()), 79u);

  // The second chunk held one object: freeing it gives the chunk back, and it is the next taken.
  HpPooled* last = objects.back();
  const auto lastChunk = reinterpret_cast<std::uintptr_t>(last) & ~std::uintptr_t{0x3FFF};
  m_Pool->DeallocateComponent(last->GetHandle());
  EXPECT_EQ(m_Pool->GetFreeChunkCount(), freeAfterOne);
  HpPooled* other = Make(3, m_System);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(other) & ~std::uintptr_t{0x3FFF}, lastChunk);
  objects.pop_back();
  for (HpPooled* o : objects) m_Pool->DeallocateComponent(o->GetHandle());
  EXPECT_EQ(m_Pool->GetComponentsCount(0, wide.GetSystemId()), 0u);
}

TEST_F(PoolHandle, SmallObjectsStillFitTheSlotMasks) {
  m_Extra.push_back(std::make_unique<HpFakeSystem>(16));
  HpFakeSystem& tiny = *m_Extra.back();
  Register(tiny);
  // A stride below 64 would give more slots than the 256 mask bits cover.
  std::vector<HpPooled*> objects;
  for (int i = 0; i < 300; ++i) objects.push_back(Make(0, tiny));
  for (HpPooled* o : objects) ASSERT_EQ(m_Pool->GetComponentImpl(o->GetHandle()), o);
  EXPECT_EQ(reinterpret_cast<char*>(objects[1]) - reinterpret_cast<char*>(objects[0]), 64);
}

// Strides that are whole cache lines start their slots on a line (byte 128 of the chunk), so
// no object straddles two lines; other strides start right after the 112-byte header. The
// capacity is 16272 / stride in both cases.
TEST_F(PoolHandle, SlotsStartRightAfterTheHeaderAndFillTheChunk) {
  struct Case {
    const char* name;
    unsigned elementSize;
    std::ptrdiff_t stride;
    std::uintptr_t firstOffset;
    std::size_t capacity;
  };
  constexpr Case kCases[] = {
      {"one_line", 64, 64, 112, 254},
      {"two_lines_rounded_up", 120, 128, 112, 127},
      {"three_lines", 192, 192, 112, 84},
      {"not_lines_80", 72, 80, 112, 203},
      {"not_lines_208", 200, 208, 112, 78},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    m_Extra.push_back(std::make_unique<HpFakeSystem>(c.elementSize));
    HpFakeSystem& system = *m_Extra.back();
    Register(system);
    std::vector<HpPooled*> objects;
    for (std::size_t i = 0; i <= c.capacity; ++i) objects.push_back(Make(0, system));
    const auto first = reinterpret_cast<std::uintptr_t>(objects[0]);
    EXPECT_EQ(first & 0x3FFF, c.firstOffset);
    for (std::size_t i = 0; i < c.capacity; ++i) {
      ASSERT_EQ(reinterpret_cast<char*>(objects[i]) - reinterpret_cast<char*>(objects[0]),
                static_cast<std::ptrdiff_t>(i) * c.stride);
      ASSERT_EQ(m_Pool->GetComponentImpl(objects[i]->GetHandle()), objects[i]);
      ASSERT_EQ(m_Pool->GetHandleFromPointerImpl(objects[i]), objects[i]->GetHandle());
    }
    EXPECT_LE((reinterpret_cast<std::uintptr_t>(objects[c.capacity - 1]) & 0x3FFF) + c.stride, 0x4000u);
    // One past the capacity opens a second chunk.
    EXPECT_NE(reinterpret_cast<std::uintptr_t>(objects[c.capacity]) & ~std::uintptr_t{0x3FFF}, first & ~std::uintptr_t{0x3FFF});
    // The 16 bytes before the first slot (padding or header) name nothing.
    const auto gap = static_cast<Handle>(objects[0]->GetHandle() - 1);
    EXPECT_EQ(m_Pool->GetComponentImpl(gap), nullptr);
    EXPECT_FALSE(m_Pool->IsAllocated(gap));
    for (HpPooled* o : objects) m_Pool->DeallocateComponent(o->GetHandle());
    EXPECT_EQ(m_Pool->GetComponentsCount(0, system.GetSystemId()), 0u);
  }
}

// The tight walk of the per-frame dispatch visits exactly what the step-by-step walk visits,
// in the same order, across many groups and chunks.
TEST_F(PoolHandle, TightWalkMatchesStepWalkOverManyGroups) {
  std::vector<HpPooled*> objects;
  for (int i = 0; i < 1000; ++i) objects.push_back(Make(6));
  for (std::size_t i = 0; i < objects.size(); i += 3) m_Pool->SetActive(objects[i]->GetHandle(), true);
  std::vector<void*> stepped;
  auto a = m_Pool->GetEnumerator(6, m_System.GetSystemId(), cbs::kEnumerateActive);
  while (void* p = a.Next()) stepped.push_back(p);
  std::vector<void*> tight;
  auto b = m_Pool->GetEnumerator(6, m_System.GetSystemId(), cbs::kEnumerateActive);
  b.ForEach([&tight](void* p) { tight.push_back(p); });
  EXPECT_EQ(stepped.size(), 334u);
  EXPECT_EQ(tight, stepped);
  for (HpPooled* o : objects) m_Pool->DeallocateComponent(o->GetHandle());
}

TEST_F(PoolHandle, BadIndicesAndForeignHandlesResolveToNothing) {
  Handle handle{};
  EXPECT_EQ(m_Pool->AllocateComponent(64, m_System.GetSystemId(), handle), nullptr);
  EXPECT_EQ(m_Pool->AllocateComponent(0, m_System.GetSystemId() + 1, handle), nullptr);
  EXPECT_EQ(handle, cbs::detail::kNullHandle);
  HpPooled* a = Make();
  const Handle h = a->GetHandle();
  const Handle cases[] = {
      cbs::detail::kNullHandle,
      static_cast<Handle>(0xFFFFFFFFFFFFFFFFull),
      static_cast<Handle>(h ^ (std::uint64_t{1} << 28)),  // other world
      static_cast<Handle>(h ^ (std::uint64_t{1} << 34)),  // other system
      static_cast<Handle>(h + 1),                          // inside the object, not its start
      static_cast<Handle>((h & ~std::uint64_t{0xFFFFFFF}) | 1),  // inside a chunk header
  };
  for (Handle c : cases) {
    EXPECT_EQ(m_Pool->GetComponentImpl(c), nullptr) << std::hex << c;
    EXPECT_EQ(m_Pool->Invalidate(c), cbs::detail::kNullHandle);
    m_Pool->Release(c);
    m_Pool->DeallocateComponent(c);
  }
  EXPECT_EQ(m_Pool->GetComponentImpl(h), a);
  int local = 0;
  EXPECT_EQ(m_Pool->GetHandleFromPointerImpl(&local), cbs::detail::kNullHandle);
}

// Objects in the process pool, released through their system as the engine does.
TEST(PoolSystemRelease, ReleaseRunsOnReleaseOnceAndPointersDie) {
  ComponentsPool& pool = cbs::GetComponentsPool();
  HpFakeSystem system(sizeof(HpPooled));
  pool.RegisterComponentSystem(system);
  Handle handle{};
  void* slot = pool.AllocateComponent(0, system.GetSystemId(), handle);
  ASSERT_NE(slot, nullptr);
  auto* object = ::new (slot) HpPooled(system);
  object->SetPoolHandle(handle);

  const cbs::CPointer<HpPooled> ptr(object);
  EXPECT_EQ(ptr.Get(), object);
  EXPECT_EQ(ptr, cbs::CPointer<HpPooled>(handle));
  pool.ReleaseComponentAndNotifySystemByHandle(handle);
  pool.ReleaseComponentAndNotifySystemByHandle(handle);
  system.Release(handle);
  EXPECT_EQ(object->m_Released, 1);
  EXPECT_EQ(ptr.Get(), nullptr);
  EXPECT_FALSE(ptr);
  pool.ReleaseDestroyedObjects();
  EXPECT_FALSE(pool.IsAllocated(handle));
  EXPECT_TRUE(cbs::CPointer<HpPooled>(nullptr).IsNull());
  pool.UnregisterComponentSystem(system);
}

// An OnRelease that hands its own object to the pool already: the system must not queue it
// a second time (the destructor would run twice).
TEST(PoolSystemRelease, OnReleaseThatReleasesItsOwnObjectQueuesItOnce) {
  ComponentsPool& pool = cbs::GetComponentsPool();
  HpFakeSystem system(sizeof(HpPooled));
  pool.RegisterComponentSystem(system);
  pool.ReleaseDestroyedObjects();
  Handle handle{};
  void* slot = pool.AllocateComponent(0, system.GetSystemId(), handle);
  ASSERT_NE(slot, nullptr);
  int destroyed = 0;
  auto* object = ::new (slot) HpPooled(system, &destroyed);
  object->SetPoolHandle(handle);
  object->m_ReleaseSelf = true;

  system.Release(handle);
  EXPECT_EQ(object->m_Released, 1);
  EXPECT_EQ(pool.GetPendingReleaseCount(), 1u);
  pool.ReleaseDestroyedObjects();
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(pool.IsAllocated(handle));
  pool.UnregisterComponentSystem(system);
}

}  // namespace

namespace {

// The object finds its active bit from its own address: check slots in both mask words of
// a chunk whose stride is not a power of two, and that neighbours keep theirs.
TEST_F(PoolHandle, LowLevelActivationSetsTheBitOfItsOwnSlotOnly) {
  m_Extra.push_back(std::make_unique<HpFakeSystem>(200));  // stride 208, 78 slots per chunk
  HpFakeSystem& wide = *m_Extra.back();
  Register(wide);
  std::vector<HpPooled*> objects;
  for (int i = 0; i < 78; ++i) objects.push_back(Make(1, wide));
  const std::vector<int> lit = {0, 63, 64, 77};
  for (int i : lit) objects[static_cast<std::size_t>(i)]->SetActiveForTest(true);
  for (int i = 0; i < 78; ++i) {
    const bool want = std::find(lit.begin(), lit.end(), i) != lit.end();
    EXPECT_EQ(m_Pool->IsActive(objects[static_cast<std::size_t>(i)]->GetHandle()), want) << i;
  }
  objects[64]->SetActiveForTest(false);
  EXPECT_FALSE(m_Pool->IsActive(objects[64]->GetHandle()));
  EXPECT_TRUE(m_Pool->IsActive(objects[63]->GetHandle()));
  EXPECT_TRUE(m_Pool->IsActive(objects[77]->GetHandle()));
  // Freeing an active object clears its bit; the slot's next object starts inactive.
  const Handle freed = objects[77]->GetHandle();
  m_Pool->DeallocateComponent(freed);
  HpPooled* again = Make(1, wide);
  ASSERT_EQ(static_cast<void*>(again), static_cast<void*>(objects[77]));
  EXPECT_FALSE(m_Pool->IsActive(again->GetHandle()));
}

TEST_F(PoolHandle, InvokeForEachSystemGoesByIndex) {
  m_Extra.push_back(std::make_unique<HpFakeSystem>(64));
  Register(*m_Extra.back());
  std::vector<cbs::CSystemBase*> seen;
  m_Pool->InvokeForEachSystem([&](cbs::CSystemBase& s) { seen.push_back(&s); });
  const std::vector<cbs::CSystemBase*> want = {&m_System, m_Extra.back().get()};
  EXPECT_EQ(seen, want);
}

TEST_F(PoolHandle, EnumeratorWalksActiveOrAllocatedFullChunksFirst) {
  m_Extra.push_back(std::make_unique<HpFakeSystem>(200));  // 78 slots per chunk
  HpFakeSystem& wide = *m_Extra.back();
  Register(wide);
  std::vector<HpPooled*> objects;
  for (int i = 0; i < 80; ++i) objects.push_back(Make(1, wide));
  // Objects 78 and 79 sit in a partly used second chunk; the first chunk is full.
  m_Pool->SetActive(objects[79]->GetHandle(), true);
  m_Pool->SetActive(objects[3]->GetHandle(), true);
  m_Pool->SetActive(objects[70]->GetHandle(), true);

  std::vector<void*> active;
  auto e = m_Pool->GetEnumerator(1, wide.GetSystemId(), cbs::kEnumerateActive);
  while (void* p = e.Next()) active.push_back(p);
  const std::vector<void*> wantActive = {objects[3], objects[70], objects[79]};
  EXPECT_EQ(active, wantActive);

  std::vector<void*> all;
  auto a = m_Pool->GetEnumerator(1, wide.GetSystemId(), cbs::kEnumerateAllocated);
  while (void* p = a.Next()) all.push_back(p);
  ASSERT_EQ(all.size(), 80u);
  for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(all[i], objects[i]) << i;

  EXPECT_TRUE(m_Pool->GetEnumerator(64, wide.GetSystemId(), cbs::kEnumerateAllocated).IsEmpty());
  EXPECT_TRUE(m_Pool->GetEnumerator(2, wide.GetSystemId(), cbs::kEnumerateAllocated).IsEmpty());
}

// Records its place in the destruction order.
class HpOrdered final : public cbs::CComponentBase {
 public:
  HpOrdered(cbs::CSystemBase& system, std::vector<int>& order, int id)
      : m_System(system), m_Order(order), m_Id(id) {}
  ~HpOrdered() override { m_Order.push_back(m_Id); }
  cbs::CSystemBase& GetSystem() const override { return m_System; }
  cbs::CSystemBase& m_System;
  std::vector<int>& m_Order;
  int m_Id;
};

// The release point walks more handles than it looks ahead: every object is destroyed once,
// in release order, and the freed slots come back last freed first, each under a handle of a
// newer generation that its old handle never matches.
TEST_F(PoolHandle, ReleasePointKeepsReleaseOrderAndReusesLastFreedFirst) {
  m_Extra.push_back(std::make_unique<HpFakeSystem>(sizeof(HpOrdered)));
  HpFakeSystem& sys = *m_Extra.back();
  Register(sys);
  std::vector<int> order;
  std::vector<HpOrdered*> objects;
  std::vector<Handle> handles;
  // Keeps the chunk in use: an emptied chunk would go back to the free list and be carved anew.
  Handle keeperHandle{};
  void* keeperSlot = m_Pool->AllocateComponent(4, sys.GetSystemId(), keeperHandle);
  auto* keeper = ::new (keeperSlot) HpOrdered(sys, order, -1);
  keeper->SetPoolHandle(keeperHandle);
  for (int i = 0; i < 40; ++i) {
    Handle h{};
    void* slot = m_Pool->AllocateComponent(4, sys.GetSystemId(), h);
    ASSERT_NE(slot, nullptr);
    auto* o = ::new (slot) HpOrdered(sys, order, i);
    o->SetPoolHandle(h);
    objects.push_back(o);
    handles.push_back(h);
  }
  // A fixed shuffle, so release order differs from slot order.
  std::vector<int> released;
  for (int i = 0; i < 40; ++i) released.push_back((i * 17 + 5) % 40);
  for (int id : released) m_Pool->Release(handles[static_cast<std::size_t>(id)]);
  m_Pool->ReleaseDestroyedObjects();
  EXPECT_EQ(order, released);
  EXPECT_EQ(m_Pool->GetComponentsCount(4, sys.GetSystemId()), 1u);

  for (int k = 39; k >= 0; --k) {
    const auto id = static_cast<std::size_t>(released[static_cast<std::size_t>(k)]);
    Handle h{};
    void* slot = m_Pool->AllocateComponent(4, sys.GetSystemId(), h);
    EXPECT_EQ(slot, static_cast<void*>(objects[id])) << k;
    EXPECT_NE(h, handles[id]);
    EXPECT_EQ(h & 0xFFFFFFFFFFFull, handles[id] & 0xFFFFFFFFFFFull);
    auto* o = ::new (slot) HpOrdered(sys, order, 100 + k);
    o->SetPoolHandle(h);
    EXPECT_EQ(m_Pool->GetComponentImpl(handles[id]), nullptr);
    EXPECT_EQ(m_Pool->GetComponentImpl(h), o);
  }
  for (void* p : std::vector<void*>(objects.begin(), objects.end()))
    m_Pool->DeallocateComponent(static_cast<HpOrdered*>(p)->GetHandle());
  m_Pool->DeallocateComponent(keeperHandle);
}

// An emptied chunk taken by another system, or by the same system in another world, keeps
// counting generations; handles from its earlier life resolve to nothing there.
TEST_F(PoolHandle, RetakenChunkKeepsCountingAndOldHandlesStayDead) {
  m_Extra.push_back(std::make_unique<HpFakeSystem>(sizeof(HpPooled)));
  HpFakeSystem& other = *m_Extra.back();
  Register(other);
  HpPooled* a = Make(5, m_System);
  const Handle ha = a->GetHandle();
  m_Pool->Release(ha);
  m_Pool->ReleaseDestroyedObjects();

  HpPooled* b = Make(5, other);
  ASSERT_EQ(static_cast<void*>(b), static_cast<void*>(a));  // the same chunk and slot
  const Handle hb = b->GetHandle();
  EXPECT_EQ(hb >> 44, ((ha >> 44) + 1) & 0xFFFFF);
  EXPECT_EQ(m_Pool->GetComponentImpl(ha), nullptr);
  EXPECT_FALSE(m_Pool->IsAllocated(ha));
  EXPECT_EQ(m_Pool->GetComponentImpl(hb), b);
  m_Pool->DeallocateComponent(hb);

  HpPooled* c = Make(6, m_System);
  ASSERT_EQ(static_cast<void*>(c), static_cast<void*>(a));
  EXPECT_EQ(c->GetHandle() >> 44, ((ha >> 44) + 2) & 0xFFFFF);
  for (Handle stale : {ha, hb}) EXPECT_EQ(m_Pool->GetComponentImpl(stale), nullptr);
  EXPECT_EQ(m_Pool->GetComponentImpl(c->GetHandle()), c);
  m_Pool->DeallocateComponent(c->GetHandle());
}

// Releases another object from its destructor, as an owner releasing what it owns.
class HpOwner final : public cbs::CComponentBase {
 public:
  HpOwner(cbs::CSystemBase& system, ComponentsPool& pool, Handle owned)
      : m_System(system), m_Pool(pool), m_Owned(owned) {}
  ~HpOwner() override { m_Pool.Release(m_Owned); }
  cbs::CSystemBase& GetSystem() const override { return m_System; }
  cbs::CSystemBase& m_System;
  ComponentsPool& m_Pool;
  Handle m_Owned;
};

// Objects released while the release point runs wait for the next one: they are detached at
// once, but their slots stay allocated until then.
TEST_F(PoolHandle, ObjectsReleasedByDestructorsWaitForTheNextReleasePoint) {
  m_Extra.push_back(std::make_unique<HpFakeSystem>(sizeof(HpOwner)));
  HpFakeSystem& owners = *m_Extra.back();
  Register(owners);
  int destroyed = 0;
  std::vector<Handle> owned;
  std::vector<Handle> ownerHandles;
  for (int i = 0; i < 12; ++i) {
    owned.push_back(Make(2, m_System, &destroyed)->GetHandle());
    Handle h{};
    void* slot = m_Pool->AllocateComponent(2, owners.GetSystemId(), h);
    auto* o = ::new (slot) HpOwner(owners, *m_Pool, owned.back());
    o->SetPoolHandle(h);
    ownerHandles.push_back(h);
  }
  for (Handle h : ownerHandles) m_Pool->Release(h);
  m_Pool->ReleaseDestroyedObjects();
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(m_Pool->GetPendingReleaseCount(), 12u);
  for (Handle h : owned) {
    EXPECT_EQ(m_Pool->GetComponentImpl(h), nullptr);
    EXPECT_TRUE(m_Pool->IsAllocated(h));
  }
  m_Pool->ReleaseDestroyedObjects();
  EXPECT_EQ(destroyed, 12);
  EXPECT_EQ(m_Pool->GetPendingReleaseCount(), 0u);
  for (Handle h : owned) EXPECT_FALSE(m_Pool->IsAllocated(h));
}

}  // namespace
