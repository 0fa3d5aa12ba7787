/*
 * Checks that a folder can be written and has room, then claims it by holding an exclusive lock on
 * a file inside it. Take runs the checks in that order and keeps the open descriptor only when all
 * of them pass; Release closes it, which gives the lock up.
 */
#include "desktop/data_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace desktop {
namespace {

std::string Unwritable(const std::filesystem::path& folder, int reason) {
  return fmt::format("the data folder {} cannot be written ({}); the game keeps its progress there", folder.string(),
                     std::strerror(reason));
}

}  // namespace

DataFolder::~DataFolder() { Release(); }

bool DataFolder::Take(const std::filesystem::path& folder, std::string& error) {
  // A folder held before is let go first, so a failed call leaves nothing held.
  Release();
  if (::access(folder.c_str(), W_OK) != 0) {
    error = Unwritable(folder, errno);
    return false;
  }
  std::error_code failure;
  const auto space = std::filesystem::space(folder, failure);
  // When the free space cannot be read, the check is passed over.
  if (!failure && space.available < kLeastFreeBytes) {
    error = fmt::format("the disk of the data folder {} is full ({} KiB free); make room and start the game again",
                        folder.string(), space.available / 1024);
    return false;
  }
  const auto file = folder / kLockFile;
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Unwritable(folder, errno);
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // close may overwrite errno, so the reason is saved first.
    const int reason = errno;
    ::close(fd);
    error =
        reason == EWOULDBLOCK
            ? fmt::format("another copy of the game is running on the data folder {}; close it first", folder.string())
            : fmt::format("the data folder {} cannot be locked ({})", folder.string(), std::strerror(reason));
    return false;
  }
  lock_fd_ = fd;
  return true;
}

void DataFolder::Release() {
  if (lock_fd_ < 0) return;
  ::close(lock_fd_);
  lock_fd_ = -1;
}

}  // namespace desktop
