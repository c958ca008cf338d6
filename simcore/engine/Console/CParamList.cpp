#include "simcore/engine/Console/CParamList.h"

void CParamList::Append(const SCommandParam& param) {
  Node* node = new Node{param, m_Tail, nullptr};
  if (m_Tail)
    m_Tail->m_Next = node;
  else
    m_Head = node;
  m_Tail = node;
  ++m_Count;
}

void CParamList::Clear() {
  for (Node* node = m_Head; node;) {
    Node* next = node->m_Next;
    delete node;
    node = next;
  }
  m_Head = m_Tail = nullptr;
  m_Count = 0;
}

const char* CParamList::Text(int i) const {
  if (i < 0) return nullptr;
  for (Node* node = m_Head; node; node = node->m_Next, --i)
    if (i == 0) return node->m_Param.m_Text;
  return nullptr;
}
