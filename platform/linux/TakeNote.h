#pragma once
#include <string>

// A note, in a folder of the app's data, of a take this process is writing, so that the take
// outlives the process: it names the take, the part written beside it and the writer (its
// process id and when that process started). The note goes once the take is in place or has
// failed; a note that stays was left by a run that ended mid-take, and the next start finds its
// part with it.
class TakeNote {
public:
  // folder: where the notes are kept; empty: none is.
  explicit TakeNote(std::string folder = "");

  // Notes the part being written: the recording itself, or (copy) the standard rewrite of a
  // take already whole under its name. Replaces this take's earlier note; a note that cannot be
  // written is logged and the take goes on.
  void write(const std::string &take, const std::string &part, bool copy);
  // The take is in place or has failed: nothing is left to find.
  void remove();

  // At start-up, for each note whose writer no longer runs: a recording's part goes under the
  // take's name, or beside it as "<name> (recovered)" when that name is taken now, with every
  // picture it holds (a fragment cut short keeps those before the cut; what a cut or a crash
  // left after the last fragment goes: a header box with no samples after it, the start of a
  // box, zeros to the end; damage with more after it stays, as it is); it is removed only when,
  // read whole, it holds none, and stays with its note when it or its folder cannot be read, a
  // read fails, or damage hides what it holds. A rewrite's copy is removed when the take under
  // the name is whole and readable, else handled the same way. Each is logged with where it
  // went. A part of a writer that runs is never touched, and a note this process's id wrote in
  // an earlier run (every run in a container has the same id) is of an ended one. A note that a
  // run was killed writing, left half written beside its name, is removed unless its writer's
  // id runs; this process writes no note meanwhile, so one with its id is an earlier run's. A
  // note, or the folder, that cannot be read is logged and stays. One start at a time does all
  // this: another one meanwhile leaves it to that one; where no lock can be taken, a start
  // leaves alone, untold, what another has handled meanwhile.
  static void recoverLeftTakes(const std::string &folder);

private:
  std::string folder;
  std::string path;  // of this take's note, once written
};
