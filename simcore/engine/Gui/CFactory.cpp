#include "simcore/engine/Gui/CFactory.h"

#include "platform/basekit/logger/Logger.h"
#include "simcore/engine/Gui/CObject.h"
#include "simcore/engine/Rtti/CRTTI.h"

namespace {

gui::CFactory* g_GuiFactory = nullptr;

}  // namespace

namespace gui {

CFactory::CFactory() {
  if (g_GuiFactory == nullptr) g_GuiFactory = this;
}

CFactory::~CFactory() {
  while (m_Objects != nullptr) DestroyObject(m_Objects);
  ReleaseDestroyedObjects();
  if (g_GuiFactory == this) g_GuiFactory = nullptr;
}

CFactory* CFactory::GetInstance() {
  return g_GuiFactory;
}

CObject* CFactory::CreateObject(const CRTTI& cls, CPackage*, CDisplayList*) {
  if (!cls.FromClass(CObject::GetSTTI())) {
    SC_LOG_ERROR("gui::CFactory: class '{}' is no GUI object class; nothing created",
                 cls.GetClassNameA());
    return nullptr;
  }
  CRTTIObject* instance = cls.CreateInstance();
  if (instance == nullptr) {
    SC_LOG_ERROR("gui::CFactory: class '{}' cannot be created; nothing created",
                 cls.GetClassNameA());
    return nullptr;
  }
  CObject* object = static_cast<CObject*>(instance);
  AddToLinkedList(object, &m_Objects);
  ++m_Alive;
  return object;
}

void CFactory::DestroyObject(CObject* object) {
  if (object == nullptr || object->m_Destroyed) return;
  RemoveFromLinkedList(object, &m_Objects);
  --m_Alive;
  object->m_Destroyed = true;
  AddToLinkedList(object, &m_Destroyed);
  ++m_ToDelete;
}

void CFactory::ReleaseDestroyedObjects() {
  while (m_Destroyed != nullptr) {
    CObject* object = m_Destroyed;
    m_Destroyed = object->m_Next;
    delete object;
  }
  m_ToDelete = 0;
}

void CFactory::FindCObjects(ObjectVector& out, const CRTTI* cls) const {
  for (CObject* o = m_Objects; o != nullptr; o = o->m_Next) {
    const CRTTI* own = o->GetRTTI();
    if (own != nullptr && own->FromClass(cls)) out.push_back(o);
  }
}

bool CFactory::FindAllCObjects(ObjectVector& out, const CRTTI* cls) {
  out.clear();
  if (g_GuiFactory != nullptr) g_GuiFactory->FindCObjects(out, cls);
  return !out.empty();
}

void CFactory::AddToLinkedList(CObject* object, CObject** head) {
  object->m_Next = *head;
  *head = object;
}

void CFactory::RemoveFromLinkedList(CObject* object, CObject** head) {
  for (CObject** link = head; *link != nullptr; link = &(*link)->m_Next) {
    if (*link == object) {
      *link = object->m_Next;
      object->m_Next = nullptr;
      return;
    }
  }
}

}  // namespace gui
