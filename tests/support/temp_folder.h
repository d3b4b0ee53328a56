#pragma once
// A folder of a test's own under the system's temporary folder: its name is made unique by the
// system (two test runs at once never share one), and it is removed with everything in it
// when the test is done.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace testsupport {

class TempFolder {
public:
  // `stem` shows in the name, to tell a test's folder apart while it runs.
  explicit TempFolder(std::string_view stem = "lunor") {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(stem) + "_XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot create a temporary folder: " + pattern);
    }
    path_ = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder, or a name inside it.
  const std::string& path() const { return path_; }
  std::string operator/(std::string_view name) const { return path_ + "/" + std::string(name); }

  // Creates a file with the given bytes (folders on the way included).
  std::string Make(std::string_view name, std::string_view bytes = "") const {
    std::string p = *this / name;
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p;
  }
  // A file's bytes.
  std::string Read(std::string_view name) const {
    std::ifstream in(*this / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

private:
  std::string path_;
};

}  // namespace testsupport
