// The one reader and the one atomic writer of every file the game handles.
// Paths are opened through FilePath: on Windows that turns the game's UTF-8
// into the wide characters the system's calls take.
#include "platform/file_io.h"

#include "core/file_path.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#else
#include <signal.h>
#include <unistd.h>
#endif

namespace tabi {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
constexpr int ReadFlags = _O_RDONLY | _O_BINARY;
constexpr int CreateFlags = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY;
int SyncFile(int fd) { return _commit(fd); }
int ProcessId() { return _getpid(); }
bool ProcessAlive(std::int64_t) { return false; }
void SyncDirectory(const std::string&) {}  // Windows has no handle to flush a folder with
#else
// Without blocking: opening a FIFO for reading would wait for a writer.
constexpr int ReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
// A fresh file only: nothing planted at the temporary name is followed.
constexpr int CreateFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
int SyncFile(int fd) { return fsync(fd); }
int ProcessId() { return static_cast<int>(getpid()); }
bool ProcessAlive(std::int64_t pid) { return pid > 0 && (kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }
void SyncDirectory(const std::string& dir) {
  const int fd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)fsync(fd);  // some file systems cannot flush a directory; the rename stands anyway
  close(fd);
}
#endif

std::string Reason(int err) { return std::strerror(err); }

// Closes the descriptor however the function leaves.
class TDescriptor {
 public:
  explicit TDescriptor(int fd) : fd_(fd) {}
  ~TDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now; false (errno set) when the close reports an error.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

int OpenRetrying(const fs::path& path, int flags, int mode = 0) {
  int fd = -1;
  do {
#ifdef _WIN32
    fd = ::_wopen(path.c_str(), flags, mode);
#else
    fd = ::open(path.c_str(), flags, mode);
#endif
  } while (fd < 0 && errno == EINTR);
  return fd;
}

EInOutError TooLarge(const std::string& path, std::size_t maxBytes) {
  return EInOutError("cannot read " + path + ": it is larger than " + std::to_string(maxBytes) + " bytes");
}

TReadFaultHook& ReadHook() {
  static TReadFaultHook hook;
  return hook;
}

// Reads to the end, never more than maxBytes.
TBytes ReadAll(int fd, const std::string& path, std::size_t sizeHint, std::size_t maxBytes) {
  TBytes bytes(std::min(sizeHint, maxBytes) + 1);
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size()) {
      if (got > maxBytes) throw TooLarge(path, maxBytes);
      bytes.resize(std::min(maxBytes + 1, std::max<std::size_t>(bytes.size() * 2, 4096)));
    }
    if (ReadHook() && ReadHook()(path)) throw EInOutError("cannot read " + path + ": " + Reason(EIO));
    const auto n = ::read(fd, bytes.data() + got, static_cast<unsigned>(bytes.size() - got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw EInOutError("cannot read " + path + ": " + Reason(errno));
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  if (got > maxBytes) throw TooLarge(path, maxBytes);
  bytes.resize(got);
  return bytes;
}

TWriteFaultHook& FaultHook() {
  static TWriteFaultHook hook;
  return hook;
}

void CallHook(TWriteStep step, std::size_t written) {
  if (FaultHook()) FaultHook()(step, written);
}

// Small chunks so that a fault hook can stop a write half-way.
constexpr std::size_t ChunkSize = 512;

void WriteChunked(int fd, std::span<const std::uint8_t> data, const std::string& path) {
  std::size_t written = 0;
  while (written < data.size()) {
    const std::size_t n = std::min(ChunkSize, data.size() - written);
    const auto done = ::write(fd, data.data() + written, static_cast<unsigned>(n));
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) throw EInOutError("cannot write " + path + ": " + Reason(done < 0 ? errno : ENOSPC));
    written += static_cast<std::size_t>(done);
    CallHook(TWriteStep::Chunk, written);
  }
}

// The file a path finally names, its symbolic links followed.
fs::path FollowLinks(const std::string& path) {
  fs::path p = FilePath(path);
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(p, ec)) return p;
    const fs::path target = fs::read_symlink(p, ec);
    if (ec) throw EInOutError("cannot follow the link " + PathString(p) + ": " + ec.message());
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  throw EInOutError("cannot write " + path + ": too many symbolic links");
}

// ".PID-N.tmp": the temporary file is the target's name with it.
std::string TemporarySuffix() {
  static std::atomic<std::uint32_t> serial{0};
  return "." + std::to_string(ProcessId()) + "-" + std::to_string(serial++) + ".tmp";
}

// The process id in a temporary file's name "NAME.PID-N.tmp"; 0 for any other name.
std::int64_t TemporaryOwner(const std::string& name) {
  constexpr std::string_view Suffix = ".tmp";
  if (name.size() <= Suffix.size() || name.compare(name.size() - Suffix.size(), Suffix.size(), Suffix) != 0) return 0;
  const std::string stem = name.substr(0, name.size() - Suffix.size());
  const std::size_t dash = stem.rfind('-'), dot = stem.rfind('.', dash);
  if (dash == std::string::npos || dot == std::string::npos || dot == 0 || dash == stem.size() - 1) return 0;
  std::int64_t pid = 0;
  unsigned serial = 0;
  const char* begin = stem.data();
  const auto a = std::from_chars(begin + dot + 1, begin + dash, pid);
  const auto b = std::from_chars(begin + dash + 1, begin + stem.size(), serial);
  if (a.ec != std::errc() || a.ptr != begin + dash || b.ec != std::errc() || b.ptr != begin + stem.size()) return 0;
  return pid;
}

// name is how the messages call the temporary file.
void WriteTemporary(const fs::path& temp, const std::string& name, const fs::path& target,
                    std::span<const std::uint8_t> data) {
  const int fd = OpenRetrying(temp, CreateFlags, 0666);
  if (fd < 0) throw EInOutError("cannot create " + name + ": " + Reason(errno));
  TDescriptor file(fd);
#ifndef _WIN32
  // The new file keeps the permissions the player gave the old one.
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) (void)fchmod(fd, old.st_mode & 07777);
#else
  (void)target;
#endif
  WriteChunked(fd, data, name);
  if (SyncFile(fd) != 0) throw EInOutError("cannot write " + name + ": " + Reason(errno));
  if (!file.Close()) throw EInOutError("cannot write " + name + ": " + Reason(errno));
}

}  // namespace

