#pragma once
// The YAML text reader behind ITextDeserializer. A mapping's keys are the children of its
// node; a key whose value is a list gives one child of that name per item, so repeated
// blocks ("$Object", "Val") read as siblings in document order. Scalars are node values.
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/basekit/dom/ITextDeserializer.h"

class CYamlDeserializer final : public ITextDeserializer {
 public:
  CYamlDeserializer();
  ~CYamlDeserializer() override;
  CYamlDeserializer(const CYamlDeserializer&) = delete;
  CYamlDeserializer& operator=(const CYamlDeserializer&) = delete;

  // Reads the first document of `text` and puts the cursor on its root. Returns false and
  // logs one error when the text is malformed; the tree is then empty.
  bool LoadFromString(std::string_view text);

  bool EnterChild(const char* name) override;
  const char* EnterFirstChild() override;
  bool EnterNextSibling(const char* name) override;
  const char* EnterNextChild() override;
  int CountChildren(const char* name) override;
  void LeaveNode() override;
  const char* GetNodeValue() override;

  struct TextNode;

 private:
  const char* EnterFrom(std::size_t first, const char* name);

  std::unique_ptr<TextNode> m_Root;
  // Entered nodes from the root down, with each one's index in its parent.
  struct Frame {
    TextNode* node;
    std::size_t index;
  };
  std::vector<Frame> m_Path;
  // The child last left, so the next sibling can be entered.
  TextNode* m_LeftParent = nullptr;
  std::size_t m_LeftIndex = 0;
};
