// Methods, events, message pipes and dispatchers of a class descriptor.
#include <algorithm>
#include <cstring>

#include "simcore/engine/CBS/Messages/RttiMessageDispatcher.h"
#include "simcore/engine/Gui/DataBind/GameDataEventDispatcher.h"
#include "simcore/engine/Rtti/CRTTI.h"
#include "simcore/engine/Rtti/CRTTIEventField.h"
#include "simcore/engine/Rtti/CRTTIFieldMessagePipe.h"
#include "simcore/engine/Rtti/CRTTIMethod.h"

void CRTTI::AddMethod(const CRTTIMethod* method) {
  if (method) m_Methods.push_back(method);
}

const CRTTIMethod* CRTTI::FindMethod(const char* name) const {
  if (!name) return nullptr;
  for (const CRTTI* c = this; c; c = NextOnChain(this, c))
    for (const CRTTIMethod* m : c->m_Methods)
      if (m && std::strcmp(m->GetName(), name) == 0) return m;
  return nullptr;
}

void CRTTI::AddEventField(rtti::CRTTIEventField* field) {
  if (field) m_EventFields.push_back(field);
}

void CRTTI::AddEventHandler(rtti::CRTTIEventHandler* handler) {
  if (handler) m_EventHandlers.push_back(handler);
}

const rtti::CRTTIEventField* CRTTI::FindEventField(std::uint64_t id) const {
  for (const CRTTI* c = this; c; c = NextOnChain(this, c))
    for (const rtti::CRTTIEventField* f : c->m_EventFields)
      if (f->GetId() == id) return f;
  return nullptr;
}

const rtti::CRTTIEventField* CRTTI::FindEventField(std::uint64_t id, std::uint64_t messageId) const {
  const rtti::CRTTIEventField* f = FindEventField(id);
  return f && f->GetMessageId() == messageId ? f : nullptr;
}

const rtti::CRTTIEventHandler* CRTTI::FindEventHandler(std::uint64_t id) const {
  for (const CRTTI* c = this; c; c = NextOnChain(this, c))
    for (const rtti::CRTTIEventHandler* h : c->m_EventHandlers)
      if (h->GetId() == id) return h;
  return nullptr;
}

const rtti::CRTTIEventHandler* CRTTI::FindEventHandler(std::uint64_t id, std::uint64_t messageId) const {
  const rtti::CRTTIEventHandler* h = FindEventHandler(id);
  return h && h->GetMessageId() == messageId ? h : nullptr;
}

const CRTTIFieldMessagePipe* CRTTI::FindPipe(const kvl::pstring& name) const {
  for (const CRTTI* c = this; c; c = NextOnChain(this, c))
    for (const CRTTIFieldMessagePipe* p : c->m_Pipes)
      if (p->GetNameRef() == name) return p;
  return nullptr;
}

const CRTTIFieldMessagePipe* CRTTI::FindPipe(const kvl::pstring& name, unsigned short& index) const {
  if (index == 0xFFFF) {
    for (const CRTTI* c = this; c; c = NextOnChain(this, c))
      for (unsigned i = 0; i < c->m_Pipes.size(); ++i)
        if (c->m_Pipes[i]->GetNameRef() == name) {
          index = static_cast<unsigned short>(i);
          return c->m_Pipes[i];
        }
    return nullptr;
  }
  for (const CRTTI* c = this; c; c = NextOnChain(this, c))
    if (index < c->m_Pipes.size() && c->m_Pipes[index]->GetNameRef() == name) return c->m_Pipes[index];
  return nullptr;
}

namespace {
template <class Table>
auto DispatcherLowerBound(Table& table, unsigned long long key) {
  return std::lower_bound(table.begin(), table.end(), key,
                          [](const CRTTI::SPipeDispatcher& e, unsigned long long k) { return e.m_Key < k; });
}
}  // namespace

cbs::msg::RttiMessageDispatcher* CRTTI::GetMessageDispatcherForPipe(unsigned long long key) {
  auto it = DispatcherLowerBound(m_PipeDispatchers, key);
  if (it != m_PipeDispatchers.end() && it->m_Key == key) return it->m_Dispatcher;
  auto* dispatcher = new cbs::msg::RttiMessageDispatcher();
  const unsigned index = static_cast<unsigned>(it - m_PipeDispatchers.begin());
  m_PipeDispatchers.push_back(SPipeDispatcher{key, dispatcher});
  // Rotate the new entry into its sorted place.
  for (unsigned i = m_PipeDispatchers.size() - 1; i > index; --i) std::swap(m_PipeDispatchers[i], m_PipeDispatchers[i - 1]);
  return dispatcher;
}

const cbs::msg::RttiMessageDispatcher* CRTTI::FindMessageDispatcherForPipe(unsigned long long key) const {
  for (const CRTTI* c = this; c; c = c->m_pBaseClass) {
    auto it = DispatcherLowerBound(c->m_PipeDispatchers, key);
    if (it != c->m_PipeDispatchers.end() && it->m_Key == key) return it->m_Dispatcher;
  }
  static const cbs::msg::RttiMessageDispatcher s_Empty;
  return &s_Empty;
}

void CRTTI::CreateGuiGameDataEventDispatcher() {
  if (!m_GuiGameDataEventDispatcher) m_GuiGameDataEventDispatcher = new gui::CGameDataEventDispatcher();
}

void CRTTI::CopyGuiGameDataEventDispatcher(const CRTTI* from) {
  delete m_GuiGameDataEventDispatcher;
  m_GuiGameDataEventDispatcher = nullptr;
  if (from && from->m_GuiGameDataEventDispatcher)
    m_GuiGameDataEventDispatcher = new gui::CGameDataEventDispatcher(*from->m_GuiGameDataEventDispatcher);
}

void CRTTI::ResolveGuiGameDataEventDispatchers() {
  if (IsClassFlag(CLASS_FLAG_GUI_DISPATCHER_RESOLVED)) return;
  CreateGuiGameDataEventDispatcher();
  if (m_pBaseClass) {
    m_pBaseClass->ResolveGuiGameDataEventDispatchers();
    if (m_pBaseClass->m_GuiGameDataEventDispatcher)
      m_GuiGameDataEventDispatcher->CopyNotOverriddenMessages(m_pBaseClass->m_GuiGameDataEventDispatcher);
  }
  SetClassFlags(CLASS_FLAG_GUI_DISPATCHER_RESOLVED);
}

void CRTTI::DeleteDispatchers() {
  for (SPipeDispatcher& e : m_PipeDispatchers) {
    delete e.m_Dispatcher;
    e.m_Dispatcher = nullptr;
  }
  delete m_GuiGameDataEventDispatcher;
  m_GuiGameDataEventDispatcher = nullptr;
}
