#include <gtest/gtest.h>

#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "tests/simcore/engine/Rtti/ClassCoreTestFields.h"

namespace rc_tab {

class TabBase : public CRTTIObject {
  QE_RTTI_DECLARE_CLASS(TabBase)
 public:
  int m_X = 0;
  int m_Y = 0;
  int m_Store = 0;
  int m_Save = 0;
};

class TabDerived : public TabBase {
  QE_RTTI_DECLARE_CLASS(TabDerived)
 public:
  int m_X2 = 0;
  int m_Dup = 0;
};

class TabMost : public TabDerived {
  QE_RTTI_DECLARE_CLASS(TabMost)
 public:
  int m_Z = 0;
};

}  // namespace rc_tab

QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<rc_tab::TabBase>, rc_tab::TabBase, CRTTIObject, 0x7D20, EMem::MEM_UNKNOWN)
QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<rc_tab::TabDerived>, rc_tab::TabDerived, rc_tab::TabBase, 0x7D21,
                        EMem::MEM_UNKNOWN)
QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<rc_tab::TabMost>, rc_tab::TabMost, rc_tab::TabDerived, 0x7D22,
                        EMem::MEM_UNKNOWN)

void rc_tab::TabBase::RegisterSTTI(CRTTI* rtti) {
  using F = rc_test::IntMemberField<TabBase>;
  rtti::RegisterField(rtti, new F(&TabBase::m_X), "m_X", "", 0);
  rtti::RegisterField(rtti, new F(&TabBase::m_Y), "m_Y", "n:m_OldY;", 0);
  rtti::RegisterField(rtti, new F(&TabBase::m_Save), "m_Save", "f:SAVEGAME;", 0);
  rtti::RegisterField(rtti, new F(&TabBase::m_Store), "m_Store", "f:STORAGE;", 0);
}

void rc_tab::TabDerived::RegisterSTTI(CRTTI* rtti) {
  using F = rc_test::IntMemberField<TabDerived>;
  rtti::RegisterField(rtti, new F(&TabDerived::m_X2), "m_X", "", 0);
  rtti::RegisterField(rtti, new F(&TabDerived::m_Dup), "m_Dup", "", 0);
  rtti::RegisterField(rtti, new F(&TabDerived::m_Dup), "m_Dup", "f:EDIT;", 0);
}

void rc_tab::TabMost::RegisterSTTI(CRTTI* rtti) {
  rtti::RegisterField(rtti, new rc_test::IntMemberField<TabMost>(&TabMost::m_Z), "m_Z", "", 0);
}

