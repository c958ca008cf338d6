#pragma once
// CoMovieController: starts a movie entity when signalled, optionally only a time fragment
// of it and only once. Playback itself belongs to the movie system.
#include <cstdint>

#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/CBS/Core/EntityPointer.h"
#include "simcore/engine/Rtti/ComponentProperty.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoMovieController : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoMovieController)

 public:
  // What a play request does while the movie already plays; saved data holds the number.
  enum class EMovieHandling : int { Ignore = 0, Enqueue = 1, PlayImmediately = 2 };

  // The play pipe's handler. No movie system runs yet, so the request is only counted.
  void OnPlayMovie() { ++m_PlayRequests; }
  unsigned GetPlayRequests() const { return m_PlayRequests; }

  cbs::prop::PropertyIn<bool> m_PlayOnlySelectedFragment{false};
  cbs::prop::PropertyIn<float> m_MovieStartTime{0.0f};
  cbs::prop::PropertyIn<float> m_MovieEndTime{-1.0f};
  cbs::prop::PropertyIn<cbs::CEntityPointer> m_MovieEntity;
  cbs::prop::PropertyIn<bool> m_PlayOnlyOnce{false};
  EMovieHandling m_MovieAlreadyPlayingHandling = EMovieHandling::PlayImmediately;
  std::int16_t m_PlayState = 0;
  std::uint64_t m_PlayingMovieId = 0;

 protected:
  // The playback-handling enumeration field, added after the generated table.
  static void RegisterRTTIInternal(CRTTI* rtti);

 private:
  unsigned m_PlayRequests = 0;
};
