#include "platform/settings/move_aside.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <system_error>
#include <tuple>

namespace ashblade {

std::filesystem::path moveFileAside(const std::filesystem::path& file, std::time_t when, std::string& error) {
  std::tm utc{};
  gmtime_r(&when, &utc);
  char stamp[64];
  if (std::strftime(stamp, sizeof stamp, ".corrupt-%Y%m%d-%H%M%S", &utc) == 0) stamp[0] = '\0';

  std::filesystem::path base = file;
  base += stamp;
  // Past the highest counter already used for this stamp, not into a gap: trimming deletes the
  // oldest copies, and a new copy must never take an old one's name and sort among the oldest.
  // Only this process touches its save folder, so look-then-rename is enough.
  std::error_code ec;
  long highest = std::filesystem::exists(std::filesystem::symlink_status(base, ec)) ? 1 : 0;
  const std::string baseName = base.filename().string();
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  for (std::filesystem::directory_iterator it(folder, ec), done; !ec && it != done; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() < baseName.size() + 2 || name.compare(0, baseName.size(), baseName) != 0 || name[baseName.size()] != '-')
      continue;
    long counter = 0;
    const char* first = name.data() + baseName.size() + 1;
    const char* last = name.data() + name.size();
    auto [end, err] = std::from_chars(first, last, counter);
    if (err == std::errc() && end == last) highest = std::max(highest, counter);
  }
  std::filesystem::path target = base;
  if (highest > 0) {
    target += "-";  // two appends: `"-" + std::to_string(...)` trips a false GCC 12 -Wrestrict at -O3
    target += std::to_string(highest + 1);
  }
  if (std::filesystem::exists(std::filesystem::symlink_status(target, ec))) {
    error = "cannot move '" + file.string() + "' aside: '" + target.string() + "' already exists";
    return {};
  }

  std::filesystem::rename(file, target, ec);
  if (ec) {
    error = "cannot move '" + file.string() + "' aside to '" + target.string() + "': " + ec.message();
    return {};
  }
  // Best effort: make the rename durable so the next start does not see the
  // damaged file again under its real name.
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return target;
}

std::vector<std::filesystem::path> pruneMovedAside(const std::filesystem::path& file, std::size_t keep) {
  // "<name>.corrupt-YYYYMMDD-HHMMSS" with an optional "-N" (N >= 2).
  struct Copy {
    std::string stamp;
    long counter;
    std::filesystem::path path;
  };
  const std::string prefix = file.filename().string() + ".corrupt-";
  constexpr std::size_t kStampLength = 15;  // YYYYMMDD-HHMMSS
  std::vector<Copy> copies;
  std::error_code ec;
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  for (std::filesystem::directory_iterator it(folder, ec), done; !ec && it != done; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0 || name.size() < prefix.size() + kStampLength) continue;
    const std::string stamp = name.substr(prefix.size(), kStampLength);
    const std::string rest = name.substr(prefix.size() + kStampLength);
    long counter = 1;
    if (!rest.empty()) {
      const char* first = rest.data() + 1;
      const char* last = rest.data() + rest.size();
      auto [end, err] = std::from_chars(first, last, counter);
      if (rest[0] != '-' || err != std::errc() || end != last) continue;  // not one of our copies
    }
    copies.push_back({stamp, counter, it->path()});
  }
  std::sort(copies.begin(), copies.end(), [](const Copy& a, const Copy& b) {
    return std::tie(a.stamp, a.counter) > std::tie(b.stamp, b.counter);
  });
  std::vector<std::filesystem::path> removed;
  for (std::size_t i = keep; i < copies.size(); ++i) {
    std::error_code removeError;
    if (std::filesystem::remove_all(copies[i].path, removeError) > 0 && !removeError) removed.push_back(copies[i].path);
  }
  return removed;
}

}  // namespace ashblade
