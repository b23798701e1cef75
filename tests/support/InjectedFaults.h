#pragma once
#include <functional>
#include <string>

// Faults put into the C library's calls of this process, as a failing drive or file system would
// give them: the test's own calls, the app's, the C++ library's and FFmpeg's alike. They hold
// while an instance lives, and in the processes forked meanwhile. Only a test program that links
// InjectedFaults.cpp has them; there the calls cost nothing more while none is set.
class InjectedFaults {
public:
  InjectedFaults() = default;
  ~InjectedFaults();
  InjectedFaults(const InjectedFaults &) = delete;
  InjectedFaults &operator=(const InjectedFaults &) = delete;

  // The nth read of the file from now on (from 1, through any descriptor of it) fails, once, with
  // EIO; the reads after it work.
  void failRead(const std::string &path, int nth);
  // Every read of the file fails with EIO, as where a sector stays bad.
  void failEveryRead(const std::string &path);
  // The action runs before the nth read of the file from now on, in the thread that reads.
  void beforeRead(const std::string &path, int nth, std::function<void()> action);
  // The reads of the file are counted, with no fault.
  void countReads(const std::string &path);
  // Every read of the file first waits so long, as on a slow drive.
  void slowReads(const std::string &path, int milliseconds);
  // Listing the folder fails with EIO once its entries have been read.
  void failListing(const std::string &folder);
  // Every lock fails: with EBADF on a descriptor not open for writing, as on a network file
  // system (onlyForWriting); else with ENOLCK, as where none can be taken.
  void failLocks(bool onlyForWriting);
  // Every hard link fails with EPERM, as on a file system that has none.
  void failLinks();
  // Every fsync fails with EIO, as where the drive cannot take what was written.
  void failSyncs();
  // The reads so far of the file that the calls above named.
  int reads() const;
};
