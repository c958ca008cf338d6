#include "simcore/engine/GameTools/ITools.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <new>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "platform/assetmgmtkit/MeshMgr.h"
#include "platform/basekit/hash/StringCRC.h"
#include "platform/basekit/logger/Logger.h"
#include "platform/basekit/text/DAREvidiZerer.h"
#include "rendercore/Renderer/CVarMgr.h"
#include "simcore/engine/Game/CFactoryBind.h"
#include "simcore/engine/Game/CGame.h"
#include "simcore/engine/Game/IGame.h"
#include "simcore/engine/GameScript/IGSObject.h"
#include "simcore/engine/GameTools/ScriptLocalization.h"
#include "simcore/engine/Levels/CLevel.h"
#include "simcore/engine/Levels/CTimeManager.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/RendererIntegration/CVarlist.h"
#include "simcore/engine/Rtti/CRTTIManager.h"
#include "simcore/engine/ctrlobj/CModelObject.h"

namespace {

ITools* g_ToolsInstance = nullptr;
float g_DissolveDuration = 0.2f;
float g_DefaultCameraNear = 0.1f;
float g_DefaultCameraFar = 500.f;

constexpr int kToolsEngineVersion = 18;
constexpr std::uint32_t kToolsScrambledPrefix = 255;

// Offset of byte i in the scramble pair: any fixed per-position value works, it only has to
// be the same on both sides.
unsigned char ToolsScrambleOffset(std::uint32_t i) { return static_cast<unsigned char>(i * 7u + 13u); }

ITools::String ToolsScramble(const ITools::String& text, bool forward) {
  ITools::String out(text);
  const std::uint32_t n = text.size();
  const std::uint32_t m = n < 256 ? n : kToolsScrambledPrefix;
  if (m == 0) return out;
  char* bytes = out.c_str_write();
  for (std::uint32_t i = 0; i < m; ++i) {
    const unsigned char b = static_cast<unsigned char>(bytes[i]);
    const unsigned char off = ToolsScrambleOffset(i);
    bytes[i] = static_cast<char>(static_cast<unsigned char>(forward ? b + off : b - off));
  }
  return out;
}

// Whole-file CRC-32 through the C run time; 0 when the file cannot be opened or read.
std::uint32_t ToolsFileCrc(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return 0;
  std::uint32_t crc = 0xFFFFFFFFu;
  unsigned char buffer[4096];
  bool ok = true;
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof(buffer), file);
    if (got > 0) BufferCRC(buffer, got, crc, false);
    if (got < sizeof(buffer)) {
      ok = std::feof(file) != 0;
      break;
    }
  }
  std::fclose(file);
  return ok ? ~crc : 0;
}

// Whole-file CRC-64 (the reflected ECMA-182 polynomial, all-ones start and final xor: the
// common "CRC-64/XZ"); 0 when the file cannot be opened or read.
std::uint64_t ToolsFileCrc64(const char* path) {
  static const auto kTable = [] {
    std::array<std::uint64_t, 256> table{};
    for (std::uint64_t i = 0; i < 256; ++i) {
      std::uint64_t v = i;
      for (int bit = 0; bit < 8; ++bit) v = (v & 1u) ? (v >> 1) ^ 0xC96C5795D7870F42ull : v >> 1;
      table[i] = v;
    }
    return table;
  }();
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return 0;
  std::uint64_t crc = ~std::uint64_t{0};
  unsigned char buffer[4096];
  bool ok = true;
  for (;;) {
    const std::size_t got = std::fread(buffer, 1, sizeof(buffer), file);
    for (std::size_t i = 0; i < got; ++i) crc = kTable[(crc ^ buffer[i]) & 0xFFu] ^ (crc >> 8);
    if (got < sizeof(buffer)) {
      ok = std::feof(file) != 0;
      break;
    }
  }
  std::fclose(file);
  return ok ? ~crc : 0;
}

// --- Section: box / triangle separating axes