namespace {

using rc_tab::TabBase;
using rc_tab::TabDerived;
using rc_tab::TabMost;

// Installs a running game outside the editor, so resolved classes use the hashed table.
struct RunningGame {
  IGame game;
  IGame* previous = IGame::GetGame();
  RunningGame() { IGame::SetGame(&game); }
  ~RunningGame() { IGame::SetGame(previous); }
};

const CRTTIField* OwnField(const CRTTI* cls, const char* name) {
  for (const CRTTIField* f : cls->GetFields())
    if (f->CmpName(name)) return f;
  return nullptr;
}

TEST(FieldTables, NameHashUsesSignedCharacters) {
  EXPECT_EQ(CRTTI::HashName("", 0), 0);
  EXPECT_EQ(CRTTI::HashName("ab", 2), 'a' * 41 + 'b');
  const char high[] = "\xFF";
  EXPECT_EQ(CRTTI::HashName(high, 1), -1);
}

TEST(FieldTables, DerivedFieldShadowsBaseOnLinearAndHashedPaths) {
  CRTTI* derived = TabDerived::GetSTTI();
  const CRTTIField* own = OwnField(derived, "m_X");
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(derived->FindField("m_X"), own);
  derived->ReResolveMyAndBaseFields();
  {
    RunningGame running;
    EXPECT_EQ(derived->FindField("m_X"), own);
    EXPECT_EQ(derived->FindField("m_Y"), OwnField(TabBase::GetSTTI(), "m_Y"));
    EXPECT_EQ(derived->FindField("m_Nothing"), nullptr);
  }
  EXPECT_EQ(derived->FindField(kvl::pstring("m_X")), own);
}

TEST(FieldTables, SameNameTwiceInOneClassFindsTheFirst) {
  const CRTTI* derived = TabDerived::GetSTTI();
  const CRTTIField* first = derived->GetFields()[1];
  ASSERT_TRUE(first->CmpName("m_Dup"));
  EXPECT_EQ(derived->FindField("m_Dup"), first);
  unsigned short index = 0xFFFF;
  EXPECT_EQ(derived->FindField(kvl::pstring("m_Dup"), index), first);
  EXPECT_EQ(index, 1);
  unsigned short stale = 0;
  EXPECT_EQ(derived->FindField(kvl::pstring("m_Dup"), stale), nullptr);
}

TEST(FieldTables, FormerNamesOnlyThroughAliases) {
  const CRTTI* most = TabMost::GetSTTI();
  const CRTTIField* y = OwnField(TabBase::GetSTTI(), "m_Y");
  EXPECT_EQ(most->FindField("m_OldY"), nullptr);
  EXPECT_EQ(most->FindRenamedField("m_OldY"), y);
  EXPECT_EQ(most->FindFieldIncludingAliases("m_OldY"), y);
  EXPECT_EQ(most->FindFieldIncludingAliases(""), nullptr);
  EXPECT_EQ(most->FindRenamedField(""), nullptr);
}

TEST(FieldTables, RemoveFieldFallsBackToLinearSearch) {
  CRTTI cls("RcRemoveClass", CLASS_ID_UNREGISTERED, nullptr, TabBase::GetSTTI(), nullptr, nullptr, false, false,
            false, 8, EMem::MEM_UNKNOWN, false, nullptr);
  auto* a = new rc_test::IntMemberField<TabBase>(&TabBase::m_X);
  auto* b = new rc_test::IntMemberField<TabBase>(&TabBase::m_Y);
  rtti::RegisterField(&cls, a, "m_A", "f:REPLICATE;", 0);
  rtti::RegisterField(&cls, b, "m_B", "", 0);
  cls.ResolveMyAndBaseFields();
  RunningGame running;
  EXPECT_EQ(cls.FindField("m_A"), a);
  cls.RemoveField(a);
  EXPECT_FALSE(cls.IsClassFlag(CLASS_FLAG_FIELDS_RESOLVED));
  EXPECT_TRUE(cls.GetReplicatedFields().empty());
  EXPECT_EQ(cls.FindField("m_A"), nullptr);
  EXPECT_EQ(cls.FindField("m_B"), b);
  EXPECT_EQ(cls.FindField("m_X"), OwnField(TabBase::GetSTTI(), "m_X"));
  delete a;
}

TEST(FieldTables, ResolvingTwiceKeepsNearestFieldFirst) {
  CRTTI* most = TabMost::GetSTTI();
  most->ReResolveMyAndBaseFields();
  const unsigned once = most->GetMyAndBaseFields().size();
  most->ResolveMyAndBaseFields();
  EXPECT_EQ(most->GetMyAndBaseFields().size(), 2 * once);
  RunningGame running;
  EXPECT_EQ(most->FindField("m_X"), OwnField(TabDerived::GetSTTI(), "m_X"));
  most->ReResolveMyAndBaseFields();
}

TEST(FieldTables, StorageListHoldsStorageOnlyThenSaveGameFields) {
  CRTTI* most = TabMost::GetSTTI();
  most->ResolvePStorageAndSaveGameFields();
  ASSERT_EQ(most->GetAllPStorageFields().size(), 2u);
  EXPECT_TRUE(most->GetAllPStorageFields()[0]->CmpName("m_Store"));
  EXPECT_TRUE(most->GetAllPStorageFields()[1]->CmpName("m_Save"));
  ASSERT_EQ(most->GetAllSaveGameFields().size(), 1u);
  EXPECT_TRUE(most->GetAllSaveGameFields()[0]->IsPStorageField());
}

TEST(FieldTables, EditorListsRootFirstAndNearestClassDecidesHiding) {
  CRTTI* derived = TabDerived::GetSTTI();
  CRTTI* most = TabMost::GetSTTI();
  derived->HideField("m_Y");
  most->UnhideField("m_Y");
  derived->ResolveHiddenFields();
  most->ResolveHiddenFields();
  const CRTTIField* y = OwnField(TabBase::GetSTTI(), "m_Y");
  EXPECT_TRUE(derived->IsFieldHidden(y));
  EXPECT_FALSE(most->IsFieldHidden(y));

  CRTTI::FieldList sorted;
  most->GetFieldsToEdit(sorted);
  std::vector<std::string> names;
  for (const CRTTIField* f : sorted) names.push_back(f->GetName());
  const std::vector<std::string> want = {"m_X", "m_Y", "m_Save", "m_Store", "m_X", "m_Dup", "m_Dup", "m_Z"};
  EXPECT_EQ(names, want);

  CRTTI::FieldList forDerived;
  derived->GetFieldsToEdit(forDerived);
  for (const CRTTIField* f : forDerived) EXPECT_NE(f, y);

  CRTTI::FieldList unsorted;
  most->GetFieldsToEditUnsorted(unsorted);
  ASSERT_FALSE(unsorted.empty());
  EXPECT_TRUE(unsorted.front()->CmpName("m_Z"));
}

TEST(FieldTables, ForcedToSaveFieldsBelongToOneClass) {
  CRTTI* base = TabBase::GetSTTI();
  const CRTTIField& x = *OwnField(base, "m_X");
  base->SetForcedToSaveField(x, true);
  base->SetForcedToSaveField(x, true);
  EXPECT_EQ(base->GetEditorData()->m_ForcedToSave.size(), 1u);
  EXPECT_TRUE(base->IsSetFieldForcedToSave(x));
  EXPECT_FALSE(TabDerived::GetSTTI()->IsSetFieldForcedToSave(x));
  base->SetForcedToSaveField(x, false);
  EXPECT_FALSE(base->IsSetFieldForcedToSave(x));
}

TEST(FieldTables, FieldAtOffsetAndDefaults) {
  const CRTTI* base = TabBase::GetSTTI();
  const CRTTIField* y = OwnField(base, "m_Y");
  unsigned offset = 0;
  unsigned size = 0;
  ASSERT_TRUE(y->GetDataRange(&offset, &size));
  EXPECT_EQ(base->FindFieldAtOffset(offset), y);
  EXPECT_EQ(base->FindFieldAtOffset(offset + 1), nullptr);

  // A base-class default serves derived classes; a derived entry wins.
  rc_test::IntMemberField<TabBase> local(&TabBase::m_X);
  ASSERT_TRUE(local.Initialize("m_X", "", 0));
  local.SetOwnerClass(base);
  CRTTIField* x = &local;
  EXPECT_TRUE(x->SetDefaultValue(base, 7));
  EXPECT_FALSE(x->SetDefaultValue(base, 8));
  EXPECT_TRUE(x->SetDefaultValue(TabMost::GetSTTI(), 9));
  CRTTIField::Variant v;
  ASSERT_TRUE(x->GetDefaultValue(TabDerived::GetSTTI(), v));
  EXPECT_EQ(v.Get<int>(), 8);
  ASSERT_TRUE(x->GetDefaultValue(TabMost::GetSTTI(), v));
  EXPECT_EQ(v.Get<int>(), 9);
  TabDerived obj;
  obj.m_X = 1;
  x->RestoreDefaultValue(TabDerived::GetSTTI(), &obj);
  EXPECT_EQ(obj.m_X, 8);
}

}  // namespace
