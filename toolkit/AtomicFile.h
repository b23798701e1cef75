#pragma once
#include <string>

// Writes the text to a temporary file beside the path, flushes it to disk and renames it over
// the path, so a crash or a full disk never leaves a half-written file. False (and a log
// line) when any step fails; the old file is then untouched. The file keeps its mode; a new
// one gets the mode the user's umask allows; either way its owner may read and write it. The
// reason of a failure goes to `why` when given.
bool writeFileAtomically(const std::string &path, const std::string &text, std::string *why = nullptr);
