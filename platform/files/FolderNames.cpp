#include "platform/files/FolderNames.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace vb::detail {
namespace {

constexpr std::size_t kKeptFolders = 64;
// A folder read this often is kept (see Known).
constexpr int kReadingsBeforeKept = 8;
constexpr std::uint32_t kWatched = IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM |
                                   IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

std::string Folded(const std::string& name) {
  std::string f = name;
  for (char& c : f) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return f;
}

// A folder's names by their folded form (every name of each form; nearly always one).
using Names = std::unordered_map<std::string, std::vector<std::string>>;

void Add(Names& names, const std::string& name) {
  std::vector<std::string>& same = names[Folded(name)];
  if (std::find(same.begin(), same.end(), name) == same.end()) same.push_back(name);
}

void Remove(Names& names, const std::string& name) {
  const auto it = names.find(Folded(name));
  if (it == names.end()) return;
  std::erase(it->second, name);
  if (it->second.empty()) names.erase(it);
}

// Reads a whole folder; false when it cannot be read.
bool ReadFolder(const std::string& dir, Names& names) {
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return false;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") Add(names, name);
  }
  ::closedir(d);
  return true;
}

class FolderCache {
public:
  ~FolderCache() {
    if (fd_ >= 0) ::close(fd_);
  }

  std::string Find(const std::string& dir, const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    TakeReports();
    const Names* names = Known(dir);
    Names once;
    if (names == nullptr) {
      // Not kept: read the folder for this look-up alone.
      if (!ReadFolder(dir, once)) return "";
      names = &once;
    }
    const auto it = names->find(Folded(name));
    if (it == names->end()) return "";
    return *std::min_element(it->second.begin(), it->second.end());
  }

private:
  struct Folder {
    Names names;
    std::vector<std::string> dirs;  // the spellings it was asked for by
  };

  // The names of a folder kept up to date, read now if needed; nullptr when it is not kept.
  // A folder is kept once it has been read a few times: a short run that looks into a folder
  // now and then just reads it, and never asks for reports (whose ending costs some time).
  const Names* Known(const std::string& dir) {
    if (const auto it = watchOf_.find(dir); it != watchOf_.end()) return &folders_[it->second].names;
    if (readings_.size() > 4096) readings_.clear();
    if (++readings_[dir] < kReadingsBeforeKept) return nullptr;
    if (fd_ == -2) fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return nullptr;
    if (folders_.size() >= kKeptFolders) Forget(folders_.begin()->first);
    // Watched before it is read, so no change falls between the two.
    const int wd = ::inotify_add_watch(fd_, dir.empty() ? "." : dir.c_str(), kWatched);
    if (wd < 0) return nullptr;
    auto [it, fresh] = folders_.try_emplace(wd);
    if (fresh && !ReadFolder(dir, it->second.names)) {
      Forget(wd);
      return nullptr;
    }
    it->second.dirs.push_back(dir);
    watchOf_[dir] = wd;
    return &it->second.names;
  }

  void Forget(int wd) {
    const auto it = folders_.find(wd);
    if (it == folders_.end()) return;
    for (const std::string& dir : it->second.dirs) watchOf_.erase(dir);
    folders_.erase(it);
    ::inotify_rm_watch(fd_, wd);
  }

  // Applies what the system has reported since the last look-up.
  void TakeReports() {
    if (fd_ < 0 || folders_.empty()) return;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return;
      for (char* p = buffer; p < buffer + got;) {
        const auto* e = reinterpret_cast<const inotify_event*>(p);
        p += sizeof(inotify_event) + e->len;
        if (e->mask & IN_Q_OVERFLOW) {
          // Reports were lost: every folder is read again when next asked for.
          while (!folders_.empty()) Forget(folders_.begin()->first);
          continue;
        }
        const auto it = folders_.find(e->wd);
        if (it == folders_.end()) continue;
        if (e->mask & (IN_CREATE | IN_MOVED_TO)) {
          if (e->len > 0) Add(it->second.names, e->name);
        } else if (e->mask & (IN_DELETE | IN_MOVED_FROM)) {
          if (e->len > 0) Remove(it->second.names, e->name);
        } else if (e->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
          // The folder itself went away: it is read again (by its path) when next asked for.
          Forget(e->wd);
        }
      }
    }
  }

  std::mutex mutex_;
  int fd_ = -2;  // -2: not opened yet; -1: the system offers no reports
  std::unordered_map<int, Folder> folders_;
  std::unordered_map<std::string, int> watchOf_;
  std::unordered_map<std::string, int> readings_;
};

FolderCache& Cache() {
  static FolderCache cache;
  return cache;
}

}  // namespace

std::string FindFolded(const std::string& dir, const std::string& name) {
  return Cache().Find(dir, name);
}

}  // namespace vb::detail
