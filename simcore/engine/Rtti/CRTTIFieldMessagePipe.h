#pragma once
// Message-pipe fields (type codes RTTI_TYPE_MESSAGE_PIPE_IN and RTTI_TYPE_MESSAGE_PIPE_OUT):
// they name a class's pipes and hand out the pipe object of a given object. A class keeps
// them apart from its value fields. A pipe is never saved, loaded, copied through buffers
// or shown as text: every value operation answers with nothing.
#include <cstdint>
#include <cstring>
#include <new>

#include "simcore/engine/CBS/Messages/MessagePipe.h"
#include "simcore/engine/Rtti/CRTTIField.h"
#include "simcore/engine/Rtti/CRTTIObject.h"

class CRTTIFieldMessagePipe : public CRTTIField {
 public:
  CRTTIFieldMessagePipe() = default;
  CRTTIFieldMessagePipe(const CRTTIFieldMessagePipe&) = default;
  // Rebuilds a stored descriptor: the field's members only (see CRTTIField).
  explicit CRTTIFieldMessagePipe(const ClassReaderResolve& image) : CRTTIField(image) {}
  ~CRTTIFieldMessagePipe() override = default;

  // The pipe of `obj` (a static incoming field's own pipe for any object, null too).
  virtual const cbs::msg::MessagePipe* GetPipe(const CRTTIObject* obj) const = 0;
  virtual cbs::msg::MessagePipe* GetPipe(CRTTIObject* obj) const = 0;

  // Always empty.
  kvl::string_base<char> ToString(const CRTTIObject* obj) override { return ConvertToString(obj); }
  // Changes nothing.
  void FromString(CRTTIObject* obj, const char* text) const override { ConvertFromString(obj, text); }
  // True only for an empty text (the text form is always empty).
  bool CompareStringA(const CRTTIObject* obj, const char* text) const override {
    return std::strcmp(ConvertToString(obj).c_str(), text ? text : "") == 0;
  }
  // Loading consumes and changes nothing.
  void Load(CRTTIObject*, ITextDeserializer&, IPtrResolver&, bool) const override {}
  void Load(CRTTIObject*, fs::ifile&, IPtrResolver&, bool) const override {}
  int ToBuffer(const CRTTIObject*, char*, int) const override { return 0; }
  int FromBuffer(CRTTIObject*, const char*) const override { return 0; }
  int GetBufferDataSize(const CRTTIObject*) const override { return 0; }
  // A virtual pipe field of this field's type code, owned by the caller.
  CRTTIField* CreateVirtualField() const override;

 private:
  virtual kvl::string_base<char> ConvertToString(const CRTTIObject*) const { return kvl::string_base<char>(); }
  virtual bool ConvertFromString(CRTTIObject*, const char*) const { return true; }
};

class CRTTIFieldMessagePipeIn : public CRTTIFieldMessagePipe {
 public:
  CRTTIFieldMessagePipeIn() {
    m_Type = RTTI_TYPE_MESSAGE_PIPE_IN;
    m_EditFlags = 0;
  }
  // The key under which the class keeps this pipe's message dispatcher.
  virtual unsigned GetPipeKey() const = 0;
};

class CRTTIFieldMessagePipeOut : public CRTTIFieldMessagePipe {
 public:
  CRTTIFieldMessagePipeOut() {
    m_Type = RTTI_TYPE_MESSAGE_PIPE_OUT;
    m_EditFlags = 0;
  }
};

// One incoming pipe per class and field, held by the descriptor and shared by all objects
// of the class (the arriving message names its receiver).
template <class P>
class CRTTIFieldMessagePipeInStatic : public CRTTIFieldMessagePipeIn {
 public:
  explicit CRTTIFieldMessagePipeInStatic(unsigned pipeKey) : m_PipeKey(pipeKey) {}
  const cbs::msg::MessagePipe* GetPipe(const CRTTIObject*) const override { return &m_Pipe; }
  cbs::msg::MessagePipe* GetPipe(CRTTIObject*) const override { return &m_Pipe; }
  unsigned GetPipeKey() const override { return m_PipeKey; }

 private:
  mutable P m_Pipe;  // the descriptor is const to its users; the pipe is not
  unsigned m_PipeKey;
};

// Each object has its own outgoing pipe member at `offset` in its engine part (script part
// for fields with the game-script flag).
template <class P>
class CRTTIFieldMessagePipeOutNative : public CRTTIFieldMessagePipeOut {
 public:
  explicit CRTTIFieldMessagePipeOutNative(int offset) : m_Offset(offset) {}
  // A new field over the pipe member at `offset`, not initialised or added anywhere; null when
  // out of memory.
  static CRTTIFieldMessagePipeOutNative* Create(int offset) { return new (std::nothrow) CRTTIFieldMessagePipeOutNative(offset); }
  // Null for a null object.
  const cbs::msg::MessagePipe* GetPipe(const CRTTIObject* obj) const override {
    if (!obj) return nullptr;
    const CRTTIObject* holder = IsGamescript() ? obj->GetScriptRTTIObject() : obj->GetEngineRTTIObject();
    if (!holder) return nullptr;
    return reinterpret_cast<const P*>(reinterpret_cast<const char*>(holder) + m_Offset);
  }
  cbs::msg::MessagePipe* GetPipe(CRTTIObject* obj) const override {
    if (!obj) return nullptr;
    CRTTIObject* holder = IsGamescript() ? obj->GetScriptRTTIObject() : obj->GetEngineRTTIObject();
    if (!holder) return nullptr;
    return reinterpret_cast<P*>(reinterpret_cast<char*>(holder) + m_Offset);
  }

 private:
  int m_Offset;
};

namespace rtti {

// One message type an incoming pipe accepts and the class's handler for it.
struct SPipeMessageHandler {
  std::uint64_t m_MessageId;
  void (*m_Handler)(CRTTIObject* receiver, const void* message);
};

// Creates the class's static incoming pipe field under `pipeKey`, names and adds it (a bad
// metadata string is fatal, as for every field), then enters each handler into the class's
// dispatcher of that pipe unless its message id is there already. Returns the field; null
// when the field could not be added.
CRTTIFieldMessagePipeIn* RegisterMessagePipeInStatic(CRTTI* cls, const char* name, const char* info, unsigned pipeKey,
                                                     const SPipeMessageHandler* handlers, int count);

}  // namespace rtti
