#pragma once
// Fixed-length record files read and written by record number, and the packed little-endian
// layout of record structs: a record's layout is declared once, field by field,
//
//   template <> constexpr auto vb::RecordLayout<Rec>() {
//     return vb::Fields(&Rec::PN, &Rec::Volt, &Rec::Cap, &Rec::RC);
//   }
//
// and serves both Encode and Decode. Fields are FixedString<N> (N bytes), Integer and Boolean
// (2 bytes), Long and Single (4), Double (8), Byte (1), and fixed arrays of those.
#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "platform/vb/FixedString.h"
#include "platform/vb/Types.h"

namespace vb {

// How one field type is laid out on disk.
template <class T, class = void>
struct FieldCodec;

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static constexpr std::size_t Size = sizeof(T);
  using Bits = std::conditional_t<
      Size == 1, std::uint8_t,
      std::conditional_t<Size == 2, std::uint16_t,
                         std::conditional_t<Size == 4, std::uint32_t, std::uint64_t>>>;
  static void Encode(const T& value, char* out) {
    auto bits = std::bit_cast<Bits>(value);
    for (std::size_t i = 0; i < Size; ++i) out[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
  }
  static void Decode(const char* in, T& value) {
    Bits bits = 0;
    for (std::size_t i = 0; i < Size; ++i) {
      bits |= static_cast<Bits>(static_cast<Bits>(static_cast<unsigned char>(in[i])) << (8 * i));
    }
    value = std::bit_cast<T>(bits);
  }
};

template <std::size_t N>
struct FieldCodec<FixedString<N>> {
  static constexpr std::size_t Size = N;
  static void Encode(const FixedString<N>& value, char* out) {
    std::copy_n(value.data(), N, out);
  }
  static void Decode(const char* in, FixedString<N>& value) { std::copy_n(in, N, value.data()); }
};

// A fixed array is its elements one after another; the same for a C array and a std::array.
template <class T, std::size_t N>
struct ArrayCodec {
  static constexpr std::size_t Size = N * FieldCodec<T>::Size;
  static constexpr std::size_t Step = FieldCodec<T>::Size;
  template <class Array>
  static void Encode(const Array& values, char* out) {
    for (std::size_t i = 0; i < N; ++i) FieldCodec<T>::Encode(values[i], out + i * Step);
  }
  template <class Array>
  static void Decode(const char* in, Array& values) {
    for (std::size_t i = 0; i < N; ++i) FieldCodec<T>::Decode(in + i * Step, values[i]);
  }
};
template <class T, std::size_t N>
struct FieldCodec<T[N]> : ArrayCodec<T, N> {};
template <class T, std::size_t N>
struct FieldCodec<std::array<T, N>> : ArrayCodec<T, N> {};

// The fields of a record in their order on disk.
template <class Rec, class... Ts>
struct FieldList {
  std::tuple<Ts Rec::*...> members;
  static constexpr std::size_t Size = (std::size_t{0} + ... + FieldCodec<Ts>::Size);

  void Encode(const Rec& rec, char* out) const {
    std::apply([&](auto... m) { ((EncodeOne(rec.*m, out)), ...); }, members);
  }
  void Decode(const char* in, Rec& rec) const {
    std::apply([&](auto... m) { ((DecodeOne(in, rec.*m)), ...); }, members);
  }

private:
  template <class T>
  static void EncodeOne(const T& value, char*& out) {
    FieldCodec<T>::Encode(value, out);
    out += FieldCodec<T>::Size;
  }
  template <class T>
  static void DecodeOne(const char*& in, T& value) {
    FieldCodec<T>::Decode(in, value);
    in += FieldCodec<T>::Size;
  }
};

template <class Rec, class... Ts>
constexpr FieldList<Rec, Ts...> Fields(Ts Rec::*... members) {
  return FieldList<Rec, Ts...>{std::tuple<Ts Rec::*...>(members...)};
}

// Specialised for every record type (see the top of this file).
template <class Rec>
constexpr auto RecordLayout();

template <class Rec>
constexpr std::size_t RecordSize() {
  return decltype(RecordLayout<Rec>())::Size;
}

// The record's bytes as they stand on disk.
template <class Rec>
std::string Encode(const Rec& rec) {
  std::string bytes(RecordSize<Rec>(), '\0');
  RecordLayout<Rec>().Encode(rec, bytes.data());
  return bytes;
}

// Fills the record from its disk bytes; fewer bytes than the layout needs raise BadRecordLength.
template <class Rec>
void Decode(std::string_view bytes, Rec& rec) {
  if (bytes.size() < RecordSize<Rec>()) Raise(err::BadRecordLength);
  RecordLayout<Rec>().Decode(bytes.data(), rec);
}

// A file of fixed-length records numbered from 1 (random access). A missing file reads as empty
// and is created by the first Put (never by opening it); a file that may not be written reads,
// and Put then raises PermissionDenied. Writes go to a copy beside the file that takes its
// place at Commit (Close of the number): dropped without Commit, the file stays as it was.
class Replacement;

class RecordFile {
public:
  RecordFile(std::string_view path, Long recordLength);
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // The file as the system names it.
  const std::string& Path() const { return path_; }
  // The file as the program names it (its real path, program text), for messages.
  const std::string& Name() const { return name_; }
  Long RecordLength() const { return recordLength_; }
  // Whole records in the file.
  Long RecordCount() const;
  // The file's length in bytes.
  Long Length() const;
  // True when the last read reached past the last whole record.
  bool AtEnd() const { return atEnd_; }

  // Record n; past the end it reads as zero bytes. A number below 1 raises BadRecordNumber.
  std::string GetBytes(Long n);
  // Writes record n (bytes shorter than a record are padded with zeros, longer ones raise
  // BadRecordLength); past the end the file grows, any gap filled with zeros.
  void PutBytes(Long n, std::string_view bytes);

  template <class Rec>
  void Get(Long n, Rec& rec) {
    CheckFits(RecordSize<Rec>());
    if (const char* whole = WholeRecord(n)) {
      RecordLayout<Rec>().Decode(whole, rec);
    } else {
      Decode(GetBytes(n), rec);
    }
  }
  template <class Rec>
  void Put(Long n, const Rec& rec) {
    CheckFits(RecordSize<Rec>());
    PutBytes(n, Encode(rec));
  }

  // Puts the writes in the file's place; the file stays open for reading and writing. A failed
  // final write raises DiskFull or DeviceIO, and the file then stays as it was.
  void Commit();

private:
  void CheckFits(std::size_t size) const;
  // The descriptor reads come from: the copy once written, else the file (-1: no file yet).
  int ReadDescriptor();
  // The file's bytes, read whole at the first read (one call instead of one per record).
  std::string_view Content();
  // Record n where the file read whole holds all of it (AtEnd then false); nullptr otherwise.
  const char* WholeRecord(Long n);
  std::string path_;  // as the system names it
  std::string name_;  // as it is on disk, in program text, for messages
  Long recordLength_;
  int fd_ = -1;
  bool writable_ = false;
  bool atEnd_ = false;
  std::unique_ptr<Replacement> changes_;
  std::unique_ptr<char[]> content_;
  std::size_t contentSize_ = 0;
  bool contentRead_ = false;
};

}  // namespace vb