float ToolsDot(const vec3& a, const vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
vec3 ToolsCross(const vec3& a, const vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// True when the projections of the triangle (relative to the box centre) and the box onto
// `axis` are disjoint.
bool ToolsSeparated(const vec3& axis, const vec3& v0, const vec3& v1, const vec3& v2, const vec3& half) {
  const float p0 = ToolsDot(axis, v0), p1 = ToolsDot(axis, v1), p2 = ToolsDot(axis, v2);
  const float lo = std::fmin(p0, std::fmin(p1, p2));
  const float hi = std::fmax(p0, std::fmax(p1, p2));
  const float r = half.x * std::fabs(axis.x) + half.y * std::fabs(axis.y) + half.z * std::fabs(axis.z);
  return lo > r || hi < -r;
}

}  // namespace

ITools* GetTools() { return g_ToolsInstance; }

ITools* CreateTools() {
  if (g_ToolsInstance == nullptr) g_ToolsInstance = new (std::nothrow) ITools();
  return g_ToolsInstance;
}

void DestroyTools() {
  delete g_ToolsInstance;
  g_ToolsInstance = nullptr;
}

ITools::~ITools() = default;
void ITools::Reserved0() {}

// --- Section: game extension object

void* ITools::GetGameExtensionObject() { return g_pGame != nullptr ? g_pGame->GetExtensionObject() : nullptr; }
void ITools::CreateGameExtensionObject(const String& className) {
  if (g_pGame != nullptr) g_pGame->CreateExtensionObject(className.c_str());
}

// --- Section: maths

float ITools::PlanePointDistance(const vec3& normal, const vec3& planePoint, const vec3& point) {
  return ToolsDot(normal, point) - ToolsDot(normal, planePoint);
}

vec3 ITools::RotateVectorAroundAxis(vec3& out, const vec3& v, float angle, const vec3& axis) {
  vec3 a = axis;
  const float len = std::sqrt(ToolsDot(a, a));
  if (len > 1e-6f) a = a * (1.f / len);
  constexpr float kDegreesPerRadian = 57.29577951f;
  out = mtx34::rotation(angle * kDegreesPerRadian, a).transform_vector(v);
  return out;
}

bool ITools::BoxTriangleOverlap(const aabb& box, const vec3& a, const vec3& b, const vec3& c) {
  const vec3 v0 = a - box.origin, v1 = b - box.origin, v2 = c - box.origin;
  const vec3& half = box.span;
  const vec3 edges[3] = {v1 - v0, v2 - v1, v0 - v2};
  const vec3 boxAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (const vec3& e : edges)
    for (const vec3& u : boxAxes)
      if (ToolsSeparated(ToolsCross(u, e), v0, v1, v2, half)) return false;
  for (const vec3& u : boxAxes)
    if (ToolsSeparated(u, v0, v1, v2, half)) return false;
  return !ToolsSeparated(ToolsCross(edges[0], edges[1]), v0, v1, v2, half);
}

// --- Section: game objects
// Every search walks the factory's live objects from its first one along GetNext, so the
// module sees them in factory order.

namespace {

enum class ToolsClassTest { Any, Exact, Derived, DerivedOrInterface };

struct ToolsObjectFilter {
  const char* name = nullptr;  // null: any name
  ILevel* level = nullptr;     // null: any level
  const CRTTI* cls = nullptr;
  ToolsClassTest classTest = ToolsClassTest::Any;
  bool activeOnly = false;
  bool byId = false;
  int id = 0;
};

bool ToolsPasses(const IGSObject& object, const ToolsObjectFilter& f) {
  if (f.byId && object.GetID() != f.id) return false;
  if (f.name != nullptr && std::strcmp(object.GetNameCStr(), f.name) != 0) return false;
  if (f.level != nullptr && static_cast<ILevel*>(object.GetEngineLevel()) != f.level) return false;
  if (f.cls != nullptr) {
    const CRTTI* own = object.GetRTTI();
    switch (f.classTest) {
      case ToolsClassTest::Any:
        break;
      case ToolsClassTest::Exact:
        if (own != f.cls) return false;
        break;
      case ToolsClassTest::Derived:
        if (own == nullptr || !own->FromClass(f.cls)) return false;
        break;
      case ToolsClassTest::DerivedOrInterface:
        if (own == nullptr || !own->FromClassOrInterface(f.cls)) return false;
        break;
    }
  }
  // The active filter skips objects a remote peer owns; objects carry no replication record
  // yet, so every object counts as locally owned.
  return true;
}

IGSObject* ToolsFirstObject() { return g_pIFactory != nullptr ? g_pIFactory->GetFirstObject() : nullptr; }

IGSObject* ToolsFind(const ToolsObjectFilter& f) {
  for (IGSObject* o = ToolsFirstObject(); o != nullptr; o = o->GetNext())
    if (ToolsPasses(*o, f)) return o;
  return nullptr;
}

void ToolsCollect(ITools::ObjectList& out, const ToolsObjectFilter& f) {
  for (IGSObject* o = ToolsFirstObject(); o != nullptr; o = o->GetNext())
    if (ToolsPasses(*o, f)) out.push_back(o);
}

// The collecting searches start from an empty list with room for 256 entries.
void ToolsPrepare(ITools::ObjectList& out) {
  out.clear();
  out.reserve(256);
}

ToolsClassTest ToolsClassTestOf(const CRTTI* cls, bool exact) {
  if (cls == nullptr) return ToolsClassTest::Any;
  return exact ? ToolsClassTest::Exact : ToolsClassTest::Derived;
}

}  // namespace

bool ITools::GetObjectsOfClassRef(ObjectList* out, ILevel* level, CRTTI* const& cls, bool exact) {
  return GetObjects(out, level, cls, exact);
}

bool ITools::GetObjects(ObjectList* out, ILevel* level, const CRTTI* cls, bool exact) {
  if (out == nullptr) return false;
  ToolsPrepare(*out);
  ToolsObjectFilter f;
  f.level = level;
  f.cls = cls;
  f.classTest = ToolsClassTestOf(cls, exact);
  ToolsCollect(*out, f);
  return true;
}

bool ITools::GetObjectsImplementing(ObjectList* out, ILevel* level, const CRTTI* cls) {
  if (out == nullptr) return false;
  ToolsPrepare(*out);
  ToolsObjectFilter f;
  f.level = level;
  f.cls = cls;
  f.classTest = cls != nullptr ? ToolsClassTest::DerivedOrInterface : ToolsClassTest::Any;
  ToolsCollect(*out, f);
  return true;
}

bool ITools::GetObjectsByName(ObjectList* out, const String& name, const CRTTI* cls, bool exact, ILevel* level) {
  // Appends to what the list holds; the answer is always false.
  if (out == nullptr) return false;
  ToolsObjectFilter f;
  f.name = name.c_str();
  f.level = level;
  f.cls = cls;
  f.classTest = ToolsClassTestOf(cls, exact);
  ToolsCollect(*out, f);
  return false;
}

IGSObject* ITools::FindObject(const String& name, const CRTTI* cls, bool exact, ILevel* level) {
  ToolsObjectFilter f;
  f.name = name.c_str();
  f.level = level;
  f.cls = cls;
  f.classTest = ToolsClassTestOf(cls, exact);
  return ToolsFind(f);
}

IGSObject* ITools::FindObjectOfExactClass(const String& name, const CRTTI* cls) {
  if (cls == nullptr) return nullptr;
  ToolsObjectFilter f;
  f.name = name.c_str();
  f.cls = cls;
  f.classTest = ToolsClassTest::Exact;
  return ToolsFind(f);
}

IGSObject* ITools::FindObjectOfClassName(const String& name, const String& className) {
  CRTTIManager* manager = GetRTTIManager();
  const CRTTI* cls = manager != nullptr ? manager->FindClass(className.c_str()) : nullptr;
  return FindObjectOfExactClass(name, cls);
}

IGSObject* ITools::FindActiveObject(const String& name, const CRTTI* cls, bool exact, ILevel* level) {
  ToolsObjectFilter f;
  f.name = name.c_str();
  f.level = level;
  f.cls = cls;
  f.classTest = ToolsClassTestOf(cls, exact);
  f.activeOnly = true;
  return ToolsFind(f);
}

IGSObject* ITools::FindActiveObjectById(int id, ILevel* level) {
  ToolsObjectFilter f;
  f.level = level;
  f.byId = true;
  f.id = id;
  f.activeOnly = true;
  return ToolsFind(f);
}

// --- Section: time

std::uint32_t ITools::GetSystemTimeMs() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}
float ITools::GetGameTime() { return g_game_timer != nullptr ? g_game_timer->GetGameTime() : 0.f; }
void ITools::SetTimer(float seconds) {
  if (g_game_timer != nullptr) g_game_timer->SetTimer(seconds);
}
std::uint64_t ITools::GetGameTimeInResolution() {
  return g_game_timer != nullptr ? g_game_timer->GetGameTimeInResolution() : 0u;
}
float ITools::GetTimeDelta() {
  return g_game_timer != nullptr ? static_cast<float>(g_game_timer->GetTimeDelta()) : 0.f;
}

