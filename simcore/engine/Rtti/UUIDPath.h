#pragma once
// Text operations on entity paths. Elements are separated by '/'; a path starting with '.',
// '/' or a digit is relative (a run of N dots climbs N levels, "." is the level holding the
// start), anything else is global. Lists of paths are joined with ';'. Texts of pcid paths
// and walks from an entity belong to the persistent storage (serializable format); this
// namespace composes texts around them and picks where a relative path starts.
#include <optional>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "simcore/engine/CBS/Core/EntityPointer.h"

class CRTTIField;
class CRTTIObject;

namespace cbs {
class CPcidPath;
class PrefabElement;
}  // namespace cbs

namespace UUIDPath {

// True unless the text starts with '.', '/' or a digit; the empty text is global.
bool IsPathGlobal(const char* text);
// Appends `tail` with exactly one '/' between; nothing for an empty tail.
void AppendPath(kvl::string_base<char>& path, const char* tail);
// Folds "X/." and "X/.." steps in place ("a/b/../c" -> "c").
void CanonicalizePath(kvl::string_base<char>& path);
// The relative path that leads from the element `from` names to the one `to` names.
kvl::string_base<char> RelativePath(const char* from, const char* to);
// Everything before the last '/'; empty when there is none or it is the first character.
std::optional<kvl::string_view_base<char>> GetParentPath(kvl::string_view_base<char> path);
// Everything after the last '/'; empty when there is none or it is the last character.
std::optional<kvl::string_view_base<char>> GetPathLeaf(kvl::string_view_base<char> path);
// Splits at ';': a trailing ';' adds no empty item; the empty text gives none.
void GetUuidsFromPaths(const kvl::string_base<char>& text, kvl::vector<kvl::string_base<char>>& out);


// --- Entity side. Nothing is logged: a pointer that names no entity gives an empty path,
// a path that names nothing gives the null pointer, and both keep their places in lists.
using EntityPointerList = kvl::vector<cbs::CEntityPointer>;

// The pcid path a global text names; false (path empty) when it names nothing.
bool GetPathFromString(kvl::string_const<char> text, cbs::CPcidPath& path);
// The global text of the pointer's entity; empty when it names no entity or has no path.
kvl::string_base<char> GetGlobalPathFromPointer(cbs::CEntityPointer pointer);
// The pcid path of the pointer's entity; false when it names no entity or has no path.
bool GetGlobalPathFromPointer(cbs::CEntityPointer pointer, cbs::CPcidPath& path);
// Global texts joined by ';'; leading pointers that name nothing leave no trace.
kvl::string_base<char> GetGlobalPathsFromPointers(const EntityPointerList& pointers);
// The relative text from `entity` (may be null) to the pointer's entity; empty when none.
kvl::string_base<char> GetRelativePathFromPointer(const cbs::CEntity* entity, cbs::CEntityPointer pointer);
// The entity a global text names; null when it names nothing.
cbs::CEntityPointer GetPointerFromGlobalPath(const char* text);
// The entity a relative text leads to from `entity`; null when it names nothing.
cbs::CEntityPointer GetPointerFromRelativePath(const cbs::CEntity* entity, const char* text);

// The entity relative paths start from: a component's entity, an entity's parent; for an
// always-spawned entity the one at its path without its preserved part. Null for objects
// outside the entity system or when no such entity lives.
const cbs::CEntity* GetEntityFromCRTTIObject(const CRTTIObject* object);
// The prefab element a component was made from; null for other objects and for components
// made at run time.
cbs::PrefabElement* GetPrefabElementFromCRTTIObject(CRTTIObject* object);
const cbs::PrefabElement* GetPrefabElementFromCRTTIObject(const CRTTIObject* object);
// The path of the pointer as written by `object`; empty when it names no entity.
kvl::string_base<char> GetPathFromPointer(const CRTTIObject* object, cbs::CEntityPointer pointer);
// Each pointer's path followed by ';' (two empty pointers give ";;").
kvl::string_base<char> GetPathsFromPointers(const CRTTIObject* object, const EntityPointerList& pointers);
// The entity the path names from `object` (a CEmbeddedObjectPathResolveContext: from the
// level of its element's path); empty for an empty path or one naming nothing.
cbs::CEntityPointer GetPointerFromPath(const CRTTIObject* object, const char* text);
// One entry per ';'-separated path (a trailing ';' adds none); empty text empties `out`.
void GetPointersFromPaths(const CRTTIObject* object, const char* text, EntityPointerList& out);
// Relative pieces unchanged, global ones rewritten relative to `entity` (empty when they
// name nothing); separators kept.
kvl::string_base<char> ConvertPathsToLocal(const cbs::CEntity* entity, const char* text);
// The text the object's prefab element stores for the field; empty without one.
kvl::string_base<char> GetPrefabValue(const CRTTIField* field, const CRTTIObject* object);
// True only when the prefab element stores exactly `text` for the field.
bool CheckPrefabValue(const CRTTIField* field, const CRTTIObject* object, const char* text);

}  // namespace UUIDPath
