#include "simcore/engine/Rtti/Generated/CoMovieController.h"

#include "simcore/engine/Rtti/CRTTIFieldEntityPtr.h"
#include "simcore/engine/Rtti/CRTTIFieldEnum.h"
#include "simcore/engine/Rtti/CRTTIFieldTypedNative.h"

QE_GEN_IMPLEMENT_COMPONENT(CoMovieController, cbs::CComponent::GetSTTI(), "CoMovieController.gen", 4,
                           rtti::gen::kMemComponents, true)

namespace {

void MovieControllerPlaySignal(CRTTIObject* receiver, const void*) {
  static_cast<CoMovieController*>(receiver)->OnPlayMovie();
}

constexpr rtti::SPipeMessageHandler kMovieControllerPlayHandlers[] = {
    {rtti::gen::kSignalMessageId, &MovieControllerPlaySignal}};

// Entries are named "(int)EMovieHandling::<value>"; the entry list keeps the part after the
// last "::", so text in the long form is read through its short form as well.
class MovieHandlingField final : public CRTTIFieldEnumNative<CoMovieController::EMovieHandling, int> {
 public:
  using CRTTIFieldEnumNative::CRTTIFieldEnumNative;
  bool ConvertFromString(const char* text, int& out) const override {
    return CRTTIFieldEnumNative::ConvertFromString(text, out) ||
           CRTTIFieldEnumNative::ConvertFromString(ProcessString(text), out);
  }
};

}  // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
void CoMovieController::RegisterSTTI(CRTTI* rtti) {
  rtti::gen::AddPipeIn(rtti, "m_PipePlayMovie", 0, kMovieControllerPlayHandlers, 1);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<bool, CRTTIFieldTyped<bool>>(
                          QE_GEN_PROPERTY_OFFSET(CoMovieController, m_PlayOnlySelectedFragment, bool)),
                      "m_PlayOnlySelectedFragment", "f:EDIT;e:EDIT;d:Play the movie from given below seconds fragment;",
                      rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<float, CRTTIFieldTyped<float>>(
                          QE_GEN_PROPERTY_OFFSET(CoMovieController, m_MovieStartTime, float)),
                      "m_MovieStartTime", "f:EDIT;e:EDIT;d:Movie start second;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<float, CRTTIFieldTyped<float>>(
                          QE_GEN_PROPERTY_OFFSET(CoMovieController, m_MovieEndTime, float)),
                      "m_MovieEndTime", "f:EDIT;e:EDIT;d:Movie end second;", rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldEntityPtrNative(
                          QE_GEN_PROPERTY_OFFSET(CoMovieController, m_MovieEntity, cbs::CEntityPointer)),
                      "m_MovieEntity", "f:EDIT;e:EDIT|BROWSE_OBJECT;c:Context;d:Movie Entity Ptr;",
                      rtti::gen::kInitEdited);
  rtti::RegisterField(rtti,
                      new CRTTIFieldTypedNative<bool, CRTTIFieldTyped<bool>>(
                          QE_GEN_PROPERTY_OFFSET(CoMovieController, m_PlayOnlyOnce, bool)),
                      "m_PlayOnlyOnce", "f:EDIT;e:EDIT;d:Play the movie only once;", rtti::gen::kInitEdited);
  RegisterRTTIInternal(rtti);
}

void CoMovieController::RegisterRTTIInternal(CRTTI* rtti) {
  auto* field = new MovieHandlingField(QE_GEN_MEMBER_OFFSET(CoMovieController, m_MovieAlreadyPlayingHandling), nullptr,
                                       nullptr, "CoMovieController::EMovieHandling");
  if (!rtti::RegisterField(rtti, field, "m_MovieAlreadyPlayingHandling",
                           "e:EDIT;f:EDIT;d:Handling of movie playback once the movie is already playing;",
                           rtti::gen::kInitPlain))
    return;
  field->Add(0, "(int)EMovieHandling::Ignore", "Ignore");
  field->Add(1, "(int)EMovieHandling::Enqueue", "Enqueue");
  field->Add(2, "(int)EMovieHandling::PlayImmediately", "PlayImmediately");
  field->CreationDone();
}
#pragma GCC diagnostic pop
