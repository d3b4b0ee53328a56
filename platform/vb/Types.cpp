/*
 * Turns a run-time error number into its text and throws it as an Error, so code that knows a
 * plain number gets the standard wording, and code with more to say passes its own.
 */
#include "platform/vb/Types.h"

namespace vb {

// Numbers without a case, 1004 among them, get the general text, which is why workbook errors are
// raised with their own description.
std::string ErrorText(int number) {
  switch (number) {
    case err::InvalidCall: return "Invalid procedure call or argument";
    case err::Overflow: return "Overflow";
    case err::OutOfMemory: return "Out of memory";
    case err::SubscriptOutOfRange: return "Subscript out of range";
    case err::DivisionByZero: return "Division by zero";
    case err::TypeMismatch: return "Type mismatch";
    case err::BadFileNameOrNumber: return "Bad file name or number";
    case err::FileNotFound: return "File not found";
    case err::BadFileMode: return "Bad file mode";
    case err::FileAlreadyOpen: return "File already open";
    case err::DeviceIO: return "Device I/O error";
    case err::FileExists: return "File already exists";
    case err::BadRecordLength: return "Bad record length";
    case err::DiskFull: return "Disk full";
    case err::InputPastEnd: return "Input past end of file";
    case err::BadRecordNumber: return "Bad record number";
    case err::PermissionDenied: return "Permission denied";
    case err::PathFileAccess: return "Path/File access error";
    case err::PathNotFound: return "Path not found";
    default: return "Application-defined or object-defined error";
  }
}

// Looks the text up first, then throws; control does not come back to the caller.
void Raise(int number) { throw Error(number, ErrorText(number)); }
void Raise(int number, const std::string& description) { throw Error(number, description); }

}  // namespace vb