int ITools::GetLocalDateTime(int* year, int* month, int* day, int* dayOfWeek, int* hour, int* minute, int* second,
                             int* milliseconds) {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  const int y = local.tm_year + 1900;
  if (year) *year = y;
  if (month) *month = local.tm_mon + 1;
  if (day) *day = local.tm_mday;
  if (dayOfWeek) *dayOfWeek = local.tm_wday;
  if (hour) *hour = local.tm_hour;
  if (minute) *minute = local.tm_min;
  if (second) *second = local.tm_sec;
  if (milliseconds) *milliseconds = static_cast<int>(ms);
  return y;
}

void ITools::SetMaxTimeDeltaInMiliseconds(std::uint32_t ms) {
  if (g_game_timer != nullptr) g_game_timer->SetMaxTimeDeltaInMiliseconds(ms);
}
void ITools::SetSpeedUp(float factor) {
  if (g_game_timer != nullptr) g_game_timer->SetSpeedUp(factor);
}
float ITools::GetSpeedUp() { return g_game_timer != nullptr ? g_game_timer->GetSpeedUp() : 1.f; }
void ITools::SetDissolveDuration(float seconds) { g_DissolveDuration = seconds; }
float ITools::GetDissolveDuration() { return g_DissolveDuration; }

// --- Section: level of detail

