#include <gtest/gtest.h>

#include <memory>

#include "simcore/engine/GameScript/CGSObject.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "tests/support/ExpectLog.h"

namespace {

struct OwnPair {
  OwnPair() : script(new IGSObject()), engine(new CGSObject(script.get())) {}
  std::unique_ptr<IGSObject> script;
  std::unique_ptr<CGSObject> engine;
};

TEST(PrivateOwnershipTest, PlaceholderNameBecomesTheClassNameOnlyWithAnOwner) {
  struct Case {
    const char* name;
    const char* before;
    bool withOwner;
    const char* after;
  };
  constexpr Case kCases[] = {
      {"placeholder_owned", "GameNativeCode", true, "IGSObject"},
      {"placeholder_public", "GameNativeCode", false, "GameNativeCode"},
      {"other_name", "door", true, "door"},
      {"other_case", "gamenativecode", true, "gamenativecode"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    OwnPair owner, object;
    object.script->SetName(c.before);
    object.script->MakePrivate(c.withOwner ? owner.script.get() : nullptr);
    EXPECT_EQ(object.script->GetName(), c.after);
    EXPECT_EQ(object.script->IsPrivate(), c.withOwner);
    EXPECT_EQ(owner.script->IsOwnerOf(object.script.get()), c.withOwner);
  }
}

TEST(PrivateOwnershipTest, OwnerQueriesAnswerScriptHalvesAndNullSafely) {
  OwnPair owner, object;
  object.script->MakePrivate(owner.script.get());
  EXPECT_EQ(object.script->GetPrivateOwner(), owner.script.get());
  EXPECT_EQ(object.engine->GetPrivateOwner(), owner.engine.get());
  EXPECT_FALSE(object.script->IsOwnerOf(owner.script.get()));
  EXPECT_FALSE(owner.script->IsOwnerOf(nullptr));
  object.script->MakePublic();
  EXPECT_FALSE(object.script->IsPrivate());
  EXPECT_EQ(object.script->GetPrivateOwner(), nullptr);

  IGSObject unpaired;
  EXPECT_FALSE(unpaired.IsPrivate());
  unpaired.MakePrivate(owner.script.get());
  EXPECT_EQ(unpaired.GetPrivateOwner(), nullptr);
  EXPECT_EQ(unpaired.FindIndirectPrivateOwner(), &unpaired);
}

TEST(PrivateOwnershipTest, IndirectOwnerIsTheTopOfTheChain) {
  OwnPair a, b, c;
  EXPECT_EQ(c.script->FindIndirectPrivateOwner(), c.script.get());
  b.engine->MakePrivate(a.engine.get());
  c.engine->MakePrivate(b.engine.get());
  EXPECT_EQ(c.script->FindIndirectPrivateOwner(), a.script.get());
  EXPECT_EQ(b.engine->FindIndirectPrivateOwner(), a.engine.get());
}

// Owner links come from level files: a ring must not hang the walk.
TEST(PrivateOwnershipTest, OwnerRingIsReportedInsteadOfLoopingForever) {
  OwnPair a, b, c;
  a.engine->MakePrivate(c.engine.get());
  b.engine->MakePrivate(a.engine.get());
  c.engine->MakePrivate(b.engine.get());
  qe::test::ExpectLog expect(core::logger::MessageSeverity::Error, 1);
  CGSObject* found = a.engine->FindIndirectPrivateOwner();
  EXPECT_TRUE(found == a.engine.get() || found == b.engine.get() || found == c.engine.get());
}

}  // namespace

namespace {

// The editor answers of a plain object without editor data.
TEST(GSObjectEditorTest, PlainObjectAnswersTheNeutralEditorTexts) {
  OwnPair p;
  EXPECT_EQ(p.engine->GetDescriptionEditor(false), "CGSObject::GetDescriptionEditor not implemented!");
  EXPECT_EQ(p.engine->GetGuidDescriptionEditor(true), "CGSObject::GetGuidDescriptionEditor not implemented!");
  p.engine->SetComment(u"note");
  EXPECT_EQ(p.engine->GetComment(), u"");
  EXPECT_FALSE(p.engine->IsExactUIEngineObject());
}

TEST(GSObjectNetTest, UnreplicatedObjectIsItsOwnAuthority) {
  OwnPair p;
  EXPECT_EQ(p.script->ReplGetAuthoritativeId(), 0xFFFF);
  EXPECT_TRUE(p.script->ReplIsAuthoritative());
  EXPECT_EQ(p.script->ReplGetAuthoritativeString(), "");
  EXPECT_EQ(p.script->GetLocalClientId(), -1);
}

}  // namespace
