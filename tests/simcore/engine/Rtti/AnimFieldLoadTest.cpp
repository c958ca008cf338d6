#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/basekit/memory/EMem.h"
#include "simcore/engine/Animations/Editor/IAnimLoaderDiagnostic.h"
#include "simcore/engine/Rtti/CRTTIGameScript.h"
#include "simcore/engine/Rtti/LoadAnimField.h"
#include "simcore/engine/Rtti/RttiType.h"
#include "tests/simcore/engine/Rtti/ObjectIoFixtures.h"

namespace animfieldtest {

class Migrating : public qe::test::IoTestObject, public Anim::Editor::IAnimMigratable {
  QE_RTTI_DECLARE_CLASS(Migrating)

 public:
  Anim::Editor::EMigrationResult MigrateToVersion(const Anim::Editor::LoadingContext&,
                                                  const Anim::Editor::MigrationContext&,
                                                  kvl::string_const<char> name) override {
    m_Offered.push_back(kvl::string_base<char>(name).c_str());
    return m_Answer;
  }
  Anim::Editor::EMigrationResult m_Answer = Anim::Editor::MIGRATION_NOT_HANDLED;
  std::vector<std::string> m_Offered;
};

}  // namespace animfieldtest

QE_RTTI_IMPLEMENT_CLASS(CRTTIGameScript<animfieldtest::Migrating>, animfieldtest::Migrating,
                        qe::test::IoTestObject, 0x7E40, EMem::MEM_UNKNOWN)
void animfieldtest::Migrating::RegisterSTTI(CRTTI*) {}

namespace {

using animfieldtest::Migrating;
using namespace Anim::Editor;

struct Diagnostics final : IAnimLoaderDiagnostic {
  void Report(Anim::EMessageType::TYPE type, kvl::string_const<char> text) override {
    types.push_back(type);
    texts.push_back(kvl::string_base<char>(text).c_str());
  }
  void FormatToString(kvl::string_base<char>&) const override {}
  std::vector<Anim::EMessageType::TYPE> types;
  std::vector<std::string> texts;
};

struct Reserved final : IAnimDeserializer {
  CRTTIObject* Load(LoadingContext&) override { return nullptr; }
  bool IsReservedKey(kvl::string_const<char> name) override {
    return kvl::string_base<char>(name) == kvl::string_base<char>("$Id");
  }
};

struct Case {
  const char* name;
  std::uint32_t fileVersion;  // latest is 97
  EMigrationResult migration;
  const char* field;
  bool readSucceeds;
  rtti::ELoadAnimFieldResult want;
  const char* loadedField;  // the field the reader saw, "" when it was not called
  std::vector<std::string> reports;
};

const std::string kNotFound =
    "Field 'Bogus' not found in class 'animfieldtest::Migrating', data lost!";
const std::string kFailedBogus =
    "Failed to load field 'Bogus' in class 'animfieldtest::Migrating', data lost!";
const std::string kFailedCount =
    "Failed to load field 'Count' in class 'animfieldtest::Migrating', data lost!";

TEST(AnimFieldLoadTest, FieldStepTable) {
  const Case cases[] = {
      {"migration_takes_field",
       46,
       MIGRATION_DONE,
       "Count",
       true,
       rtti::LOAD_ANIM_FIELD_SKIPPED,
       "",
       {}},
      {"migration_fails",
       46,
       MIGRATION_FAILED,
       "Count",
       true,
       rtti::LOAD_ANIM_FIELD_FAILED,
       "",
       {kFailedCount}},
      {"migration_passes",
       46,
       MIGRATION_NOT_HANDLED,
       "Count",
       true,
       rtti::LOAD_ANIM_FIELD_LOADED,
       "Count",
       {}},
      {"current_version_not_offered",
       97,
       MIGRATION_FAILED,
       "Count",
       true,
       rtti::LOAD_ANIM_FIELD_LOADED,
       "Count",
       {}},
      {"former_name",
       97,
       MIGRATION_NOT_HANDLED,
       "OldCount",
       true,
       rtti::LOAD_ANIM_FIELD_LOADED,
       "Count",
       {}},
      {"reserved_key",
       97,
       MIGRATION_NOT_HANDLED,
       "$Id",
       true,
       rtti::LOAD_ANIM_FIELD_SKIPPED,
       "",
       {}},
      {"unknown_reported_twice",
       97,
       MIGRATION_NOT_HANDLED,
       "Bogus",
       true,
       rtti::LOAD_ANIM_FIELD_FAILED,
       "",
       {kNotFound, kFailedBogus}},
      {"reader_fails",
       97,
       MIGRATION_NOT_HANDLED,
       "Count",
       false,
       rtti::LOAD_ANIM_FIELD_FAILED,
       "Count",
       {kFailedCount}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Migrating object;
    object.m_Answer = c.migration;
    Diagnostics diagnostics;
    Reserved reserved;
    MigrationContext migration{"m_FileVer", 1, 97, c.fileVersion};
    LoadingContext context;
    context.deserializer = &reserved;
    context.diagnostics = &diagnostics;
    context.migration_context = &migration;
    std::string seen;
    const rtti::ELoadAnimFieldResult got = rtti::LoadAnimField(
        context, &object, Migrating::GetSTTI(), c.field, [&](CRTTIObject*, const CRTTIField* f) {
          seen = f->GetName();
          return c.readSucceeds;
        });
    EXPECT_EQ(got, c.want);
    EXPECT_EQ(seen, c.loadedField);
    EXPECT_EQ(diagnostics.texts, c.reports);
    for (Anim::EMessageType::TYPE t : diagnostics.types) EXPECT_EQ(t, Anim::EMessageType::Error);
    EXPECT_EQ(object.m_Offered.size(), c.fileVersion == 97 ? 0u : 1u);
  }
}

}  // namespace
