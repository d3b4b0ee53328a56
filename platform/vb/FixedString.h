/*
 * Stores text in an array of exactly N characters, with no terminator and no stored length. Text
 * constructors and assignments all pass through assign, and reads and comparisons cover the full
 * N.
 */
#pragma once
// Fixed-length text (String * N): assignment keeps the first N characters and pads with blanks;
// a never-assigned one holds N characters 0.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vb {

template <std::size_t N>
class FixedString {
public:
  static constexpr std::size_t Length = N;

  // A std::array of char starts with indeterminate contents, so the fill is needed.
  FixedString() { bytes_.fill('\0'); }
  FixedString(std::string_view s) { assign(s); }
  FixedString(const char* s) { assign(s); }
  FixedString& operator=(std::string_view s) { assign(s); return *this; }
  FixedString& operator=(const char* s) { assign(s); return *this; }
  FixedString& operator=(const std::string& s) { assign(s); return *this; }

  // The whole N characters, padding included.
  std::string str() const { return std::string(bytes_.data(), N); }
  operator std::string() const { return str(); }

  char* data() { return bytes_.data(); }
  const char* data() const { return bytes_.data(); }
  static constexpr std::size_t size() { return N; }

  bool operator==(const FixedString& o) const { return bytes_ == o.bytes_; }
  // Padding counts: a FixedString<5> holding "ab" equals "ab   " but not "ab".
  bool operator==(std::string_view s) const { return std::string_view(bytes_.data(), N) == s; }
  bool operator==(const char* s) const { return *this == std::string_view(s); }
  bool operator==(const std::string& s) const { return *this == std::string_view(s); }

private:
  void assign(std::string_view s) {
    // Longer text is cut without an error: "abcdef" in four characters becomes "abcd".
    std::size_t n = std::min(N, s.size());
    std::copy_n(s.data(), n, bytes_.data());
    std::fill(bytes_.begin() + n, bytes_.end(), ' ');
  }
  std::array<char, N> bytes_;
};

}  // namespace vb
