#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/basekit/classio/ClassReader.h"
#include "platform/basekit/classio/ClassReaderResolve.h"
#include "platform/basekit/classio/IClassWriter.h"
#include "simcore/engine/Rtti/CRTTIFieldPI.h"
#include "simcore/engine/Rtti/CRTTIObject.h"
#include "simcore/engine/Rtti/ComponentProperty.h"
#include "simcore/engine/Rtti/PrefabInterfaceProperty.h"
#include "simcore/engine/Rtti/PrefabInterfaceVirtualField.h"

namespace {

// An interface object with one member of each prefab-interface kind.
struct IfObject : CRTTIObject {
  cbs::pi::SignalPipeIn onStart;
  cbs::pi::PropertyOut<int> value;
  cbs::pi::VirtualField<float> speed;
};

template <class M>
int IfOffset(M IfObject::*member) {
  const IfObject o;
  return static_cast<int>(reinterpret_cast<const char*>(&(o.*member)) -
                          reinterpret_cast<const char*>(static_cast<const CRTTIObject*>(&o)));
}

class IfTransmitter : public cbs::msg::MessageTransmitterPipe {};

TEST(InterfaceFieldTest, FieldsBindAndReadTheirMembers) {
  IfObject object;
  CRTTIFieldPIMessagePipe pipe(IfOffset(&IfObject::onStart), cbs::pi::MESSAGE_PIPE_IN);
  CRTTIFieldPIProperty property(IfOffset(&IfObject::value), RTTI_TYPE_INT);
  CRTTIFieldPIVirtualField virtualField(IfOffset(&IfObject::speed), RTTI_TYPE_FLOAT);
  EXPECT_EQ(pipe.GetType(), RTTI_TYPE_PI_MESSAGE_PIPE);
  EXPECT_EQ(property.GetType(), RTTI_TYPE_PI_PROPERTY);
  EXPECT_EQ(virtualField.GetType(), RTTI_TYPE_PI_VIRTUAL_FIELD);
  EXPECT_EQ(property.GetValueRttiType(), RTTI_TYPE_INT);

  cbs::msg::MessageTransmitterPipe* pipeOut = reinterpret_cast<cbs::msg::MessageTransmitterPipe*>(1);
  pipe.Get(&object, pipeOut);
  EXPECT_EQ(pipeOut, nullptr);  // unbound
  IfTransmitter transmitter;
  pipe.Set(&object, &transmitter);
  pipe.Get(&object, pipeOut);
  EXPECT_EQ(pipeOut, &transmitter);

  cbs::prop::PropertyOut<int> source(4);
  property.Set(&object, &source);
  cbs::prop::IProperty* propertyOut = nullptr;
  property.Get(&object, propertyOut);
  EXPECT_EQ(propertyOut, &source);
  EXPECT_EQ(object.value.GetPointer(), &source);

  virtualField.Set(&object, &property);  // any descriptor: the member does not check
  const CRTTIField* fieldOut = nullptr;
  virtualField.Get(&object, fieldOut);
  EXPECT_EQ(fieldOut, &property);
}

TEST(InterfaceFieldTest, NoValueForms) {
  IfObject object;
  CRTTIFieldPIMessagePipe pipe(IfOffset(&IfObject::onStart), cbs::pi::MESSAGE_PIPE_OUT);
  EXPECT_EQ(pipe.GetPipeType(), cbs::pi::MESSAGE_PIPE_OUT);
  EXPECT_STREQ(pipe.ToString(&object).c_str(), "");
  EXPECT_FALSE(pipe.CompareStringA(&object, ""));
  char buffer[4] = {};
  EXPECT_EQ(pipe.ToBuffer(&object, buffer, 4), 0);
  EXPECT_EQ(pipe.GetBufferDataSize(&object), 0);
  EXPECT_EQ(pipe.CreateVirtualField(), nullptr);
  cbs::msg::MessageTransmitterPipe* out = reinterpret_cast<cbs::msg::MessageTransmitterPipe*>(1);
  pipe.Get(nullptr, out);
  EXPECT_EQ(out, nullptr);
}

TEST(InterfaceFieldTest, EnumPropertyCarriesItsWidthAndSubtype) {
  struct Case {
    const char* name;
    std::unique_ptr<CRTTIFieldPIProperty> field;
    ERTTIType valueType;
  };
  std::vector<Case> cases;
  cases.push_back({"8", std::make_unique<CRTTIFieldPIPropertyEnumT<signed char>>(8, "EMode"), RTTI_TYPE_ENUM8});
  cases.push_back({"16", std::make_unique<CRTTIFieldPIPropertyEnumT<short>>(8, "EMode"), RTTI_TYPE_ENUM16});
  cases.push_back({"32", std::make_unique<CRTTIFieldPIPropertyEnumT<int>>(8, "EMode"), RTTI_TYPE_ENUM});
  cases.push_back({"64", std::make_unique<CRTTIFieldPIPropertyEnumT<long long>>(8, "EMode"), RTTI_TYPE_ENUM64});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.field->GetType(), RTTI_TYPE_PI_PROPERTY);
    EXPECT_EQ(c.field->GetValueRttiType(), c.valueType);
    EXPECT_EQ(c.field->GetMemberOffset(), 8);
  }
}

}  // namespace
