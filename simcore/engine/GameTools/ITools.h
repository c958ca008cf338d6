#pragma once
// ITools: the one object through which the game-script module reaches the engine. The module
// calls the operations by their position in the table, so the order of the virtual
// declarations below is a calling interface: never reorder, insert or remove an entry;
// reserved entries keep their positions. The facade holds no state of its own.
#include <cstdint>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/kvl/vector.h"
#include "platform/basekit/compat/Types.h"
#include "platform/basekit/math/aabb.h"
#include "platform/basekit/math/mtx.h"

class CRTTI;
class IGSObject;
class ILevel;
class TexAsyncLoadOp;
namespace res {
class TextureMgr;
}

class ITools {
 public:
  using String = kvl::string_base<char>;
  using WString = kvl::string_base<wchar16>;
  using ObjectList = kvl::vector<IGSObject*>;
  using WStringList = kvl::vector<WString>;

  ITools() = default;
  ITools(const ITools&) = delete;
  ITools& operator=(const ITools&) = delete;

  // 0: does nothing.
  virtual void Reserved0();
  // 1: the facade is freed only by the game's script teardown.
  virtual ~ITools();

  // --- Section: game extension object (2-3)
  // The game's extension object (its IGSObject); null when none was created, it was
  // destroyed, or there is no game.
  virtual void* GetGameExtensionObject();
  // Creates the game's extension object by class name once; nothing without a game or
  // factory, or for an unknown class (logged).
  virtual void CreateGameExtensionObject(const String& className);

  // --- Section: maths (4-6)
  // dot(n, q) - dot(n, p): signed distance of q from the plane through p; never fails.
  virtual float PlanePointDistance(const vec3& normal, const vec3& planePoint, const vec3& point);
  // v turned `angle` radians about `axis` (normalised when longer than 1e-6), also written
  // to `out`; never fails.
  virtual vec3 RotateVectorAroundAxis(vec3& out, const vec3& v, float angle, const vec3& axis);
  // Separating-axis test of a box (centre, half extents) against a triangle; true on overlap.
  virtual bool BoxTriangleOverlap(const aabb& box, const vec3& a, const vec3& b, const vec3& c);

  // --- Section: game objects (7-15); false or null when nothing matches
  virtual bool GetObjectsOfClassRef(ObjectList* out, ILevel* level, CRTTI* const& cls, bool exact);
  virtual bool GetObjects(ObjectList* out, ILevel* level, const CRTTI* cls, bool exact);
  virtual bool GetObjectsImplementing(ObjectList* out, ILevel* level, const CRTTI* cls);
  virtual bool GetObjectsByName(ObjectList* out, const String& name, const CRTTI* cls, bool exact, ILevel* level);
  virtual IGSObject* FindObject(const String& name, const CRTTI* cls, bool exact, ILevel* level);
  virtual IGSObject* FindObjectOfExactClass(const String& name, const CRTTI* cls);
  virtual IGSObject* FindObjectOfClassName(const String& name, const String& className);
  virtual IGSObject* FindActiveObject(const String& name, const CRTTI* cls, bool exact, ILevel* level);
  virtual IGSObject* FindActiveObjectById(int id, ILevel* level);

  // --- Section: time (16-26); defaults apply without a game timer
  // Milliseconds of the monotonic clock; never fails.
  virtual std::uint32_t GetSystemTimeMs();
  // Game time in seconds; 0 without a timer.
  virtual float GetGameTime();
  virtual void SetTimer(float seconds);
  // Game time in microseconds; 0 without a timer.
  virtual std::uint64_t GetGameTimeInResolution();
  // Last frame's time delta in seconds; 0 without a timer.
  virtual float GetTimeDelta();
  // Fills the local wall-clock date and time (day of week 0 = Sunday); returns the year.
  virtual int GetLocalDateTime(int* year, int* month, int* day, int* dayOfWeek, int* hour, int* minute, int* second,
                               int* milliseconds);
  virtual void SetMaxTimeDeltaInMiliseconds(std::uint32_t ms);
  virtual void SetSpeedUp(float factor);
  // The game-speed factor; 1.0 without a timer.
  virtual float GetSpeedUp();
  // The engine-wide dissolve period in seconds (0.2 at start); not clamped here.
  virtual void SetDissolveDuration(float seconds);
  virtual float GetDissolveDuration();

  // --- Section: level of detail (27-29)
  virtual void ForceMeshLods(int a, int b);
  // Returns the number of the game's level-list entries (0 without a game).
  virtual std::uint32_t ForceVisibilityByFactor(float factor);
  virtual void CallLobbyHookA(void* a, void* b, void* c);

  // --- Section: language and localisation (30-47)
  // The C run-time locale name; "" when there is none.
  virtual String GetCLocaleName();
  // The game's text language; "" without a game.
  virtual String GetLanguage();
  virtual String GetVoiceoverLanguage();
  virtual String GetLanguageOverride();
  // The localised text of a key into `out` (also returned); empty for an unknown key.
  virtual WString Localized_Get(WString& out, const String& key);
  virtual WString LocalizedWide_Get(WString& out, const WString& key);
  virtual bool Localized_Exists(const String& key);
  // A ".scr" name is read as a localisation script, any other as a ".sloc" script; false
  // when the file cannot be read or parsed.
  virtual bool LoadLocalization(const String& name, bool overwrite, int flags);
  virtual void Reserved38();
  // False for an empty key, or an existing key without `overwrite`.
  virtual bool Localized_Add(const String& key, const WString& value, bool overwrite, const char* source);
  virtual void DelLocalizedString(const String& key);
  // Only an existing key changes.
  virtual void ModifyLocalizedString(const String& key, const WString& value);
  // Loads / removes the texts of a localisation file; false when it cannot be read / added none.
  virtual bool Localized_Load(const String& name, bool flag);
  virtual bool Localized_Unload(const String& name);
  // Returns "".
  virtual String Reserved44();
  virtual void RemoveAllLocalizedStrings();
  // Empties `out` and splits `text` at the separator characters: by default a run of
  // separators divides two tokens (no empty tokens); `keepDelimiters` also keeps each run as
  // a token; `delimiterAsUnit` takes the whole separator text as one delimiter and keeps
  // empty tokens. Nothing for a null `out`.
  virtual void StringTokenizer(WStringList* out, const WString& text, const WString& separators, int keepDelimiters,
                               int delimiterAsUnit);
  // False without a game.
  virtual bool IsRAMSavingModeEnabled();