void ITools::ForceMeshLods(int a, int b) { CMeshMgr::Instance().ForceLods(a, b); }
std::uint32_t ITools::ForceVisibilityByFactor(float factor) {
  CMeshMgr::Instance().ForceVisibilityByFactor(factor);
  // Levels keep no visibility range yet; the answer is the length of the game's level list.
  return g_pGame != nullptr ? static_cast<std::uint32_t>(g_pGame->GetLevels().size()) : 0u;
}
void ITools::CallLobbyHookA(void*, void*, void*) {}

// --- Section: language and localisation

ITools::String ITools::GetCLocaleName() {
  const char* name = std::setlocale(LC_ALL, nullptr);
  return String(name ? name : "");
}
ITools::String ITools::GetLanguage() {
  if (g_pGame == nullptr) return String("");
  // The game's locale when set, else the configured fallback (cached by the game).
  const char* locale = CGame::GetDefaultLocaleID();
  return String(locale != nullptr ? locale : "");
}
ITools::String ITools::GetVoiceoverLanguage() {
  const char* speech = g_pGame != nullptr ? g_pGame->GetSpeechID() : nullptr;
  if (speech != nullptr && speech[0] != '\0') return String(speech);
  return GetLanguage();
}
ITools::String ITools::GetLanguageOverride() {
  return String(g_pGame != nullptr ? g_pGame->GetStoredFallbackLocaleID() : "");
}
ITools::WString ITools::Localized_Get(WString& out, const String& key) {
  out = WString();
  ::Localized_Get(key.c_str(), out);
  return out;
}
ITools::WString ITools::LocalizedWide_Get(WString& out, const WString& key) {
  out = WString();
  ::Localized_Get(key.c_str(), out);
  return out;
}
bool ITools::Localized_Exists(const String& key) { return ::Localized_Exists(key.c_str()); }
bool ITools::LoadLocalization(const String& name, bool overwrite, int flags) {
  if (std::strstr(name.c_str(), ".scr") != nullptr) return Localized_FromFile(name.c_str(), overwrite);
  // The compiled form of a ".sloc" file is not read by this build; its script form is.
  int mode = 0;
  static_cast<void>(flags);
  return LoadScriptLocalizationFile(name.c_str(), GetLanguage(), overwrite, &DAREvidiZerer::GetInstance(), &mode,
                                    false);
}
void ITools::Reserved38() {}
bool ITools::Localized_Add(const String& key, const WString& value, bool overwrite, const char* source) {
  return ::Localized_Add(key.c_str(), value, overwrite, source);
}
void ITools::DelLocalizedString(const String& key) { DAREvidiZerer::GetInstance().DelString(key.c_str()); }
void ITools::ModifyLocalizedString(const String& key, const WString& value) {
  if (::Localized_Exists(key.c_str())) DAREvidiZerer::GetInstance().ModifyString(key.c_str(), value);
}
bool ITools::Localized_Load(const String& name, bool overwrite) { return ::Localized_Load(name.c_str(), overwrite); }
bool ITools::Localized_Unload(const String& name) { return ::Localized_Unload(name.c_str()); }
ITools::String ITools::Reserved44() { return String(""); }
void ITools::RemoveAllLocalizedStrings() { DAREvidiZerer::GetInstance().RemoveAll(); }
namespace {

struct ToolsSpan {
  std::uint32_t start;
  std::uint32_t length;
};

// The tokenizer's spans over `text` (see ITools::StringTokenizer for the two modes).
std::vector<ToolsSpan> ToolsTokenSpans(const wchar16* text, std::uint32_t n, const wchar16* delims, std::uint32_t d,
                                       bool keepDelimiters, bool delimiterAsUnit) {
  std::vector<ToolsSpan> spans;
  const auto isDelim = [&](std::uint32_t i) {
    for (std::uint32_t k = 0; k < d; ++k)
      if (text[i] == delims[k]) return true;
    return false;
  };
  const auto nextDelim = [&](std::uint32_t from) {
    while (from < n && !isDelim(from)) ++from;
    return from;
  };
  const auto nextPlain = [&](std::uint32_t from) {
    while (from < n && isDelim(from)) ++from;
    return from;
  };
  if (delimiterAsUnit) {
    std::uint32_t cursor = 0;
    for (;;) {
      const std::uint32_t at = nextDelim(cursor);
      if (at >= n) {
        if (!(keepDelimiters && cursor == n)) spans.push_back({cursor, n - cursor});
        return spans;
      }
      spans.push_back({cursor, at - cursor + (keepDelimiters ? d : 0)});
      cursor = at + d;
    }
  }
  std::uint32_t start = nextPlain(0);
  if (start >= n) return spans;
  if (keepDelimiters && start != 0) spans.push_back({0, start});
  for (;;) {
    const std::uint32_t at = nextDelim(start);
    if (at >= n) {
      if (start < n) spans.push_back({start, n - start});
      return spans;
    }
    spans.push_back({start, at - start});
    const std::uint32_t plain = nextPlain(at);
    if (keepDelimiters) spans.push_back({at, plain - at});
    if (plain >= n) return spans;
    start = plain;
  }
}

}  // namespace

