// Red-black balancing of kvl trees. The colour lives in the top 16 bits of a node's parent
// word (1 = red, 0 = black), so a root's parent word is 0 and node blocks need no extra
// field. Nodes are relinked, never swapped by value: iterators and element addresses stay
// valid across every insert and erase of other elements.
#include "platform/basekit/kvl/tree.h"

namespace kvl {

namespace {

using tree_node = tree_base::node;
constexpr std::uintptr_t kRedBits = std::uintptr_t(1) << 48;

bool TreeIsRed(const tree_node* n) { return n && (n->parent_word & ~tree_base::kAddressMask) == kRedBits; }
void TreeSetRed(tree_node* n) { n->parent_word = (n->parent_word & tree_base::kAddressMask) | kRedBits; }
void TreeSetBlack(tree_node* n) { n->parent_word &= tree_base::kAddressMask; }
void TreeCopyColour(tree_node* to, const tree_node* from) {
  to->parent_word = (to->parent_word & tree_base::kAddressMask) | (from->parent_word & ~tree_base::kAddressMask);
}
void TreeSetParent(tree_node* n, tree_node* parent) {
  n->parent_word = (n->parent_word & ~tree_base::kAddressMask) | reinterpret_cast<std::uintptr_t>(parent);
}

}  // namespace

void tree_base::replace_child(node* oldChild, node* newChild, node* parent) {
  if (!parent) {
    m_Root = newChild;
  } else if (parent->left == oldChild) {
    parent->left = newChild;
  } else {
    parent->right = newChild;
  }
  if (newChild) TreeSetParent(newChild, parent);
}

void tree_base::rotate_left(node* x) {
  node* y = x->right;
  x->right = y->left;
  if (y->left) TreeSetParent(y->left, x);
  replace_child(x, y, x->parent());
  y->left = x;
  TreeSetParent(x, y);
}

void tree_base::rotate_right(node* x) {
  node* y = x->left;
  x->left = y->right;
  if (y->right) TreeSetParent(y->right, x);
  replace_child(x, y, x->parent());
  y->right = x;
  TreeSetParent(x, y);
}

tree_base::node* tree_base::insert_node(node* n, bool left, node* parent) {
  n->left = nullptr;
  n->right = nullptr;
  n->parent_word = reinterpret_cast<std::uintptr_t>(parent) | kRedBits;
  if (!parent) {
    m_Root = n;
  } else if (left) {
    parent->left = n;
  } else {
    parent->right = n;
  }

  node* x = n;
  while (x != m_Root && TreeIsRed(x->parent())) {
    node* p = x->parent();
    node* g = p->parent();  // a red parent is never the root
    if (p == g->left) {
      node* uncle = g->right;
      if (TreeIsRed(uncle)) {
        TreeSetBlack(p);
        TreeSetBlack(uncle);
        TreeSetRed(g);
        x = g;
        continue;
      }
      if (x == p->right) {
        rotate_left(p);
        x = p;
        p = x->parent();
      }
      TreeSetBlack(p);
      TreeSetRed(g);
      rotate_right(g);
    } else {
      node* uncle = g->left;
      if (TreeIsRed(uncle)) {
        TreeSetBlack(p);
        TreeSetBlack(uncle);
        TreeSetRed(g);
        x = g;
        continue;
      }
      if (x == p->left) {
        rotate_right(p);
        x = p;
        p = x->parent();
      }
      TreeSetBlack(p);
      TreeSetRed(g);
      rotate_left(g);
    }
  }
  TreeSetBlack(m_Root);
  return n;
}

tree_base::node* tree_base::erase_node(node* z) {
  node* successor = next(z);

  // x takes the place of the node that leaves its position; xParent is tracked apart
  // because x may be null.
  node* x;
  node* xParent;
  bool removedBlack;
  if (!z->left || !z->right) {
    x = z->left ? z->left : z->right;
    xParent = z->parent();
    removedBlack = !TreeIsRed(z);
    replace_child(z, x, xParent);
  } else {
    // Two children: the successor (leftmost of the right subtree) moves into z's place.
    node* y = successor;
    removedBlack = !TreeIsRed(y);
    x = y->right;
    if (y->parent() == z) {
      xParent = y;
    } else {
      xParent = y->parent();
      replace_child(y, x, xParent);
      y->right = z->right;
      TreeSetParent(y->right, y);
    }
    replace_child(z, y, z->parent());
    y->left = z->left;
    TreeSetParent(y->left, y);
    TreeCopyColour(y, z);
  }

  if (removedBlack) {
    while (x != m_Root && !TreeIsRed(x)) {
      if (x == xParent->left) {
        node* w = xParent->right;
        if (TreeIsRed(w)) {
          TreeSetBlack(w);
          TreeSetRed(xParent);
          rotate_left(xParent);
          w = xParent->right;
        }
        if (!TreeIsRed(w->left) && !TreeIsRed(w->right)) {
          TreeSetRed(w);
          x = xParent;
          xParent = x->parent();
        } else {
          if (!TreeIsRed(w->right)) {
            TreeSetBlack(w->left);
            TreeSetRed(w);
            rotate_right(w);
            w = xParent->right;
          }
          TreeCopyColour(w, xParent);
          TreeSetBlack(xParent);
          TreeSetBlack(w->right);
          rotate_left(xParent);
          x = m_Root;
        }
      } else {
        node* w = xParent->left;
        if (TreeIsRed(w)) {
          TreeSetBlack(w);
          TreeSetRed(xParent);
          rotate_right(xParent);
          w = xParent->left;
        }
        if (!TreeIsRed(w->left) && !TreeIsRed(w->right)) {
          TreeSetRed(w);
          x = xParent;
          xParent = x->parent();
        } else {
          if (!TreeIsRed(w->left)) {
            TreeSetBlack(w->right);
            TreeSetRed(w);
            rotate_left(w);
            w = xParent->left;
          }
          TreeCopyColour(w, xParent);
          TreeSetBlack(xParent);
          TreeSetBlack(w->left);
          rotate_right(xParent);
          x = m_Root;
        }
      }
    }
    if (x) TreeSetBlack(x);
  }
  return successor;
}

}  // namespace kvl
