#pragma once
// IMeshFile, least form: a mesh file as the engine reads it: its path name, its nodes (name,
// parent node, entity type, reference local matrix, element flags) and its skins. Real mesh
// files are parsed by the mesh library; until then a file is made from a description.
//
// Header-only: the asset kit has no compiled sources yet.
#include <strings.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/basekit/hash/StringCRC.h"
#include "platform/basekit/math/mtx.h"

class IMeshFile {
 public:
  struct SNode {
    std::string m_Name;
    int m_Parent = -1;  // an earlier node, or -1 for a root
    std::uint32_t m_Type = 0;  // 4 marks a bone
    mtx34 m_Local;
    std::uint32_t m_Flags = 0;
    std::uint32_t m_Attributes = 0;  // bits 12-14: the node's own animation LOD level
  };
  struct SSkin {
    std::string m_Name;
    bool m_Excluded = false;
  };

  IMeshFile(std::string pathName, std::vector<SNode> nodes, std::vector<SSkin> skins = {})
      : m_PathName(std::move(pathName)), m_Nodes(std::move(nodes)), m_Skins(std::move(skins)) {}

  const std::string& GetPathName() const { return m_PathName; }
  const std::vector<SNode>& GetNodes() const { return m_Nodes; }
  const std::vector<SSkin>& GetSkins() const { return m_Skins; }
  // The index of the node named exactly `name`; -1 for null or an unknown name.
  int FindEntityID(const char* name) const {
    if (!name) return -1;
    for (std::size_t i = 0; i < m_Nodes.size(); ++i)
      if (m_Nodes[i].m_Name == name) return static_cast<int>(i);
    return -1;
  }
  // The same by name hash: the standard CRC-32 of the node name; -1 when no node has it.
  int FindEntityID(std::uint32_t nameHash) const {
    for (std::size_t i = 0; i < m_Nodes.size(); ++i)
      if (NameHash(m_Nodes[i].m_Name.c_str()) == nameHash) return static_cast<int>(i);
    return -1;
  }
  // The index of the node whose name equals `name` ignoring case; -1 for null or unknown.
  int FindEntityIDByLowercaseName(const char* name) const {
    if (!name) return -1;
    for (std::size_t i = 0; i < m_Nodes.size(); ++i)
      if (strcasecmp(m_Nodes[i].m_Name.c_str(), name) == 0) return static_cast<int>(i);
    return -1;
  }
  static std::uint32_t NameHash(const char* name) {
    std::uint32_t v = 0;
    std::size_t n = 0;
    while (name[n]) ++n;
    return BufferCRC(name, n, v, true);
  }

  // The sequence bank the file names for its animations; empty for none.
  const std::string& GetSequenceBankName() const { return m_SequenceBank; }
  void SetSequenceBankName(std::string bank) { m_SequenceBank = std::move(bank); }
  // Visibility parameters; entries 4 to 7 are the squared distances of animation LOD 1 to 4.
  const float* GetVisibilityParams() const { return m_VisibilityParams; }
  void SetVisibilityParam(unsigned i, float value) {
    if (i < 8) m_VisibilityParams[i] = value;
  }

  // Whether the file's nodes are valid: parents precede their children.
  bool IsWellFormed() const {
    for (std::size_t i = 0; i < m_Nodes.size(); ++i)
      if (m_Nodes[i].m_Parent >= static_cast<int>(i) || m_Nodes[i].m_Parent < -1) return false;
    return m_Nodes.size() <= 4096;
  }

 private:
  std::string m_PathName;
  std::vector<SNode> m_Nodes;
  std::vector<SSkin> m_Skins;
  std::string m_SequenceBank;
  float m_VisibilityParams[8] = {0.f, 0.f, 0.f, 0.f, 1e30f, 1e30f, 1e30f, 1e30f};
};
