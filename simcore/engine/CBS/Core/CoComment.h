#pragma once
// CoComment: a note for the people editing a prefab; it has no behaviour at run time. Created in
// pool memory by its component system ("CoComment").
#include "platform/basekit/kvl/string.h"
#include "simcore/engine/CBS/Core/CComponent.h"
#include "simcore/engine/Rtti/Generated/GeneratedClass.h"

class CoComment : public cbs::CComponent {
  QE_GEN_DECLARE_GENERIC_COMPONENT(CoComment)

 public:
  // The edited comment text; empty by default.
  const kvl::string_base<char>& GetComment() const { return m_Comment; }
  void SetComment(const kvl::string_base<char>& comment) { m_Comment = comment; }

 private:
  kvl::string_base<char> m_Comment;
};
