#pragma once
#include <string>

// Whether a file name has an extension of a picture the toolkit's image loader reads.
bool isImageFileName(const std::string &fileName);