void ITools::StringTokenizer(WStringList* out, const WString& text, const WString& separators, int keepDelimiters,
                             int delimiterAsUnit) {
  if (out == nullptr) return;
  out->clear();
  const std::uint32_t n = text.size();
  if (n == 0) return;
  const std::vector<ToolsSpan> spans = ToolsTokenSpans(text.c_str(), n, separators.c_str(), separators.size(),
                                                       keepDelimiters != 0, delimiterAsUnit != 0);
  for (const ToolsSpan& span : spans) {
    const std::uint32_t start = span.start < n ? span.start : n;
    const std::uint32_t length = span.length < n - start ? span.length : n - start;
    out->push_back(WString(text.c_str() + start, length));
  }
}
bool ITools::IsRAMSavingModeEnabled() { return g_pIGame != nullptr && g_pIGame->IsRAMSavingModeEnabled(); }

// --- Section: resources, checksums and system information

bool ITools::ImportMaterialsFromDevToolsMount(void*, void*, void*) { return false; }
void* ITools::Reserved49() { return nullptr; }
void ITools::Reserved50() {}
void ITools::Reserved51() {}
void ITools::DumpMeshes(const String& path) {
  if (!CMeshMgr::Instance().DumpMeshes(path.c_str()))
    SC_LOG_ERROR("ITools: mesh dump '{}' could not be written", path.c_str());
}
void ITools::DumpTextures(const String&) {}
res::TextureMgr* ITools::GetTextureManager() { return nullptr; }
void ITools::AsyncReleaseOpAndTexture(TexAsyncLoadOp*&) {}

