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
// path; else empty, with the reason in why.
std::string keepBrokenCopy(const std::string &path, std::string &why);
