#include "TakeNote.h"
#include "AtomicFile.h"
#include "JsonReader.h"
#include "MovieBoxes.h"
#include "PlaceUnderName.h"
#include "UnreadableFile.h"
#include "ofLog.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
const char *const Module = "TakeNote";

std::string firstLine(const std::string &path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

// When the process started: the boot and the clock ticks since it, which set the writer apart
// from a later process given the same id. Empty when the system does not tell.
std::string processStart(pid_t pid) {
  std::string stat = firstLine("/proc/" + std::to_string(pid) + "/stat");
  size_t name = stat.rfind(')');  // the command's name may hold spaces and parentheses
  if (name == std::string::npos) return "";
  std::istringstream fields(stat.substr(name + 1));
  std::string field;
  for (int i = 3; i <= 22; ++i) fields >> field;  // the 22nd field is the start
  std::string boot = firstLine("/proc/sys/kernel/random/boot_id");
  return fields && !boot.empty() ? boot + "/" + field : "";
}

// Whether the note's writer may be writing its part still. This process, at its start, is the
// writer only of a note it wrote itself.
bool writerRuns(pid_t pid, const std::string &start) {
  if (pid == getpid()) return !start.empty() && start == processStart(pid);
  if (pid <= 0 || (kill(pid, 0) != 0 && errno != EPERM)) return false;
  std::string now = processStart(pid);
  return start.empty() || now.empty() || now == start;
}

// Whether the file is a whole movie: an index, top-level boxes that fill it to its end, and every
// byte of it readable.
bool wholeMovie(const fs::path &path) {
  std::error_code ec;
  uint64_t size = fs::file_size(path, ec);
  std::vector<MovieBox> boxes = readTopLevelBoxes(path.string());
  bool indexed = std::any_of(boxes.begin(), boxes.end(), [](const MovieBox &box) { return box.type == "moov"; });
  std::string why;
  return !ec && indexed && boxes.back().offset + boxes.back().size == size && readsWhole(path.string(), why);
}

// Whether the part is gone: another start that took no lock either has handled it meanwhile, or
// its user has taken it away. Nothing is left to tell of it.
bool gone(const fs::path &part) {
  std::error_code ec;
  return !fs::exists(part, ec) && !ec;
}

// Handles one note left by an ended run; the note goes once nothing is left to do.
void recoverLeftTake(const fs::path &notePath) {
  std::string text, take, part;
  bool copy = false;
  pid_t pid = 0;
  std::string start;
  int error = readWholeFile(notePath.string(), text);
  if (error == ENOENT) return;  // handled by another start since the folder was read
  if (error) {
    ofLogWarning(Module) << "Cannot read the note of a take, " << notePath.string() << ": " << std::strerror(error)
                         << ". It stays until a start can read it.";
    return;
  }
  try {
    std::istringstream in(text);
    nlohmann::json note = JsonReader::readValue(in);
    take = note.at("take").get<std::string>();
    part = note.at("part").get<std::string>();
    copy = note.at("copy").get<bool>();
    pid = JsonReader::intValue(note.at("pid"));
    start = note.at("start").get<std::string>();
  } catch (const nlohmann::json::exception &e) {
    ofLogWarning(Module) << "Cannot read the note of a take, " << notePath.string() << ": " << e.what();
    return;
  }
  if (writerRuns(pid, start)) return;
  fs::path takePath(take), partPath(part);
  std::string partName = partPath.filename().string(), prefix = "." + takePath.filename().string() + ".";
  // The note leads only to a part the recorder names beside its take.
  if (partPath.parent_path() != takePath.parent_path() || partName.rfind(prefix, 0) != 0 ||
      partPath.extension() != ".part") {
    ofLogWarning(Module) << "The note " << notePath.string() << " names no part of its take; left alone.";
    return;
  }
  std::error_code ec;
  bool there = fs::exists(partPath, ec);
  if (ec) {
    ofLogWarning(Module) << "Cannot look for " << part << ", the part of the take " << take << " that an ended run "
                         << "was writing: " << ec.message() << ". Its note stays until a start can look.";
    return;
  }
  if (!there) {
    // A folder that is not there (a drive not mounted) may still hold the part at a later start.
    if (fs::is_directory(takePath.parent_path(), ec)) fs::remove(notePath, ec);
    return;
  }
  std::string why;
  PartEnds ends;
  // A rewrite's copy is not needed beside a whole take; else it is looked at as a recording's part.
  bool notNeeded = copy && wholeMovie(takePath);
  PartContents held = notNeeded ? PartContents::NoPicture : readPartContents(part, why, &ends);
  if (held == PartContents::Unreadable) {
    if (gone(partPath)) return;
    ofLogWarning(Module) << "Cannot read " << part << ", the part of the take " << take << " that an ended run was "
                         << "writing: " << why << ". It stays, with its note, until a start can read it.";
    return;
  }
  // Bytes that reached the part after it was judged (a writer in another PID namespace runs on)
  // were not read: such a part is neither cut nor removed.
  if (!notNeeded) {
    uint64_t now = fs::file_size(partPath, ec);
    if (!ec && now != ends.judged) {
      ofLogWarning(Module) << part << ", the part of the take " << take << " that an ended run was writing, changed "
                           << "while it was read (" << ends.judged << " bytes, now " << now << "). It stays, with its "
                           << "note, until a start reads it as it is.";
      return;
    }
  }
  if (held == PartContents::NoPicture) {
    // A part that holds no picture (its run ended before a sample of it was written) is no take.
    if (!fs::remove(partPath, ec)) {
      if (!ec) return;  // gone meanwhile
      ofLogWarning(Module) << "Cannot remove " << part << ": " << ec.message() << ". It stays, with its note.";
      return;
    }
    if (notNeeded)
      ofLogNotice(Module) << "Removed " << part << ", a copy that an unfinished rewrite left beside the whole take "
                          << take;
    else if (copy)
      ofLogNotice(Module) << "Removed " << part << ", a copy that an unfinished rewrite of the take " << take
                          << " left: it holds no picture";
    else
      ofLogNotice(Module) << "Nothing of the take " << take << " had reached the disk when the run writing it ended; "
                          << "removed its part " << part;
  } else {
    // What a cut or a crash left after the last fragment is of no use to a player, and some
    // refuse the movie for it.
    if (ends.playable < ends.judged) fs::resize_file(partPath, ends.playable, ec);
    fs::path placed = placeUnderName(partPath, takePath, why);
    if (placed.empty()) {
      if (gone(partPath)) return;
      ofLogWarning(Module) << "Cannot put the take that an ended run left in " << part << " under its name "
                           << take << ": " << why << "; it stays there until the next start.";
      return;
    }
    ofLogNotice(Module) << "Recovered the take that an ended run was writing: " << placed.string()
                        << (placed == takePath ? "" : " (" + take + " is taken)");
  }
  fs::remove(notePath, ec);
}
} // namespace