std::uint32_t ITools::BufferCRC(const void* data, int size) {
  if (size < 0 || (data == nullptr && size != 0)) return 0;
  std::uint32_t crc = 0;
  return ::BufferCRC(data, static_cast<std::size_t>(size), crc, true);
}
std::uint32_t ITools::FileCRC(const String& path, int, int) { return ToolsFileCrc(path.c_str()); }
std::uint64_t ITools::FileCRC64(const String& path, int, int) { return ToolsFileCrc64(path.c_str()); }
std::uint32_t ITools::FileCRCByStream(const String& path, int, int) { return ToolsFileCrc(path.c_str()); }

ITools::String ITools::GetEngineVersionString() { return String(kToolsEngineVersion > 0 ? "0" : "00"); }
ITools::String ITools::ScrambleString(const String& text) { return ToolsScramble(text, true); }
ITools::String ITools::UnscrambleString(const String& text) { return ToolsScramble(text, false); }
bool ITools::Reserved63() { return true; }

ITools::String ITools::GetUserName() {
  char buffer[256] = {};
  if (getlogin_r(buffer, sizeof(buffer) - 1) == 0) return String(buffer);
  const char* env = std::getenv("USER");
  return String(env ? env : "");
}
ITools::String ITools::GetComputerName() {
  char buffer[256] = {};
  if (gethostname(buffer, sizeof(buffer) - 1) != 0) return String("");
  return String(buffer);
}
void ITools::WriteNoCollisionHullReport() {
  // Which meshes lack a collision hull is not known to the mesh data here: the walk asks
  // every plain model for its mesh file, and the report lists none of them.
  std::set<std::string> names;
  CRTTIManager* manager = GetRTTIManager();
  const char* const kSkipped[] = {"ActorSinglePhysics", "NewAI", "PlayerBeing"};
  for (IGSObject* o = ToolsFirstObject(); o != nullptr; o = o->GetNext()) {
    auto* model = dynamic_cast<CModelObject*>(o->ToCGSObject());
    if (model == nullptr) continue;
    const CRTTI* own = o->GetRTTI();
    bool skip = false;
    for (const char* name : kSkipped) {
      const CRTTI* cls = manager != nullptr ? manager->FindClass(name) : nullptr;
      if (own != nullptr && cls != nullptr && own->FromClass(cls)) skip = true;
    }
    if (!skip) static_cast<void>(model->GetMeshFile());
  }
  std::FILE* out = std::fopen("NoCollisionHull.txt", "wb");
  if (out == nullptr) {
    SC_LOG_ERROR("ITools: NoCollisionHull.txt could not be created");
    return;
  }
  for (const std::string& name : names) std::fprintf(out, "No collision hull for %s\r\n", name.c_str());
  std::fclose(out);
}

void ITools::SetDefaultCameraClipPlanes(float nearPlane, float farPlane) {
  g_DefaultCameraNear = nearPlane;
  g_DefaultCameraFar = farPlane;
}
void ITools::GetDefaultCameraClipPlanes(float* nearPlane, float* farPlane) {
  if (nearPlane) *nearPlane = g_DefaultCameraNear;
  if (farPlane) *farPlane = g_DefaultCameraFar;
}
void ITools::SetCameraFov(float degrees) {
  if (g_pGame != nullptr) g_pGame->SetFov(degrees * 0.017453292f);
}
float ITools::GetCameraFov() { return g_pGame != nullptr ? g_pGame->GetFov() * 57.295776f : 0.f; }
bool ITools::GetWidescreenFrustum() { return g_pGame != nullptr && g_pGame->GetWidescreenFrustum(); }
void ITools::SetWidescreenFrustum(bool enabled) {
  if (g_pGame != nullptr) g_pGame->SetWidescreenFrustum(enabled);
}
void ITools::OpenStoreOverlay(std::uint32_t) {}
ITools::String ITools::RegReadString(const String&, const String&) { return String(""); }
bool ITools::CloudFileWrite(const String&, const void*, int) { return false; }
bool ITools::CloudFileExists(const String&) { return false; }
bool ITools::CloudFileDelete(const String&) { return false; }

// --- Section: renderer variables

