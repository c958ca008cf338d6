#pragma once
// Reflected test classes and test-local field kinds shared by the object load/save and
// pointer resolver tests: int, float, vec3, string, enum and raw-pointer fields over
// members, plus writers of the binary and text forms the loaders read.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/basekit/kvl/string.h"
#include "platform/basekit/math/vec.h"
#include "simcore/engine/Rtti/CRTTIFieldWithPtr.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

namespace qe::test {

enum class IoMode : int { Off = 0, On = 1, Auto = 2 };

class IoTestBase : public CRTTIObject {
  QE_RTTI_DECLARE_CLASS(IoTestBase)

 public:
  int m_BaseValue = 11;
};

class IoTestObject : public IoTestBase {
  QE_RTTI_DECLARE_CLASS(IoTestObject)

 public:
  int m_Count = 1;
  float m_Scale = 0.5f;
  vec3 m_Position{0.f, 0.f, 0.f};
  kvl::string_base<char> m_Label;
  IoMode m_Mode = IoMode::Off;
  CRTTIObject* m_Target = nullptr;
  int m_Changed = 0;  // OnFieldChanged calls
  std::vector<std::string> m_UnknownText;    // names given to OnUnknownTextField
  std::vector<std::string> m_FailedBinary;   // names given to OnFailedToLoadField

  bool OnUnknownTextField(const char* name, ITextDeserializer& in) override;
  // Takes records named "Custom" by reading two bytes of them (less than they hold).
  bool OnFailedToLoadField(const char* name, fs::ifile& in, std::uint8_t storedType, int size) override;

 protected:
  bool OnFieldChanged(const CRTTIField* field, bool flag) override;
};

class IoTestList : public CRTTIObject {
  QE_RTTI_DECLARE_CLASS(IoTestList)

 public:
  CRTTIFieldRawPtrContainer::List m_Items;
  CRTTIObject* m_One = nullptr;
  IGSObject* m_Script = reinterpret_cast<IGSObject*>(this);  // "unchanged" marker
  CRTTIFieldPtrContainer::List m_Scripts;
};

// A script class (id above the engine range, no base) over the engine class IoTestList,
// with one script pointer field of its own, "Own".
class IoScriptedList : public IoTestList {
  QE_RTTI_DECLARE_CLASS(IoScriptedList)

 public:
  IGSObject* m_Own = nullptr;
};

// Records its id in IoDeleteOrder() when destroyed.
class IoDeleteProbe : public CRTTIObject {
  QE_RTTI_DECLARE_CLASS(IoDeleteProbe)

 public:
  ~IoDeleteProbe() override;
  long long m_Id = 0;
};
std::vector<long long>& IoDeleteOrder();

// Stored id of an object in a written document; 0 writes no object.
using IoIdOf = std::function<long long(const CRTTIObject*)>;

// The binary field list of `object` (every field of its class chain, most derived first),
// ended by 0xFF.
std::vector<std::uint8_t> IoWriteBinaryFields(const CRTTIObject& object, const IoIdOf& idOf);
// One binary field record with a raw payload.
void IoAppendRecord(std::vector<std::uint8_t>& out, std::uint8_t type, const std::string& name,
                    std::int32_t size, const std::vector<std::uint8_t>& payload);
// The YAML text form: one "name: value" line per field.
std::string IoWriteTextFields(const CRTTIObject& object, const IoIdOf& idOf);

}  // namespace qe::test
