#include "simcore/engine/Levels/ILevel.h"

cbs::CEntity* ILevel::ReplFindEntity(const SRttiNetPointer::Id&, std::uint8_t) const { return nullptr; }

IGSObject* ILevel::ReplFindGameObject(const SRttiNetPointer::Id&, std::uint8_t) const { return nullptr; }

CRTTIObject* ILevel::ReplFindObject(const SRttiNetPointer::Id&, std::uint8_t) const { return nullptr; }
