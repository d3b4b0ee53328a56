#pragma once
// The program's scalar types and its run-time error, as the program's code expects them.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace vb {

using Integer = std::int16_t;
using Long = std::int32_t;
using Single = float;
using Double = double;
using Byte = std::uint8_t;

// Boolean is a 16-bit flag: True = -1, False = 0.
using Boolean = std::int16_t;
inline constexpr Boolean True = -1;
inline constexpr Boolean False = 0;
inline constexpr Boolean CBool(bool b) { return b ? True : False; }

// Run-time error numbers the program's error logs show.
namespace err {
inline constexpr int InvalidCall = 5;
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;
inline constexpr int SubscriptOutOfRange = 9;
inline constexpr int DivisionByZero = 11;
inline constexpr int TypeMismatch = 13;
inline constexpr int BadFileNameOrNumber = 52;
inline constexpr int FileNotFound = 53;
inline constexpr int BadFileMode = 54;
inline constexpr int FileAlreadyOpen = 55;
inline constexpr int DeviceIO = 57;
inline constexpr int FileExists = 58;
inline constexpr int BadRecordLength = 59;
inline constexpr int DiskFull = 61;
inline constexpr int InputPastEnd = 62;
inline constexpr int BadRecordNumber = 63;
inline constexpr int PermissionDenied = 70;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
}  // namespace err

// A run-time error: a number and a description, as error handlers log them
// ("Errors:", the number, " - ", the description).
class Error : public std::runtime_error {
public:
  Error(int number, const std::string& description)
      : std::runtime_error(description), number_(number), description_(description) {}
  int Number() const { return number_; }
  const std::string& Description() const { return description_; }

private:
  int number_;
  std::string description_;
};

// The standard description for an error number ("Overflow", "File not found", ...).
std::string ErrorText(int number);
[[noreturn]] void Raise(int number);
[[noreturn]] void Raise(int number, const std::string& description);

}  // namespace vb
