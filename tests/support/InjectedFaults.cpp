/*
 * Puts wrappers before the C library's file calls, steered by one record of faults that the whole
 * process shares. A wrapper finds the real function once, then consults the record while its set
 * flag is raised, and either reports an error through errno or passes the call on. The class's
 * methods fill the record and raise the flag. Instances share the record, so destroying one clears
 * the faults that another has set.
 */
#include "InjectedFaults.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <limits.h>
#include <mutex>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

// The calls below take the C library's place for the whole process (the program's own symbols
// come first); each hands over to the library's own once it has looked for its fault.

namespace {
// OnlyForWriting lets a lock through just on descriptors that are open for writing.
enum class Locks { Work, OnlyForWriting, None };

// The atomics are read without the mutex; the other fields are used under it. failAt and actionAt
// are absolute read counts, and 0 matches no read because the count is raised before it is
// compared.
struct Faults {
  std::atomic<bool> set{false};
  std::mutex mutex;
  std::string file;  // as /proc names the file of a descriptor
  int failAt = 0;
  bool failAll = false;
  int actionAt = 0;
  std::function<void()> action;
  int delayMs = 0;
  int reads = 0;
  std::string folder;
  std::atomic<Locks> locks{Locks::Work};
  std::atomic<bool> failLinks{false};
  std::atomic<bool> failSyncs{false};
};

Faults &faults() {
  static Faults *shared = new Faults;  // outlives every thread that reads
  return *shared;
}

// The links in /proc show paths with symbolic links resolved, so a name must take that form to
// match. The weak variant also accepts a file that does not exist yet.
std::string canonical(const std::string &path) {
  std::error_code ec;
  std::filesystem::path named = std::filesystem::weakly_canonical(path, ec);
  return ec ? path : named.string();
}

std::string fileOf(int fd) {
  char link[64], target[PATH_MAX];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  // readlink adds no terminating null, so the string is built from the length.
  ssize_t length = readlink(link, target, sizeof target - 1);
  return length > 0 ? std::string(target, size_t(length)) : "";
}

template <typename Call> Call next(const char *name) { return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name)); }

// The error a read of the descriptor meets, after the wait it meets; 0 for none.
int readFault(int fd) {
  Faults &f = faults();
  // Keeps calls cheap without faults: no lock and no look into /proc.
  if (!f.set) return 0;
  std::string file = fileOf(fd);
  int delayMs, error = 0;
  std::function<void()> action;
  {
    std::lock_guard<std::mutex> lock(f.mutex);
    if (f.file.empty() || file != f.file) return 0;
    // The increment stands first so that reads are counted even while all of them fail.
    if (++f.reads == f.failAt || f.failAll) error = EIO;
    if (f.reads == f.actionAt) action = f.action;
    delayMs = f.delayMs;
  }
  // The mutex is released by now, so the action may itself read files or set faults without a
  // deadlock, and a slow read does not hold up other threads.
  if (action) action();
  std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
  return error;
}

// One file is watched at a time. Naming another restarts the count, while faults already set stay
// and apply to the new file; naming the same file again keeps the count.
void setFile(const std::string &path) {
  Faults &f = faults();
  std::string file = canonical(path);
  std::lock_guard<std::mutex> lock(f.mutex);
  if (f.file != file) f.reads = 0;
  f.file = file;
  f.set = true;
}
} // namespace

