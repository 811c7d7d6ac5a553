#pragma once
// Files as the picture readers and writers need them: a whole file read into memory with a size
// limit, and AtomicFile, a file written beside its target and moved into place only when it is
// complete, so a failed save leaves what was there untouched.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The bytes of the file at path. Raises PictureError when it cannot be opened or read, is not a
// regular file, or is larger than maxSize ("Die Datei „…“ ist zu groß für <what>.").
std::vector<std::uint8_t> ReadFileBytes(const std::string& path, std::int64_t maxSize,
                                        const std::string& what);

// The picture error for a file whose contents cannot be decoded, naming the file:
// "Die Datei „path“ kann nicht gelesen werden: <detail>"
[[noreturn]] void ThrowUnreadable(const std::string& path, const std::string& detail);

// Why a file operation failed, in German, from an errno value ("der Ordner fehlt", ...).
std::string FileErrorReason(int error);

// A new file beside Target with a name of its own. Write() appends; Commit() makes it durable and
// renames it over Target. Until Commit() succeeds, the destructor removes the temporary file. Every
// failure raises PictureError "Die Datei „Target“ kann nicht geschrieben werden: <reason>." (the
// noun is the caller's: "Die Szenendatei" for a scene).
class AtomicFile {
public:
  explicit AtomicFile(std::string target, std::string noun = "Die Datei");
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Appends size bytes; false (and the reason kept for Fail) when the write fails.
  bool Write(const void* data, std::size_t size);
  void Commit();
  // Gives up: removes the temporary file and raises the error with reason, or with the reason of
  // the failed Write when reason is empty.
  [[noreturn]] void Fail(const std::string& reason = "");

private:
  std::string Target;
  std::string Noun;
  std::string Temporary;
  int Fd = -1;
  int WriteErrno = 0;
};
