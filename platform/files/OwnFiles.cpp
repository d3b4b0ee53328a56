/*
 * Decides whether an entry may be read back as the program's own file and, if so, reads it whole.
 * ReadOwnFile makes the checks of OwnFileProblem on the opened descriptor, so type and size belong
 * to the very file being read, not to one put under the name since. Both word their refusals
 * through KindText and TooLarge, as phrases starting with "it is", which NotReadText turns into a
 * full message.
 */
#include "platform/files/OwnFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/Paths.h"

namespace vb {
namespace {

// What stands there when it is no regular file, as a message says it.
std::string KindText(mode_t mode) {
  if (S_ISLNK(mode)) return "a link";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "no regular file";
}

std::string TooLarge(std::uintmax_t size, std::uintmax_t limit) {
  return "it is " + SizeText(size) + ", far larger than the program writes it (" +
         SizeText(limit) + " at most)";
}

}  // namespace

std::string SizeText(std::uintmax_t bytes) {
  if (bytes >= (1ull << 30)) {
    // The megabytes beyond the last full gigabyte, scaled to hundredths and cut, not rounded:
    // 1150000000 bytes are 1096 MB, which leaves 72; 72 * 100 / 1024 is 7, and the padding zero
    // makes it "1.07 GB".
    const std::uintmax_t hundredths = ((bytes >> 20) & 1023) * 100 / 1024;
    return std::to_string(bytes >> 30) + "." + (hundredths < 10 ? "0" : "") +
           std::to_string(hundredths) + " GB";
  }
  if (bytes >= (1ull << 20)) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= (1ull << 10)) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + " bytes";
}

std::string OwnFileProblem(const OutputPath& path, std::uintmax_t limit, bool& exists) {
  struct stat st{};
  // Any failure of lstat counts as nothing standing there, not just a missing entry.
  exists = ::lstat(path.System().c_str(), &st) == 0;
  if (!exists) return "";
  if (!S_ISREG(st.st_mode)) return "it is " + KindText(st.st_mode);
  if (static_cast<std::uintmax_t>(st.st_size) > limit) {
    return TooLarge(static_cast<std::uintmax_t>(st.st_size), limit);
  }
  return "";
}

std::optional<std::string> ReadOwnFile(const OutputPath& path, std::uintmax_t limit,
                                       std::string& why) {
  // Never followed, never waited on: a link is refused by the system itself, and a FIFO opens
  // at once and is then told by what it is.
  const int fd = ::open(path.System().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // Kept before the lstat below, which may overwrite errno.
    const int e = errno;
    struct stat st{};
    if (::lstat(path.System().c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
      why = "it is " + KindText(st.st_mode);
    } else if (e == ENOENT) {
      why = "it is not there";
    } else {
      why = "it cannot be read: " + ProgramText(std::strerror(e));
    }
    return std::nullopt;
  }
  struct stat st{};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    why = "it is " + KindText(st.st_mode);
    ::close(fd);
    return std::nullopt;
  }
  if (static_cast<std::uintmax_t>(st.st_size) > limit) {
    why = TooLarge(static_cast<std::uintmax_t>(st.st_size), limit);
    ::close(fd);
    return std::nullopt;
  }
  // Read to its end, but never past the limit: a file that grows while it is read is refused.
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      why = "it cannot be read: " + ProgramText(std::strerror(errno));
      ::close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(got));
    if (bytes.size() > limit) {
      why = TooLarge(bytes.size(), limit);
      ::close(fd);
      return std::nullopt;
    }
  }
  ::close(fd);
  return bytes;
}

std::string NotReadText(const OutputPath& path, const std::string& why) {
  // Drops the leading "it " so that "it is a FIFO" reads on after the path.
  const std::string rest = why.rfind("it ", 0) == 0 ? why.substr(3) : why;
  return "[" + path.Text() + "] " + rest + "; it was not read";
}

std::vector<std::string_view> TextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    // CR LF is stepped over as one end, so "a\r\n\r\nb" gives "a", "" and "b". An end that closes
    // the text adds no empty line after it.
    at = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

}  // namespace vb
