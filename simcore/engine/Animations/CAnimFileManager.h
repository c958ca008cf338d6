#pragma once
// Anim::CAnimFileManager, least form: the process-wide keeper of animation sequence banks.
// Banks are registered by name (case-insensitive) and opened and closed with a count; a
// model keeps the container of the bank its mesh names for as long as its binding lives.
// The file loader, streaming and the second (override) bank come with the animation
// runtime: the second name is accepted and ignored. Thread-safe.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "simcore/engine/Animations/AnimBankContainer.h"

namespace Anim {

// An opened legacy bank: its container.
class CLegacySequenceBank {
 public:
  explicit CLegacySequenceBank(std::string name, std::unique_ptr<AnimBankContainer> container)
      : m_Name(std::move(name)), m_Container(std::move(container)) {}
  const std::string& GetName() const { return m_Name; }
  AnimBankContainer* GetBankContainer() const { return m_Container.get(); }
  int GetOpenCount() const { return m_OpenCount; }

 private:
  friend class CAnimFileManager;
  std::string m_Name;
  std::unique_ptr<AnimBankContainer> m_Container;
  int m_OpenCount = 0;
};

class CAnimFileManager {
 public:
  static CAnimFileManager& Instance();

  // Makes a bank known under `name`, replacing one of the same name that is not open;
  // false (bank dropped, logged) when that one is open.
  bool RegisterSequenceBank(const std::string& name, std::unique_ptr<AnimBankContainer> container);
  // Forgets every bank that is not open.
  void ClearUnusedBanks();
  // Whether `name` names a known bank; false for null or empty.
  bool IsValidSequenceBank(const char* name) const;
  // Opens a known bank (one more user); null (logged) for an unknown name.
  CLegacySequenceBank* OpenSequenceBank_Legacy(const char* name, const char* second, bool async);
  // One user less of the bank holding `container`; false (logged) when no open bank holds it.
  bool CloseSequenceBank_Legacy(const AnimBankContainer* container);
  // Users of the bank named `name`; 0 when unknown.
  int GetOpenCount(const char* name) const;

 private:
  CLegacySequenceBank* Find(const char* name) const;

  mutable std::mutex m_Lock;
  std::vector<std::unique_ptr<CLegacySequenceBank>> m_Banks;
};

// Names who holds banks for the duration of a scope (diagnostics of the bank loader).
class CBankOwner {
 public:
  explicit CBankOwner(const char* name);
  ~CBankOwner();
  CBankOwner(const CBankOwner&) = delete;
  CBankOwner& operator=(const CBankOwner&) = delete;
  // The innermost owner of the calling thread; "" when none.
  static const char* GetCurrent();

 private:
  const char* m_Previous;
};

}  // namespace Anim
