#include "platform/basekit/kvl/sort.h"

namespace kvl {

void sort_u32(unsigned* first, unsigned* last) { sort(first, last); }

}  // namespace kvl
