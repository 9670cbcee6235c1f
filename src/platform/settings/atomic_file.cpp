/*
 * Replaces a file's contents by writing a temporary sibling, syncing and closing it, then renaming
 * it over the target and syncing the folder. Each step runs only if the one before it succeeded. A
 * failed step puts its path and the system's reason into the caller's error string.
 */
#include "platform/settings/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ashblade {
namespace {

std::string failure(std::string_view what, const std::filesystem::path& path, int err) {
  std::string text(what);
  text += " '";
  text += path.string();
  text += "': ";
  text += std::strerror(err);
  return text;
}

// One write may accept only part of the data: if 6 of 10 bytes go out, the loop drops those and
// offers the remaining 4. A call interrupted by a signal before writing anything is retried.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::filesystem::path atomicWriteTempPath(const std::filesystem::path& target) {
  std::filesystem::path temp = target;
  // Appends to the file name itself, where /= would add a path component: "a.json" becomes
  // "a.json.tmp".
  temp += ".tmp";
  return temp;
}

bool writeFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string& error) {
  const std::filesystem::path temp = atomicWriteTempPath(target);

  // O_TRUNC drops whatever an earlier, unfinished write left under this name.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = failure("cannot create", temp, errno);
    return false;
  }
  if (!writeAll(fd, bytes)) {
    error = failure("cannot write", temp, errno);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  // The data must be on disk before the rename makes it visible under the
  // real name, or a crash could leave the real name pointing at an empty file.
  if (::fsync(fd) != 0) {
    error = failure("cannot sync", temp, errno);
    ::close(fd);
    ::unlink(temp.c_str());
    return false;
  }
  if (::close(fd) != 0) {
    error = failure("cannot close", temp, errno);
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    error = failure("cannot rename '" + temp.string() + "' to", target, errno);
    ::unlink(temp.c_str());
    return false;
  }

  // Make the rename durable: the new directory entry lives in the folder.
  std::filesystem::path folder = target.parent_path();
  // A bare file name has no parent path, and opening an empty path fails.
  if (folder.empty()) folder = ".";
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) {
    error = failure("cannot open folder", folder, errno);
    return false;
  }
  const bool synced = ::fsync(dirFd) == 0;
  // Saved now because close may overwrite errno.
  const int syncErr = errno;
  ::close(dirFd);
  if (!synced) {
    error = failure("cannot sync folder", folder, syncErr);
    return false;
  }
  return true;
}

}  // namespace ashblade
