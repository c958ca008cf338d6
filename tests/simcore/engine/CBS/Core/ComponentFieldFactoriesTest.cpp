#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "simcore/engine/CBS/Core/CEntity.h"
#include "simcore/engine/CBS/Core/ComponentFieldFactories.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIFieldObjPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldVectorTypedNative.h"
#include "tests/support/ExpectLog.h"

namespace {

struct EwPointerHolder : CRTTIObject {
  cbs::CPointer<cbs::CEntity> m_Target;
};

TEST(ComponentFieldFactories, EntityPointerFieldWritesItsMemberAtOnce) {
  EwPointerHolder holder;
  const auto offset = static_cast<std::int32_t>(reinterpret_cast<const char*>(&holder.m_Target) -
                                                reinterpret_cast<const char*>(static_cast<CRTTIObject*>(&holder)));
  std::unique_ptr<CRTTIFieldObjPtrNative<cbs::CEntity>> field(cbs::CreateEntityPointerField(offset));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetType(), RTTI_TYPE_OBJPTR);
  EXPECT_EQ(field->GetPtrClass(), cbs::CEntity::GetSTTI());
  const auto handle = static_cast<cbs::detail::Handle>(0x1234);
  field->Set(&holder, rtti::ObjPtr(handle));
  EXPECT_EQ(holder.m_Target.GetHandle(), handle);
  rtti::ObjPtr back;
  field->Get(&holder, back);
  EXPECT_EQ(back.GetHandle(), handle);
}

TEST(ComponentFieldFactories, SignalPipeOutFieldIsAnOutgoingPipe) {
  std::unique_ptr<CRTTIField> field(cbs::CreateSignalPipeOutField(8));
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->GetType(), RTTI_TYPE_MESSAGE_PIPE_OUT);
}

struct MtxHolder : CRTTIObject {
  rtti::VectorFieldValue<mtx34> m_WorldTransforms;
};

int MtxOffset() {
  MtxHolder h;
  return static_cast<int>(reinterpret_cast<const char*>(&h.m_WorldTransforms) -
                          reinterpret_cast<const char*>(static_cast<CRTTIObject*>(&h)));
}

mtx34 MtxNumbered(float base) {
  mtx34 m;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) m.m[r][c] = base + static_cast<float>(r * 4 + c);
  return m;
}

CRTTI MakeMtxClass(const char* name) {
  return CRTTI(name, CLASS_ID_UNREGISTERED, nullptr, nullptr, nullptr, nullptr, false, false, false,
               static_cast<int>(sizeof(MtxHolder)), EMem::MEM_UNKNOWN, false, nullptr);
}

using MtxField = rtti::VectorFieldNative<mtx34>;

TEST(ComponentFieldFactories, MatrixVectorFieldIsNamedAddedAndRoundTrips) {
  CRTTI cls = MakeMtxClass("R5MtxOwner");
  CRTTIField* field = cbs::AddMtx34VectorField(&cls, "m_WorldTransforms", "f:EDIT;e:EDIT;", MtxOffset());
  ASSERT_NE(field, nullptr);
  ASSERT_EQ(cls.GetFields().size(), 1u);
  EXPECT_EQ(cls.GetFields()[0], field);
  EXPECT_STREQ(field->GetName(), "m_WorldTransforms");
  EXPECT_STREQ(field->GetInitString().c_str(), "f:EDIT;e:EDIT;");
  EXPECT_EQ(field->GetInitFlags(), 1u);
  EXPECT_EQ(field->GetType(), RTTI_TYPE_MTX34_VECTOR);
  EXPECT_FALSE(field->IsPropertyIn());

  MtxHolder from;
  from.m_WorldTransforms.push_back(MtxNumbered(1.0f));
  from.m_WorldTransforms.push_back(MtxNumbered(-20.0f));
  std::vector<char> bytes(static_cast<std::size_t>(field->GetBufferDataSize(&from)));
  ASSERT_EQ(bytes.size(), 4u + 2u * sizeof(mtx34));
  ASSERT_EQ(field->ToBuffer(&from, bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
  EXPECT_EQ(field->ToBuffer(&from, bytes.data(), static_cast<int>(bytes.size()) - 1), 0) << "short buffer";
  MtxHolder to;
  EXPECT_EQ(field->FromBuffer(&to, bytes.data()), static_cast<int>(bytes.size()));
  ASSERT_EQ(to.m_WorldTransforms.size(), 2u);
  EXPECT_EQ(std::memcmp(to.m_WorldTransforms.data(), from.m_WorldTransforms.data(), 2 * sizeof(mtx34)), 0);
}

std::vector<std::size_t> g_MtxSetSizes;
void MtxGetTwo(const CRTTIObject*, rtti::VectorFieldValue<mtx34>& out) {
  out.clear();
  out.push_back(MtxNumbered(5.0f));
  out.push_back(MtxNumbered(6.0f));
}
bool MtxSetRecord(CRTTIObject*, const rtti::VectorFieldValue<mtx34>& value) {
  g_MtxSetSizes.push_back(value.size());
  return false;
}

TEST(ComponentFieldFactories, MatrixVectorFieldGoesThroughItsAccessors) {
  CRTTI cls = MakeMtxClass("R5MtxAccessors");
  auto* field = static_cast<MtxField*>(cbs::AddMtx34VectorField(&cls, "m_InvWorldTransforms", "f:EDIT;e:EDIT;",
                                                                 MtxOffset(), &MtxGetTwo, &MtxSetRecord));
  ASSERT_NE(field, nullptr);
  MtxHolder holder;
  rtti::VectorFieldValue<mtx34> read;
  field->Get(&holder, read);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[1].m[0][0], 6.0f);
  g_MtxSetSizes.clear();
  rtti::VectorFieldValue<mtx34> three;
  three.resize(3);
  field->Set(&holder, three);
  EXPECT_EQ(g_MtxSetSizes, std::vector<std::size_t>{3u});
  EXPECT_TRUE(holder.m_WorldTransforms.empty()) << "a setter answering false keeps the member";
}

TEST(ComponentFieldFactories, MatrixVectorFieldWithMalformedMetadataIsFatal) {
  CRTTI cls = MakeMtxClass("R5MtxFatal");
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Fatal, 1);
  qe::test::FatalThrows fatalThrows;
  EXPECT_THROW(cbs::AddMtx34VectorField(&cls, "m_WorldTransforms", "f:EDIT;e:EDIT", MtxOffset()), qe::test::FatalError);
  ASSERT_EQ(expect.count(), 1);
  EXPECT_NE(expect.messages()[0].find("RTTI FATAL ERROR R5MtxFatal.m_WorldTransforms: f:EDIT;e:EDIT"),
            std::string::npos);
  EXPECT_TRUE(cls.GetFields().empty());
}

}  // namespace