bool ITools::HasRendererVar(const String& name) { return CVarMgr::FindVar(name.c_str()) != nullptr; }
namespace {

CVarlist* ToolsVarlistOf(IGSObject* owner) { return owner != nullptr ? owner->GetVarlist() : nullptr; }

}  // namespace

void ITools::SetVarlistInt(const String& name, int value, IGSObject* owner) {
  if (CVarlist* list = ToolsVarlistOf(owner)) list->Set(name.c_str(), value);
}
void ITools::SetVarlistFloat(const String& name, float value, IGSObject* owner) {
  if (CVarlist* list = ToolsVarlistOf(owner)) list->Set(name.c_str(), value);
}
void ITools::SetVarlistString(const String& name, const String& value, IGSObject* owner) {
  if (CVarlist* list = ToolsVarlistOf(owner)) list->Set(name.c_str(), value.c_str());
}
void ITools::SetVarlistVec3(const String& name, const vec3& value, IGSObject* owner) {
  if (CVarlist* list = ToolsVarlistOf(owner)) list->Set(name.c_str(), value);
}
// Only a declared vec3 variable takes the value: the script cannot make renderer variables.
void ITools::SetVarVec3(const String& name, const vec3& value, IGSObject* owner) {
  if (owner != nullptr) CVarMgr::SetVec3Var(name.c_str(), value, owner->GetVarSet());
}
void ITools::SetVarlistVec4(const String& name, const vec4& value, IGSObject* owner) {
  if (CVarlist* list = ToolsVarlistOf(owner)) list->Set(name.c_str(), value);
}
int ITools::GetVarInt(const String& name, IGSObject* owner) {
  int v = 0;
  if (owner == nullptr || !r_GetVarInt(v, name.c_str(), owner->GetVarSet(), nullptr)) return 0;
  return v;
}
float ITools::GetVarFloat(const String& name, IGSObject* owner) {
  float v = 0.f;
  if (owner == nullptr || !r_GetVarFloat(v, name.c_str(), 0.f, owner->GetVarSet(), nullptr)) return 0.f;
  return v;
}
ITools::String ITools::GetVarString(const String& name, IGSObject* owner) {
  String v;
  if (owner == nullptr || !r_GetVarString(v, name.c_str(), owner->GetVarSet(), nullptr)) return String("");
  return v;
}
vec3 ITools::GetVarVec3(const String& name, IGSObject* owner) {
  vec3 v{0.f, 0.f, 0.f};
  if (owner == nullptr || !r_GetVarVec3(&v, name.c_str(), owner->GetVarSet(), nullptr)) return vec3{0.f, 0.f, 0.f};
  return v;
}
vec4 ITools::GetVarVec4(const String& name, IGSObject* owner) {
  vec4 v{0.f, 0.f, 0.f, 0.f};
  if (owner == nullptr || !r_GetVarVec4(&v, name.c_str(), owner->GetVarSet(), nullptr)) return vec4{0.f, 0.f, 0.f, 0.f};
  return v;
}
bool ITools::LoadScriptedVars(IGSObject* owner, const char* file) {
  if (owner == nullptr || file == nullptr) return false;
  return CVarMgr::LoadScripted(file, owner->GetVarSet());
}
bool ITools::UnloadScriptedVars(const char* file) {
  return file != nullptr && CVarMgr::UnloadScripted(file);
}
const char* ITools::GetVariableScriptDefs() { return ::GetVariableScriptDefs(); }

// --- Section: folders and files

const char* ITools::GetGameFolderName() {
  const char* folder = g_pIGame != nullptr ? g_pIGame->GetGameFolder() : nullptr;
  return folder != nullptr ? folder : "";
}

ITools::String ITools::GetGameFolderPath() {
  std::error_code ec;
  std::string cwd = std::filesystem::current_path(ec).string();
  cwd += "/";
  if (g_pGame != nullptr) {
    cwd += GetGameFolderName();
    cwd += "/";
  }
  return String(cwd.c_str());
}

bool ITools::CopyFileNoOverwrite(const String& existingPath, const String& newPath) {
  std::error_code ec;
  return std::filesystem::copy_file(existingPath.c_str(), newPath.c_str(), std::filesystem::copy_options::none, ec) &&
         !ec;
}
