#pragma once
// kvl::sort: in-place unstable quicksort with a three-way partition (runs equal to the pivot
// are gathered and never visited again) and insertion sort for ranges of at most 32 elements.
// kvl::sort_unique turns a vector into a sorted set. Elements are moved by plain copies.
#include <cstddef>
#include <utility>

#include "platform/basekit/kvl/pair.h"
#include "platform/basekit/kvl/vector.h"

namespace kvl {

namespace sort_detail {
constexpr std::ptrdiff_t kInsertionSortMax = 32;
constexpr std::ptrdiff_t kNintherAbove = 40;

template <class T>
inline void SwapElements(T* a, T* b) {
  T tmp = *a;
  *a = *b;
  *b = tmp;
}

struct OperatorLess {
  template <class T>
  bool operator()(const T& a, const T& b) const {
    return a < b;
  }
};
}  // namespace sort_detail

// Orders *a, *b, *c ascending with three compare-exchanges, always calling less three times.
template <class T, class Less>
void median_of_three(T* a, T* b, T* c, Less less) {
  if (less(*b, *a)) sort_detail::SwapElements(a, b);
  if (less(*c, *b)) sort_detail::SwapElements(b, c);
  if (less(*b, *a)) sort_detail::SwapElements(a, b);
}

// Moves a median guess of [first, back] (back inclusive) into *mid: Tukey's ninther above 41
// elements, else the median of first, mid and back.
template <class T, class Less>
void guess_median(T* first, T* mid, T* back, Less less) {
  const std::ptrdiff_t n = back - first;
  if (n > sort_detail::kNintherAbove) {
    const std::ptrdiff_t step = (n + 1) / 8;
    const std::ptrdiff_t two = 2 * step;
    median_of_three(first, first + step, first + two, less);
    median_of_three(mid - step, mid, mid + step, less);
    median_of_three(back - two, back - step, back, less);
    median_of_three(first + step, mid, back - step, less);
  } else {
    median_of_three(first, mid, back, less);
  }
}

// Partitions [first, last) around a median guess; returns the run of elements equal to the
// pivot: below it everything is less, above it everything is greater.
template <class T, class Less>
pair<T*, T*> partition_three_way(T* first, T* last, Less less) {
  using sort_detail::SwapElements;
  T* mid = first + (last - first) / 2;
  guess_median(first, mid, last - 1, less);
  T* pfirst = mid;
  T* plast = mid + 1;
  while (pfirst > first && !less(*(pfirst - 1), *pfirst) && !less(*pfirst, *(pfirst - 1))) --pfirst;
  while (plast < last && !less(*plast, *pfirst) && !less(*pfirst, *plast)) ++plast;

  T* gfirst = plast;
  T* glast = pfirst;
  for (;;) {
    for (; gfirst < last; ++gfirst) {
      if (less(*pfirst, *gfirst)) continue;
      if (less(*gfirst, *pfirst)) break;
      SwapElements(plast, gfirst);
      ++plast;
    }
    for (; glast > first; --glast) {
      T* e = glast - 1;
      if (less(*e, *pfirst)) continue;
      if (less(*pfirst, *e)) break;
      --pfirst;
      SwapElements(pfirst, e);
    }
    if (glast == first && gfirst == last) return {pfirst, plast};
    if (glast == first) {
      // No room below: the equal run moves one place up.
      if (plast != gfirst) SwapElements(pfirst, plast);
      ++plast;
      SwapElements(pfirst, gfirst);
      ++pfirst;
      ++gfirst;
    } else if (gfirst == last) {
      // No room above: the equal run moves one place down.
      --glast;
      --pfirst;
      if (glast != pfirst) SwapElements(glast, pfirst);
      --plast;
      SwapElements(pfirst, plast);
    } else {
      SwapElements(gfirst, glast - 1);
      ++gfirst;
      --glast;
    }
  }
}

// Sorts [first, last) ascending under less (a strict weak order). Not stable. The recursion
// takes the smaller side, so its depth stays below log2 of the count; there is no fallback
// for adversarial input.
template <class T, class Less>
void sort(T* first, T* last, Less less) {
  while (last - first > sort_detail::kInsertionSortMax) {
    const pair<T*, T*> equal = partition_three_way(first, last, less);
    if (equal.first - first < last - equal.second) {
      sort(first, equal.first, less);
      first = equal.second;
    } else {
      sort(equal.second, last, less);
      last = equal.first;
    }
  }
  if (last - first < 2) return;
  for (T* i = first + 1; i != last; ++i) {
    T v = *i;
    T* j = i;
    while (j > first && less(v, *(j - 1))) {
      *j = *(j - 1);
      --j;
    }
    *j = v;
  }
}

// Sorts with the element type's operator<.
template <class T>
void sort(T* first, T* last) {
  sort(first, last, sort_detail::OperatorLess{});
}

// Sorts the vector and drops every element equal to its predecessor. The count shrinks;
// capacity and storage stay.
template <class T, class A, unsigned N>
void sort_unique(vector<T, A, N>& v) {
  T* d = v.data();
  const unsigned n = v.size();
  sort(d, d + n);
  unsigned i = 0;
  while (i + 1 < n && !(d[i] == d[i + 1])) ++i;
  if (i + 1 >= n) return;
  unsigned kept = i;
  for (unsigned j = i + 2; j < n; ++j) {
    if (!(d[j] == d[kept])) d[++kept] = d[j];
  }
  v.erase(v.begin() + (kept + 1), v.end());
}

// Unsigned 32-bit values in natural order.
void sort_u32(unsigned* first, unsigned* last);

// Pointers under the caller's order.
template <class P>
void sort_pointers(P** first, P** last, bool (*less)(P*, P*)) {
  sort(first, last, less);
}

}  // namespace kvl
