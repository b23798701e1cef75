#pragma once
#include <string>

// For the files the app reads and later saves over: a read that fails means "cannot read",
// never "missing" or "empty", and no save replaces what could not be read, nor what read whole
// but could not be used as it was.

// The whole file in text; else the error (an errno value) that kept it from being read: ENOENT
// or ENOTDIR where there is no such file.
int readWholeFile(const std::string &path, std::string &text);

// Gives a file that could not be read a second name beside it, "<path>.unreadable-<time>", by a
// hard link, which reads none of it: a save that then replaces the path leaves those bytes, and
// the mode the file had, for the user. The second name; else empty, with the reason in why.
std::string keepUnreadableAside(const std::string &path, std::string &why);

// Copies a file that read whole but cannot be used as it is (it does not parse, or holds what
// the reader skipped) to "<path>.broken-<time>" beside it, before a save replaces it. The copy's
// path; else empty, with the reason in why (the errno text of the read or write that failed).
std::string keepBrokenCopy(const std::string &path, std::string &why);

// Why a file is held from the saves: its bytes could not be kept aside when it was loaded, by a
// second name where it could not be read, or by a copy where it read but could not be used.
enum class FileHold { Unreadable, Broken };

// Before a save over a held file, tries again to keep its bytes the way the hold names. True when
// the save may go on: `kept` names where the bytes are now (the hold ends), or is empty where no
// file is there to keep (the hold ends only once the save is written: the file may be gone with
// its folder, a drive away for a moment). False while they still cannot be kept, with why saying
// so for the log: "could not be copied aside (No space left on device)", say.
bool keepHeldBytes(const std::string &path, FileHold hold, std::string &kept, std::string &why);

// What a hold knows its file by, whatever spelling of the path reaches it: the folder as the
// system resolves it (symlinked folders, "." and "..", a relative path), plus the file's name. A
// folder that is away is resolved as far as it exists.
std::string heldFileKey(const std::string &path);
