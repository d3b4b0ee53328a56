/*
 * Derives every name, folder and child by cutting or joining the text alone, then builds the
 * result through the constructor, so Text and System stay in step and the disk is not consulted.
 */
#include "platform/files/OutputPath.h"

#include "platform/files/Paths.h"
#include "platform/vb/Strings.h"

namespace vb {

OutputPath::OutputPath(std::string_view path)
    : text_(NormalizePath(path)), system_(ToUtf8(text_)) {}

std::string OutputPath::Name() const {
  const std::size_t slash = text_.rfind('/');
  return slash == std::string::npos ? text_ : text_.substr(slash + 1);
}

OutputPath OutputPath::Folder() const {
  const std::size_t slash = text_.rfind('/');
  return OutputPath(slash == std::string::npos ? std::string() : text_.substr(0, slash + 1));
}

OutputPath OutputPath::Child(std::string_view name) const {
  if (text_.empty() || text_.back() == '/') return OutputPath(text_ + std::string(name));
  return OutputPath(text_ + "/" + std::string(name));
}

}  // namespace vb
