#pragma once
// The field step of the animation-editor document readers: one stored field of an editor
// object, offered first to the object's migration while an older document loads, then
// matched by name or former name and read by the reader's own form-specific routine.
// Instantiated once per reader form.
#include "simcore/engine/Animations/Editor/IAnimDeserializer.h"
#include "simcore/engine/Animations/Editor/IAnimMigratable.h"
#include "simcore/engine/Animations/Editor/LoadingContext.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

namespace rtti {

enum ELoadAnimFieldResult : int {
  LOAD_ANIM_FIELD_FAILED = 0,  // reported to the load's diagnostics
  LOAD_ANIM_FIELD_LOADED = 1,
  LOAD_ANIM_FIELD_SKIPPED = 2,  // handled by a migration, or a reserved key of the document
};

namespace detail {
// "Field '<name>' not found in class '<class>', data lost!" as an error; nothing without
// diagnostics.
void ReportAnimFieldNotFound(const Anim::Editor::LoadingContext& context, const char* name,
                             const CRTTI* cls);
// "Failed to load field '<name>' in class '<class>', data lost!" as an error.
void ReportAnimFieldFailed(const Anim::Editor::LoadingContext& context, const char* name,
                           const CRTTI* cls);
}  // namespace detail

// `read(object, field)` loads the value of the current stored field and answers whether it
// could. A field that no migration takes and no name matches is reported twice (not found,
// then failed), as the editor's logs have always shown.
template <class Reader>
ELoadAnimFieldResult LoadAnimField(Anim::Editor::LoadingContext& context, CRTTIObject* object,
                                   const CRTTI* cls, const char* name, Reader&& read) {
  const Anim::Editor::MigrationContext* migration = context.migration_context;
  if (migration != nullptr && migration->IsMigrating()) {
    if (auto* migratable = dynamic_cast<Anim::Editor::IAnimMigratable*>(object)) {
      const Anim::Editor::EMigrationResult r =
          migratable->MigrateToVersion(context, *migration, name);
      if (r == Anim::Editor::MIGRATION_DONE) return LOAD_ANIM_FIELD_SKIPPED;
      if (r != Anim::Editor::MIGRATION_NOT_HANDLED) {
        detail::ReportAnimFieldFailed(context, name, cls);
        return LOAD_ANIM_FIELD_FAILED;
      }
    }
  }
  const CRTTIField* field = cls != nullptr ? cls->FindField(name) : nullptr;
  if (field == nullptr && cls != nullptr) field = cls->FindRenamedField(name);
  if (field == nullptr) {
    if (context.deserializer != nullptr && context.deserializer->IsReservedKey(name))
      return LOAD_ANIM_FIELD_SKIPPED;
    detail::ReportAnimFieldNotFound(context, name, cls);
  } else if (read(object, field)) {
    return LOAD_ANIM_FIELD_LOADED;
  }
  detail::ReportAnimFieldFailed(context, name, cls);
  return LOAD_ANIM_FIELD_FAILED;
}

}  // namespace rtti