extern "C" {
ssize_t read(int fd, void *bytes, size_t count) {
  static auto real = next<ssize_t (*)(int, void *, size_t)>("read");
  // A failed read never reaches the library, so the file position stays and a later read gets the
  // same bytes.
  if (int error = readFault(fd)) {
    errno = error;
    return -1;
  }
  return real(fd, bytes, count);
}

ssize_t pread64(int fd, void *bytes, size_t count, off64_t offset) {
  static auto real = next<ssize_t (*)(int, void *, size_t, off64_t)>("pread64");
  if (int error = readFault(fd)) {
    errno = error;
    return -1;
  }
  return real(fd, bytes, count, offset);
}

// Goes through pread64 so that one call counts as one read.
ssize_t pread(int fd, void *bytes, size_t count, off_t offset) { return pread64(fd, bytes, count, offset); }

// readdir returns null both at the end and on an error, and only errno tells them apart. Setting
// it at the end turns a complete listing into a failed one; entries pass through untouched.
static dirent64 *listed(DIR *dir, dirent64 *entry) {
  Faults &f = faults();
  if (entry || !f.set) return entry;
  std::string folder = fileOf(dirfd(dir));
  std::lock_guard<std::mutex> lock(f.mutex);
  if (!f.folder.empty() && folder == f.folder) errno = EIO;
  return nullptr;
}

dirent64 *readdir64(DIR *dir) {
  static auto real = next<dirent64 *(*)(DIR *)>("readdir64");
  return listed(dir, real(dir));
}

dirent *readdir(DIR *dir) {
  static auto real = next<dirent *(*)(DIR *)>("readdir");
  return reinterpret_cast<dirent *>(listed(dir, reinterpret_cast<dirent64 *>(real(dir))));
}

int link(const char *from, const char *to) noexcept {
  static auto real = next<int (*)(const char *, const char *)>("link");
  if (faults().set && faults().failLinks) {
    errno = EPERM;
    return -1;
  }
  return real(from, to);
}

int fsync(int fd) {
  static auto real = next<int (*)(int)>("fsync");
  if (faults().set && faults().failSyncs) {
    errno = EIO;
    return -1;
  }
  return real(fd);
}

int flock(int fd, int operation) noexcept {
  static auto real = next<int (*)(int, int)>("flock");
  Faults &f = faults();
  Locks locks = f.set ? f.locks.load() : Locks::Work;
  // The operation is not looked at, so unlocking fails as well.
  if (locks == Locks::None || (locks == Locks::OnlyForWriting && (fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY)) {
    errno = locks == Locks::None ? ENOLCK : EBADF;
    return -1;
  }
  return real(fd, operation);
}
}

// Resets the read count too, so the next instance starts from 0.
InjectedFaults::~InjectedFaults() {
  Faults &f = faults();
  std::lock_guard<std::mutex> lock(f.mutex);
  f.set = false;
  f.file.clear();
  f.failAt = f.delayMs = f.reads = f.actionAt = 0;
  f.failAll = false;
  f.action = nullptr;
  f.failLinks = false;
  f.failSyncs = false;
  f.folder.clear();
  f.locks = Locks::Work;
}

void InjectedFaults::failRead(const std::string &path, int nth) {
  // setFile takes the mutex itself, so it has to return before the lock below is taken.
  setFile(path);
  std::lock_guard<std::mutex> lock(faults().mutex);
  // After 3 reads, nth 1 gives 4, which the very next read reaches.
  faults().failAt = faults().reads + nth;
}

void InjectedFaults::failEveryRead(const std::string &path) {
  setFile(path);
  std::lock_guard<std::mutex> lock(faults().mutex);
  faults().failAll = true;
}

void InjectedFaults::beforeRead(const std::string &path, int nth, std::function<void()> action) {
  setFile(path);
  std::lock_guard<std::mutex> lock(faults().mutex);
  faults().actionAt = faults().reads + nth;
  faults().action = std::move(action);
}

void InjectedFaults::countReads(const std::string &path) { setFile(path); }

void InjectedFaults::slowReads(const std::string &path, int milliseconds) {
  setFile(path);
  std::lock_guard<std::mutex> lock(faults().mutex);
  faults().delayMs = milliseconds;
}

void InjectedFaults::failListing(const std::string &folder) {
  std::string named = canonical(folder);
  std::lock_guard<std::mutex> lock(faults().mutex);
  // Kept apart from the watched file, so a listing fault and read faults can hold together.
  faults().folder = named;
  faults().set = true;
}

void InjectedFaults::failLocks(bool onlyForWriting) {
  std::lock_guard<std::mutex> lock(faults().mutex);
  faults().locks = onlyForWriting ? Locks::OnlyForWriting : Locks::None;
  faults().set = true;
}

void InjectedFaults::failLinks() {
  std::lock_guard<std::mutex> lock(faults().mutex);
  faults().failLinks = true;
  faults().set = true;
}

void InjectedFaults::failSyncs() {
  std::lock_guard<std::mutex> lock(faults().mutex);
  faults().failSyncs = true;
  faults().set = true;
}

// Failed reads count too; the number is of calls, not bytes.
int InjectedFaults::reads() const {
  std::lock_guard<std::mutex> lock(faults().mutex);
  return faults().reads;
}
