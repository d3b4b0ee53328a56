#pragma once
// A full disk, as the process sees it: while a DiskFull lives, no file may grow beyond the
// given size (a write past it fails as on a disk with no room left), and the signal the system
// sends for it is ignored.
#include <sys/resource.h>

#include <csignal>

namespace testsupport {

class DiskFull {
public:
  explicit DiskFull(rlim_t roomInBytes) {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = before_;
    limit.rlim_cur = roomInBytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~DiskFull() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    std::signal(SIGXFSZ, previous_);
  }
  DiskFull(const DiskFull&) = delete;
  DiskFull& operator=(const DiskFull&) = delete;

private:
  rlimit before_{};
  void (*previous_)(int) = nullptr;
};

}  // namespace testsupport
