/*
 * Checks that a plain file name has no folder part and no leading dot, while spaces and non-ASCII
 * letters pass.
 */
#include "core/FileNames.h"

#include <gtest/gtest.h>

TEST(FileNames, RefusesNamesThatAreNotOnePlainFileName) {
  for (const char *bad : {"", "../x", "a/b", "a\\b", ".hidden", ".", ".."}) EXPECT_FALSE(isPlainFileName(bad)) << bad;
  for (const char *good : {"My Preset", "x", "strand-2026.json", "é"}) EXPECT_TRUE(isPlainFileName(good)) << good;
}