bool FileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(FilePath(path), ec);
}

std::optional<TBytes> ReadFileIfPresent(const std::string& path, std::size_t maxBytes) {
  const int fd = OpenRetrying(FilePath(path), ReadFlags);
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT) return std::nullopt;
    throw EInOutError("cannot open " + path + ": " + Reason(err));
  }
  TDescriptor file(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0) throw EInOutError("cannot read " + path + ": " + Reason(errno));
  if (S_ISDIR(st.st_mode)) throw EInOutError("cannot read " + path + ": it is a directory");
  if (!S_ISREG(st.st_mode)) throw EInOutError("cannot read " + path + ": it is not a regular file");
  const auto size = static_cast<std::uint64_t>(st.st_size);
  if (size > maxBytes) throw TooLarge(path, maxBytes);
  return ReadAll(fd, path, static_cast<std::size_t>(size), maxBytes);
}

TBytes ReadWholeFile(const std::string& path, std::size_t maxBytes) {
  auto bytes = ReadFileIfPresent(path, maxBytes);
  if (!bytes) throw EInOutError("cannot open " + path + ": " + Reason(ENOENT));
  return std::move(*bytes);
}

void SetWriteFaultHook(TWriteFaultHook hook) { FaultHook() = std::move(hook); }

void SetReadFaultHook(TReadFaultHook hook) { ReadHook() = std::move(hook); }

void WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> data) {
  const fs::path target = FollowLinks(path);
  const std::string suffix = TemporarySuffix();
  fs::path temp = target;
  temp += suffix;
  try {
    WriteTemporary(temp, PathString(target) + suffix, target, data);
    CallHook(TWriteStep::BeforeRename, data.size());
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) throw EInOutError("cannot replace " + path + ": " + ec.message());
  } catch (const EInOutError&) {
    std::error_code ec;
    fs::remove(temp, ec);
    throw;
  }
  const fs::path dir = target.parent_path();
  SyncDirectory(dir.empty() ? std::string(".") : PathString(dir));
}

bool WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> data, std::string& error) {
  try {
    WriteFileAtomic(path, data);
    return true;
  } catch (const EInOutError& e) {
    error = e.what();
    return false;
  }
}

void RemoveLeftoverTemporaries(const std::string& dir) {
  std::error_code ec;
  for (fs::directory_iterator it(FilePath(dir), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code kindError;
    if (!it->is_regular_file(kindError) || it->is_symlink(kindError)) continue;
    const std::int64_t owner = TemporaryOwner(PathString(it->path().filename()));
    if (owner == 0 || (owner != ProcessId() && ProcessAlive(owner))) continue;
    std::error_code removeError;
    fs::remove(it->path(), removeError);
  }
}

bool CanCreateFileAt(const std::string& path, std::string& error) {
  std::error_code ec;
  if (fs::is_directory(FilePath(path), ec)) {
    error = path + " is a directory";
    return false;
  }
  fs::path dir = FilePath(path).parent_path();
  if (dir.empty()) dir = ".";
  if (!fs::exists(dir, ec)) {
    error = "the directory " + PathString(dir) + " does not exist";
    return false;
  }
  if (!fs::is_directory(dir, ec)) {
    error = PathString(dir) + " is not a directory";
    return false;
  }
  return true;
}

bool CanWriteInDirectory(const std::string& dir) {
  std::error_code ec;
  if (!fs::is_directory(FilePath(dir), ec)) return false;
#ifndef _WIN32
  // The system answers for modes, ACLs and read-only mounts without a file
  // made and removed, which would change the folder's time in a run that
  // writes nothing (watching a demo).
  return ::access(dir.c_str(), W_OK | X_OK) == 0;
#else
  // Windows' access() sees only the read-only attribute, not the folder's
  // rights (Program Files): a probe file tells.
  fs::path probe = FilePath(dir) / ".write-probe";
  probe += TemporarySuffix();
  const int fd = OpenRetrying(probe, CreateFlags, 0600);
  if (fd < 0) return false;
  ::close(fd);
  fs::remove(probe, ec);
  return true;
#endif
}

}  // namespace tabi
