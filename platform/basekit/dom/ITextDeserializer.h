#pragma once
// A cursor over a tree of named text nodes, from which reflected objects read their text
// form. The cursor starts on the document root; entering a child moves onto it and
// LeaveNode returns to its parent. Slot order after the destructor is relied on.

class ITextDeserializer {
 public:
  virtual ~ITextDeserializer() = default;

  // Enters the first child of the current node named `name`; false (cursor unchanged) when
  // there is none.
  virtual bool EnterChild(const char* name) = 0;
  // Enters the first child whatever its name; its name, or null (cursor unchanged) when
  // the node has no children.
  virtual const char* EnterFirstChild() = 0;
  // Right after LeaveNode: enters the next sibling of the node just left that is named
  // `name`; false (cursor unchanged) when there is none.
  virtual bool EnterNextSibling(const char* name) = 0;
  // As EnterNextSibling for any name; returns it, or null when there is none.
  virtual const char* EnterNextChild() = 0;
  // Children of the current node named `name`.
  virtual int CountChildren(const char* name) = 0;
  // Returns to the parent; does nothing on the root.
  virtual void LeaveNode() = 0;
  // The current node's value text; null when it has none (a mapping, a list or a null).
  virtual const char* GetNodeValue() = 0;
};
