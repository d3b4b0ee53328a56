#pragma once
// The one reader of a file the program reads back as its own (a run's list, log or record, a
// workbook it keeps): a regular file under exactly its name, of bounded size, whatever road leads
// to it. A link, a FIFO, a device, a socket or a folder under the name is not the program's file:
// it is named and left alone, never opened for reading (a FIFO would block the run, a link to a
// device or a huge file would never end or fill the memory). The text's lines end at CR LF, LF
// or CR alone, whoever wrote them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/OutputPath.h"

namespace vb {

// Why the entry under exactly `path` is no file the program reads as its own, or is too large
// to be one (more than `limit` bytes): "it is a link", "it is a FIFO", "it is 1.07 GB, far larger
// than the program writes it (64 MB at most)", ...; "" when it is a regular file within the
// limit, or when nothing stands there (`exists` then false).
std::string OwnFileProblem(const OutputPath& path, std::uintmax_t limit, bool& exists);

// The bytes of the regular file at exactly `path`, at most `limit` of them. None, with `why`
// ("it is a FIFO", "it is 1.07 GB, far larger than the program writes it (64 MB at most)",
// "it is not there", "it cannot be read: " and the system's answer), for anything else. A
// message names the file with it: NotReadText.
std::optional<std::string> ReadOwnFile(const OutputPath& path, std::uintmax_t limit,
                                       std::string& why);

// "[path] is a FIFO; it was not read" of a `why` ReadOwnFile gave.
std::string NotReadText(const OutputPath& path, const std::string& why);

// The lines of a text, each ended by CR LF, LF or CR alone (the last one without an end too).
std::vector<std::string_view> TextLines(std::string_view text);

// A size as a message gives it ("1.07 GB", "640 KB", "12 bytes").
std::string SizeText(std::uintmax_t bytes);

}  // namespace vb
