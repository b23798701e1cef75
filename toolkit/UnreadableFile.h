#pragma once
#include <string>

// For the files the app reads and later saves over: a read that fails means "cannot read",
// never "missing" or "empty", and no save replaces what could not be read.

// The whole file in text; else the error (an errno value) that kept it from being read: ENOENT
// or ENOTDIR where there is no such file.
int readWholeFile(const std::string &path, std::string &text);

// Gives a file that could not be read a second name beside it, "<path>.unreadable-<time>", by a
// hard link, which reads none of it: a save that then replaces the path leaves those bytes, and
// the mode the file had, for the user. The second name; else empty, with the reason in why.
std::string keepUnreadableAside(const std::string &path, std::string &why);
