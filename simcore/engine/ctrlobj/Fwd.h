#pragma once
// Forward declarations of the game-object classes of this folder.
class CControlObject;
class CHierarchyElement;
class CHierarchyElementPool;
class CHierarchyElementSynchronizer;
class CModelObject;
class IControlObject;
class IModelObject;
class hashtab;
struct COFlags;
struct EdDataFlags;
