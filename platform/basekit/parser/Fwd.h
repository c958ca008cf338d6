#pragma once
// Forward declarations of the script parser's types.

class CVarSet;

namespace kvl {
template <class T>
class string_base;
}

namespace parser {
class tree;
class tree_vec_auto;
class func_iterator;
class param_iterator;
class cache;
class iocache;
class writer;
class IExternVars;
namespace Detail {
struct ScriptModel;
}
}  // namespace parser
