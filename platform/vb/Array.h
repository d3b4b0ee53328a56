#pragma once
// Arrays with declared bounds, indexed with (i) or (i, j) like the program's own arrays.
// An index outside the bounds raises "Subscript out of range" (9) instead of touching memory
// that is not the array's.
#include <array>
#include <cstddef>
#include <vector>

#include "platform/vb/Types.h"

namespace vb {

[[noreturn]] inline void RaiseSubscript() { Raise(err::SubscriptOutOfRange); }

// A(Lo To Hi)
template <class T, long Lo, long Hi>
class Array1 {
  static_assert(Hi >= Lo);

public:
  static constexpr long LBound = Lo;
  static constexpr long UBound = Hi;
  static constexpr std::size_t Count = static_cast<std::size_t>(Hi - Lo + 1);

  T& operator()(long i) {
    if (i < Lo || i > Hi) RaiseSubscript();
    return data_[static_cast<std::size_t>(i - Lo)];
  }
  const T& operator()(long i) const {
    if (i < Lo || i > Hi) RaiseSubscript();
    return data_[static_cast<std::size_t>(i - Lo)];
  }
  void Fill(const T& v) { data_.fill(v); }
  T* begin() { return data_.data(); }
  T* end() { return data_.data() + Count; }
  const T* begin() const { return data_.data(); }
  const T* end() const { return data_.data() + Count; }
  T* data() { return data_.data(); }

private:
  std::array<T, Count> data_{};
};

// A(Lo1 To Hi1, Lo2 To Hi2)
template <class T, long Lo1, long Hi1, long Lo2, long Hi2>
class Array2 {
  static_assert(Hi1 >= Lo1 && Hi2 >= Lo2);

public:
  static constexpr long LBound1 = Lo1, UBound1 = Hi1, LBound2 = Lo2, UBound2 = Hi2;
  static constexpr std::size_t Rows = static_cast<std::size_t>(Hi1 - Lo1 + 1);
  static constexpr std::size_t Cols = static_cast<std::size_t>(Hi2 - Lo2 + 1);

  T& operator()(long i, long j) {
    if (i < Lo1 || i > Hi1 || j < Lo2 || j > Hi2) RaiseSubscript();
    return data_[static_cast<std::size_t>(i - Lo1) * Cols + static_cast<std::size_t>(j - Lo2)];
  }
  const T& operator()(long i, long j) const {
    if (i < Lo1 || i > Hi1 || j < Lo2 || j > Hi2) RaiseSubscript();
    return data_[static_cast<std::size_t>(i - Lo1) * Cols + static_cast<std::size_t>(j - Lo2)];
  }
  // The run of one first index (a slot's curve), for code that walks it quickly.
  T* Row(long i) {
    if (i < Lo1 || i > Hi1) RaiseSubscript();
    return data_.data() + static_cast<std::size_t>(i - Lo1) * Cols;
  }
  const T* Row(long i) const {
    if (i < Lo1 || i > Hi1) RaiseSubscript();
    return data_.data() + static_cast<std::size_t>(i - Lo1) * Cols;
  }
  void Fill(const T& v) { data_.fill(v); }

private:
  std::array<T, Rows * Cols> data_{};
};

// A dynamic array (ReDim A(lo To hi)); ReDim Preserve keeps the overlapping elements.
template <class T>
class DynArray {
public:
  DynArray() = default;
  DynArray(long lo, long hi) { ReDim(lo, hi); }
  void ReDim(long lo, long hi) {
    lo_ = lo;
    data_.assign(hi >= lo ? static_cast<std::size_t>(hi - lo + 1) : 0, T{});
  }
  void ReDimPreserve(long hi) {
    data_.resize(hi >= lo_ ? static_cast<std::size_t>(hi - lo_ + 1) : 0, T{});
  }
  void Erase() { data_.clear(); }
  long LBound() const { return lo_; }
  long UBound() const { return lo_ + static_cast<long>(data_.size()) - 1; }
  bool Empty() const { return data_.empty(); }
  T& operator()(long i) {
    if (i < lo_ || i > UBound()) RaiseSubscript();
    return data_[static_cast<std::size_t>(i - lo_)];
  }
  const T& operator()(long i) const {
    if (i < lo_ || i > UBound()) RaiseSubscript();
    return data_[static_cast<std::size_t>(i - lo_)];
  }

private:
  long lo_ = 0;
  std::vector<T> data_;
};

}  // namespace vb
