#pragma once
// IMeshFile, least form: a mesh file as the engine reads it: its path name, its nodes (name,
// parent node, entity type, reference local matrix, element flags) and its skins. Real mesh
// files are parsed by the mesh library; until then a file is made from a description.
//
// Header-only: the asset kit has no compiled sources yet.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/basekit/math/mtx.h"

class IMeshFile {
 public:
  struct SNode {
    std::string m_Name;
    int m_Parent = -1;  // an earlier node, or -1 for a root
    std::uint32_t m_Type = 0;  // 4 marks a bone
    mtx34 m_Local;
    std::uint32_t m_Flags = 0;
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
};
