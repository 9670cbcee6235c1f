#include "platform/settings/move_aside.h"

#include <fcntl.h>
#include <unistd.h>

#include <system_error>

namespace ashblade {

std::filesystem::path moveFileAside(const std::filesystem::path& file, std::time_t when, std::string& error) {
  std::tm utc{};
  gmtime_r(&when, &utc);
  char stamp[64];
  if (std::strftime(stamp, sizeof stamp, ".corrupt-%Y%m%d-%H%M%S", &utc) == 0) stamp[0] = '\0';

  std::filesystem::path base = file;
  base += stamp;
  std::filesystem::path target = base;
  std::error_code ec;
  // Only this process touches its save folder, so check-then-rename is enough
  // to avoid replacing an earlier copy.
  for (int counter = 2; std::filesystem::exists(std::filesystem::symlink_status(target, ec)); ++counter) {
    if (counter > 1000) {
      error = "cannot move '" + file.string() + "' aside: too many copies named '" + base.string() + "*'";
      return {};
    }
    target = base;
    target += "-";  // two appends: `"-" + std::to_string(...)` trips a false GCC 12 -Wrestrict at -O3
    target += std::to_string(counter);
  }

  std::filesystem::rename(file, target, ec);
  if (ec) {
    error = "cannot move '" + file.string() + "' aside to '" + target.string() + "': " + ec.message();
    return {};
  }
  // Best effort: make the rename durable so the next start does not see the
  // damaged file again under its real name.
  std::filesystem::path folder = file.parent_path();
  if (folder.empty()) folder = ".";
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return target;
}

}  // namespace ashblade
