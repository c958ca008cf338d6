#include "simcore/engine/Rtti/LoadAnimField.h"

#include <fmt/format.h>

#include <string>

#include "simcore/engine/Animations/Editor/IAnimLoaderDiagnostic.h"

namespace {

void ReportAnimFieldError(const Anim::Editor::LoadingContext& context, const std::string& text) {
  if (context.diagnostics != nullptr)
    context.diagnostics->Report(Anim::EMessageType::Error, text.c_str());
}

const char* AnimFieldClassName(const CRTTI* cls) {
  return cls != nullptr ? cls->GetClassNameA() : "";
}

}  // namespace

namespace rtti::detail {

void ReportAnimFieldNotFound(const Anim::Editor::LoadingContext& context, const char* name,
                             const CRTTI* cls) {
  ReportAnimFieldError(context, fmt::format("Field '{}' not found in class '{}', data lost!",
                                            name ? name : "", AnimFieldClassName(cls)));
}

void ReportAnimFieldFailed(const Anim::Editor::LoadingContext& context, const char* name,
                           const CRTTI* cls) {
  ReportAnimFieldError(context, fmt::format("Failed to load field '{}' in class '{}', data lost!",
                                            name ? name : "", AnimFieldClassName(cls)));
}

}  // namespace rtti::detail