TakeNote::TakeNote(std::string folder) : folder(std::move(folder)) {}

void TakeNote::write(const std::string &take, const std::string &part, bool copy) {
  if (folder.empty()) return;
  std::error_code ec;
  if (path.empty()) {
    static std::atomic<unsigned> count{0};
    fs::create_directories(folder, ec);
    // A note an earlier run with the same id left stays until a start has handled it.
    do path = folder + "/" + std::to_string(getpid()) + "-" + std::to_string(++count) + ".json";
    while (fs::exists(path, ec));
  }
  nlohmann::json note = {
      {"take", take}, {"part", part}, {"copy", copy}, {"pid", int(getpid())}, {"start", processStart(getpid())}};
  std::string why;
  if (!writeFileAtomically(path, note.dump(2) + "\n", &why))
    ofLogWarning(Module) << "Cannot keep a note of the take " << take << " in " << folder << ": " << why;
}

void TakeNote::remove() {
  if (path.empty()) return;
  std::error_code ec;
  fs::remove(path, ec);
  path.clear();
}

void TakeNote::recoverLeftTakes(const std::string &folder) {
  // One start at a time: another one meanwhile leaves the notes to it, rather than find a part
  // that one has just placed or a note it has just removed. The lock is on a file opened for
  // writing, as a network file system locks no other, and goes with the process. A start that
  // can take no lock goes on, and leaves alone what another one handles meanwhile.
  int lock = open((folder + "/recovery.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (lock >= 0 && flock(lock, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    close(lock);
    return;
  }
  std::vector<fs::path> notes, halfWritten;
  std::error_code ec;
  for (fs::directory_iterator entry(folder, ec), end; !ec && entry != end; entry.increment(ec)) {
    // "<pid>-<n>.json.tmp-XXXXXX": a note its writer was killed writing; the one it was to
    // replace, if any, is whole.
    bool half = entry->path().filename().string().find(".json.tmp-") != std::string::npos;
    if (entry->path().extension() == ".json") notes.push_back(entry->path());
    else if (half) halfWritten.push_back(entry->path());
  }
  // A folder not made yet holds no note. The notes of one that cannot be read stay for a start
  // that can; those read meanwhile are handled.
  if (ec && ec != std::errc::no_such_file_or_directory)
    ofLogWarning(Module) << "Cannot read the notes of takes in " << folder << ": " << ec.message()
                         << ". Those not read stay until a start can read them.";
  for (const fs::path &note : notes) recoverLeftTake(note);
  // Such a file tells no start of its writer: an id that runs may be it, this process's at its
  // start is not.
  for (const fs::path &note : halfWritten)
    if (!writerRuns(pid_t(std::atoi(note.filename().c_str())), "")) fs::remove(note, ec);
  if (lock >= 0) close(lock);
}
