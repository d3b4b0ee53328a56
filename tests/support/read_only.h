#pragma once
// A folder nobody may write into, root included: the folder mounted read-only on itself, in a
// mount namespace of this process's own (so the mount never outlives the test, whatever
// happens to it). Where this process may not mount, the folders' write bits are taken away,
// which binds every user but root. Made() says whether the folder really refuses a new file;
// a test skips when it does not.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

class ReadOnlyFolder {
public:
  explicit ReadOnlyFolder(std::string path) : path_(std::move(path)) {
    if (Mount()) {
      mounted_ = true;
    } else if (::geteuid() != 0) {
      namespace fs = std::filesystem;
      std::error_code ec;
      folders_.push_back(path_);
      for (fs::recursive_directory_iterator it(path_, ec), end; !ec && it != end;
           it.increment(ec)) {
        if (it->is_directory(ec)) folders_.push_back(it->path().string());
      }
      for (const std::string& f : folders_) ::chmod(f.c_str(), 0555);
    }
  }
  ~ReadOnlyFolder() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    for (const std::string& f : folders_) ::chmod(f.c_str(), 0755);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  // Whether a new file in the folder is refused.
  bool Made() const {
    const std::string probe = path_ + "/.read_only_probe";
    const int fd = ::open(probe.c_str(), O_CREAT | O_WRONLY | O_EXCL, 0644);
    if (fd < 0) return true;
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
  }

private:
  bool Mount() {
    static bool ownNamespace = [] {
      return ::unshare(CLONE_NEWNS) == 0 &&
             ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return ownNamespace &&
           ::mount(path_.c_str(), path_.c_str(), nullptr, MS_BIND | MS_REC, nullptr) == 0 &&
           (::mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY,
                    nullptr) == 0 ||
            (::umount2(path_.c_str(), MNT_DETACH), false));
  }

  std::string path_;
  bool mounted_ = false;
  std::vector<std::string> folders_;
};

}  // namespace testsupport
