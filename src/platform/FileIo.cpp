/*
 * Reads whole files into memory, and writes files so that the target changes only by a final
 * rename. AtomicFile creates a temporary file beside the target, Write appends to it and remembers
 * the first error, and Commit flushes, closes and renames it. An Fd of -1 and an empty Temporary
 * mean that there is nothing left to close or delete; Fail and the destructor both rely on this.
 */
#include "platform/FileIo.h"

#include "platform/Errors.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string Quoted(const std::string& path) { return "„" + path + "“"; }

[[noreturn]] void CannotOpen(const std::string& path) {
  throw PictureError("Die Datei " + Quoted(path) + " kann nicht geöffnet werden.");
}

// Creates a new file beside path with a name of its own; -1 (errno set) when that is impossible.
int CreateTemporary(const std::string& path, std::string& name) {
  static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  std::random_device seed;
  std::minstd_rand random(seed() ^ std::uint32_t(::getpid()));
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = path + ".tmp-";
    for (int i = 0; i < 6; ++i) name += Letters[random() % (sizeof Letters - 1)];
    // O_EXCL makes a taken name fail with EEXIST, so an existing file is never opened here; only
    // that error is worth trying another name.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::string& path, std::int64_t maxSize,
                                        const std::string& what) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) CannotOpen(path);
  std::vector<std::uint8_t> bytes;
  try {
    struct stat status {};
    // Checked on the open descriptor rather than the path, so the file examined is the one read.
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) CannotOpen(path);
    if (status.st_size > maxSize)
      throw PictureError("Die Datei " + Quoted(path) + " ist zu groß für " + what + ".");
    try {
      bytes.resize(std::size_t(status.st_size));
    } catch (const std::bad_alloc&) {
      throw PictureError("Für die Datei " + Quoted(path) + " reicht der Speicher nicht.");
    }
    std::size_t done = 0;
    // read may deliver less than asked, so each round continues at done. A file that grows
    // meanwhile is read only up to the size checked above, which keeps the limit.
    while (done < bytes.size()) {
      const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) throw PictureError("Die Datei " + Quoted(path) + " kann nicht gelesen werden.");
      if (n == 0) break;  // became shorter while we read
      done += std::size_t(n);
    }
    bytes.resize(done);
  } catch (...) {
    ::close(fd);
    throw;
  }
  ::close(fd);
  return bytes;
}

void ThrowUnreadable(const std::string& path, const std::string& detail) {
  throw PictureError("Die Datei " + Quoted(path) + " kann nicht gelesen werden: " + detail);
}

std::string FileErrorReason(int error) {
  switch (error) {
    case ENOENT:
      return "den Ordner gibt es nicht";
    case ENOTDIR:
      return "ein Teil des Pfades ist kein Ordner";
    case EISDIR:
      return "unter diesem Namen gibt es einen Ordner";
    case EACCES:
    case EPERM:
      return "keine Berechtigung";
    case ENOSPC:
    case EDQUOT:
      return "auf dem Datenträger ist kein Platz mehr";
    case EROFS:
      return "der Datenträger ist schreibgeschützt";
    case ENAMETOOLONG:
      return "der Name ist zu lang";
    case EIO:
      return "Ein-/Ausgabefehler";
    default:
      return std::strerror(error);
  }
}

AtomicFile::AtomicFile(std::string target, std::string noun)
    : Target(std::move(target)), Noun(std::move(noun)) {
  Fd = CreateTemporary(Target, Temporary);
  if (Fd < 0) {
    // Saved before later calls can change errno.
    const int error = errno;
    // The last name tried may belong to somebody else's file, which Fail would otherwise delete.
    Temporary.clear();
    Fail(FileErrorReason(error));
  }
  // A file that is replaced keeps its permissions.
  struct stat old {};
  if (::stat(Target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(Fd, old.st_mode & 0777);
}

AtomicFile::~AtomicFile() {
  if (Fd >= 0) ::close(Fd);
  if (!Temporary.empty()) ::unlink(Temporary.c_str());
}

bool AtomicFile::Write(const void* data, std::size_t size) {
  // After one failure every further call is refused, so later data cannot follow a gap, and Commit
  // raises the first error.
  if (WriteErrno != 0) return false;
  const auto* p = static_cast<const std::uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = ::write(Fd, p, std::min<std::size_t>(size, 1 << 30));
    if (n < 0) {
      if (errno == EINTR) continue;
      WriteErrno = errno;
      return false;
    }
    p += n;
    size -= std::size_t(n);
  }
  return true;
}

void AtomicFile::Commit() {
  if (WriteErrno != 0) Fail();
  // The data must reach the disk before the rename; otherwise a crash could leave the target's
  // name on an incomplete file.
  if (::fsync(Fd) != 0) Fail(FileErrorReason(errno));
  const int closed = ::close(Fd);
  // Set before the result is checked, so that Fail does not close the descriptor a second time.
  Fd = -1;
  if (closed != 0) Fail(FileErrorReason(errno));
  if (::rename(Temporary.c_str(), Target.c_str()) != 0) Fail(FileErrorReason(errno));
  // The file now bears the target's name, so the destructor has nothing to remove.
  Temporary.clear();
  // Make the new name last too; the data is in place, so a failure from here on loses none.
  const std::size_t slash = Target.find_last_of('/');
  // Keeping the slash makes "/a.bmp" give "/" rather than an empty path; a bare "a.bmp" gives ".".
  const std::string folder = slash == std::string::npos ? "." : Target.substr(0, slash + 1);
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

void AtomicFile::Fail(const std::string& reason) {
  const std::string why = reason.empty() ? FileErrorReason(WriteErrno) : reason;
  if (Fd >= 0) ::close(Fd);
  Fd = -1;
  if (!Temporary.empty()) ::unlink(Temporary.c_str());
  Temporary.clear();
  throw PictureError(Noun + " " + Quoted(Target) + " kann nicht geschrieben werden: " + why + ".");
}
