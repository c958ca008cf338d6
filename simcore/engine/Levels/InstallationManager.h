#pragma once
// InstallationManager: the engine's one view of content installed in chunks while the game
// runs. It knows the install chunks and chunk groups of the install chunk scripts, asks an
// installation provider about them, polls the provider until the whole installation is
// complete and lets callers push chunks to the front. The engine's only provider is the
// null provider, which reports everything installed. The installation monitor panel comes
// with the console panels. Process-wide, reached through GetInstallationManager; the
// game's host thread and its tick use it.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "simcore/engine/Levels/InstallationMonitor.h"

namespace EInstallStatus {
enum TYPE : std::int32_t { Unknown = 0, Pending = 1, Queued = 2, Installing = 3, Ready = 4, Error = 5 };
// "Unknown" ... "Error"; "???" for any other value.
std::string ToString(std::int32_t status);
}  // namespace EInstallStatus

namespace EInstallPriority {
enum TYPE : std::int32_t { SuspendInstall = 0, PrioritizeGame = 1, PrioritizeInstall = 2 };
// "SuspendInstall", "PrioritizeGame", "PrioritizeInstall"; "???" for any other value.
std::string ToString(std::int32_t priority);
}  // namespace EInstallPriority

// A platform's installer as the manager asks it (slot order fixed: platform providers
// implement it).
class IInstallationProvider {
 public:
  using Ids = std::vector<std::int32_t>;
  virtual ~IInstallationProvider() = default;
  virtual void Configure(std::uintptr_t value) { static_cast<void>(value); }
  // Fraction 0..1 installed of the chunks together.
  virtual float GetProgress(const Ids& ids) = 0;
  virtual float GetChunkProgress(std::int32_t id) = 0;
  // Estimated seconds until installed; -1 when unknown.
  virtual std::int32_t GetSecondsLeft(const Ids& ids) = 0;
  virtual std::int32_t GetChunkSecondsLeft(std::int32_t id) = 0;
  virtual EInstallStatus::TYPE GetStatus(const Ids& ids) = 0;
  virtual EInstallStatus::TYPE GetChunkStatus(std::int32_t id) = 0;
  // Install these chunks first.
  virtual void Prioritize(const Ids& ids) = 0;
  // An availability code; the start-up pushes a chunk whose code is 2.
  virtual std::int32_t GetChunkAvailability(std::int32_t id) = 0;
  virtual void SetPriorityMode(EInstallPriority::TYPE mode) = 0;
  // Advances the provider; true once everything is installed.
  virtual bool Poll() = 0;
  virtual void AuxiliaryOperation() {}
};

// Everything is installed: progress 0, seconds -1, status Ready, availability 0.
class NullInstallationProvider : public IInstallationProvider {
 public:
  float GetProgress(const Ids&) override { return 0.f; }
  float GetChunkProgress(std::int32_t) override { return 0.f; }
  std::int32_t GetSecondsLeft(const Ids&) override { return -1; }
  std::int32_t GetChunkSecondsLeft(std::int32_t) override { return -1; }
  EInstallStatus::TYPE GetStatus(const Ids&) override { return EInstallStatus::Ready; }
  EInstallStatus::TYPE GetChunkStatus(std::int32_t) override { return EInstallStatus::Ready; }
  void Prioritize(const Ids&) override {}
  std::int32_t GetChunkAvailability(std::int32_t) override { return 0; }
  void SetPriorityMode(EInstallPriority::TYPE) override {}
  bool Poll() override { return true; }
};

class InstallationManager {
 public:
  struct SChunk {
    std::string m_Name;  // compared case-sensitively
    std::int32_t m_Id = 0;
  };
  struct SGroup {
    std::string m_Name;
    std::vector<std::int32_t> m_Ids;
  };
  // Seconds of game time for the completion poll; without one the time stays 0.
  using TimeSource = float (*)();

  // Reads the base install chunk script and installs the null provider.
  void Reset();
  // Appends the chunks and groups of the install chunk script of content pack `pack` (-2:
  // the base game, "InstallChunks.scr"). A script that is missing or does not parse changes
  // nothing; content packs 0..36 have no script name here and are skipped (logged).
  void LoadChunkList(std::int32_t pack);
  // Replaces the provider (the manager owns it; null leaves none).
  void SetProvider(std::unique_ptr<IInstallationProvider> provider);
  // Resets to the null provider, keeping the chunk lists.
  void UseNullProvider();
  IInstallationProvider* GetProvider() const;
  // The first chunk of exactly that name; null when none (or for null).
  const SChunk* FindChunkByName(const char* name) const;
  // The first group equal ignoring case, else the first starting with `name`; null when none.
  const SGroup* FindGroupByName(const char* name) const;
  // The provider's status of the comma-separated chunk names that are known; 0 when none is
  // known or without a provider.
  std::int32_t RequestChunks(const char* names);
  // Pushes the named chunk to the front; nothing for an unknown name or without a provider.
  void PrioritizeChunk(const char* name);
  // The provider's availability code of the named chunk; 0 when unknown.
  std::int32_t GetChunkAvailability(const char* name);
  // Group operations over comma-separated group names: status (5 when none is found and
  // the base list loaded, else 0), progress (-1 when none), seconds left (-1 when none).
  EInstallStatus::TYPE GetGroupsStatus(const char* names);
  float GetGroupsProgress(const char* names);
  std::int32_t GetGroupsSecondsLeft(const char* names);
  void PrioritizeGroups(const char* names);
  float GetTotalProgress();
  std::int32_t GetTotalSecondsLeft();
  EInstallStatus::TYPE GetTotalStatus();
  // Forwarded to the provider; nothing without one.
  void SetProviderMode(std::int32_t mode);
  void ConfigureProvider(std::uintptr_t value);
  // The completion poll, once per logic tick: asks the provider at most once a second of
  // game time (the first time more than a second after the first call).
  void Update();
  bool IsComplete() const;
  bool IsBaseListLoaded() const;
  std::size_t GetChunkCount() const;
  void SetTimeSource(TimeSource source);
  // Back to the first-use state (lists, provider, flags); a restarted game starts afresh.
  void Clear();

  // Makes the console panel over this manager and adds it to the engine console (once: a
  // second call keeps the first panel). Null when there is no engine console.
  InstallationMonitor* CreateInstallationMonitor();
  // Takes the panel out of the console and deletes it; nothing without one.
  void DestroyInstallationMonitor();
  InstallationMonitor* GetInstallationMonitor() const { return m_Monitor.get(); }

 private:
  std::vector<std::int32_t> GroupIds(const char* names) const;
  const SGroup* FindGroupLocked(const char* name, std::size_t length) const;

  mutable std::recursive_mutex m_Lock;
  std::unique_ptr<IInstallationProvider> m_Provider;
  std::vector<SChunk> m_Chunks;
  std::vector<std::int32_t> m_AllIds;
  std::vector<SGroup> m_Groups;
  float m_LastPollTime = -1.f;
  bool m_Complete = false;
  bool m_BaseListLoaded = false;
  TimeSource m_TimeSource = nullptr;
  std::unique_ptr<InstallationMonitor> m_Monitor;
};

// The process's installation manager; made on first use. Never null.
InstallationManager* GetInstallationManager();
