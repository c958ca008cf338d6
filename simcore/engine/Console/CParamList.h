#pragma once
// The parameters parsed for one command call, in the order typed, and the command's user data.
#include "simcore/engine/Console/SCommandParam.h"

class CParamList {
 public:
  struct Node {
    SCommandParam m_Param;
    Node* m_Prev;
    Node* m_Next;
  };

  explicit CParamList(void* userData = nullptr) : m_UserData(userData) {}
  ~CParamList() { Clear(); }
  CParamList(const CParamList&) = delete;
  CParamList& operator=(const CParamList&) = delete;

  // Appends a copy of param.
  void Append(const SCommandParam& param);
  void Clear();

  // Null when the list is empty.
  Node* First() const { return m_Head; }
  Node* Last() const { return m_Tail; }
  int Count() const { return m_Count; }
  // The text of parameter i (0-based); null when out of range.
  const char* Text(int i) const;
  void* UserData() const { return m_UserData; }

 private:
  Node* m_Head = nullptr;
  Node* m_Tail = nullptr;
  int m_Count = 0;
  void* m_UserData;
};