  // --- Section: resources, checksums and system information (48-77)
  // False without a material manager.
  virtual bool ImportMaterialsFromDevToolsMount(void* nameSet, void* a, void* b);
  // Returns null.
  virtual void* Reserved49();
  virtual void Reserved50();
  virtual void Reserved51();
  virtual void DumpMeshes(const String& path);
  virtual void DumpTextures(const String& path);
  // Null while no texture manager exists.
  virtual res::TextureMgr* GetTextureManager();
  virtual void AsyncReleaseOpAndTexture(TexAsyncLoadOp*& op);
  // Standard CRC-32 of the bytes; 0 for null data or a negative size.
  virtual std::uint32_t BufferCRC(const void* data, int size);
  // CRC-32 of a file; 0 when it cannot be read.
  virtual std::uint32_t FileCRC(const String& path, int a, int b);
  // CRC-64 (ECMA-182, reflected) of a file; 0 when it cannot be read.
  virtual std::uint64_t FileCRC64(const String& path, int a, int b);
  virtual std::uint32_t FileCRCByStream(const String& path, int a, int b);
  // "0" for every engine version above 0, else "00".
  virtual String GetEngineVersionString();
  // Shifts each of the first 255 bytes by a position-dependent offset; UnscrambleString
  // undoes it exactly. Bytes from position 255 on are copied unchanged.
  virtual String ScrambleString(const String& text);
  virtual String UnscrambleString(const String& text);
  // Returns true.
  virtual bool Reserved63();
  // The login / host name; "" when unknown.
  virtual String GetUserName();
  virtual String GetComputerName();
  virtual void WriteNoCollisionHullReport();
  // Planes every new base camera takes (0.1 and 500 at start).
  virtual void SetDefaultCameraClipPlanes(float nearPlane, float farPlane);
  virtual void GetDefaultCameraClipPlanes(float* nearPlane, float* farPlane);
  virtual void SetCameraFov(float degrees);
  // Degrees, kept by the game in radians; 0 without a game (the setter does nothing then).
  virtual float GetCameraFov();
  virtual bool GetWidescreenFrustum();
  virtual void SetWidescreenFrustum(bool enabled);
  virtual void OpenStoreOverlay(std::uint32_t appId);
  virtual String RegReadString(const String& keyPath, const String& valueName);
  // Cloud storage; false without a storage service.
  virtual bool CloudFileWrite(const String& fileName, const void* data, int size);
  virtual bool CloudFileExists(const String& fileName);
  virtual bool CloudFileDelete(const String& fileName);

  // --- Section: renderer variables (78-92); defaults without an owner or manager
  // The owner's varlist (IGSObject::GetVarlist) takes the Setvarlist* values; its variable
  // set (IGSObject::GetVarSet; null: the default set) answers the GetVar* reads ("" or zero
  // without an owner or a variable of that kind) and takes SetVarVec3 (nothing for a name no
  // vec3 variable has). HasRendererVar: a renderer variable of any kind has the name.
  virtual bool HasRendererVar(const String& name);
  virtual void SetVarlistInt(const String& name, int value, IGSObject* owner);
  virtual void SetVarlistFloat(const String& name, float value, IGSObject* owner);
  virtual void SetVarlistString(const String& name, const String& value, IGSObject* owner);
  virtual void SetVarlistVec3(const String& name, const vec3& value, IGSObject* owner);
  virtual void SetVarVec3(const String& name, const vec3& value, IGSObject* owner);
  virtual void SetVarlistVec4(const String& name, const vec4& value, IGSObject* owner);
  virtual int GetVarInt(const String& name, IGSObject* owner);
  virtual float GetVarFloat(const String& name, IGSObject* owner);
  virtual String GetVarString(const String& name, IGSObject* owner);
  virtual vec3 GetVarVec3(const String& name, IGSObject* owner);
  virtual vec4 GetVarVec4(const String& name, IGSObject* owner);
  virtual bool LoadScriptedVars(IGSObject* owner, const char* file);
  // Drops the script from every variable set; false when none had it or the name is null.
  virtual bool UnloadScriptedVars(const char* file);
  // The definitions varlist scripts are parsed against; never null.
  virtual const char* GetVariableScriptDefs();

  // --- Section: folders and files (93-95)
  // The host game's folder name; "" without a game or when it has none.
  virtual const char* GetGameFolderName();
  // The current directory followed by "/" (and the game folder and "/" with a game); never fails.
  virtual String GetGameFolderPath();
  // Copies a file unless the target exists; false on any failure.
  virtual bool CopyFileNoOverwrite(const String& existingPath, const String& newPath);
};

// The one facade; null outside the game-script period (before InitializeGameScript hands it
// over and after UninitializeGameScript frees it).
ITools* GetTools();
// Makes the facade when there is none and returns it; null when out of memory.
ITools* CreateTools();
// Frees the facade; nothing when there is none.
void DestroyTools();
