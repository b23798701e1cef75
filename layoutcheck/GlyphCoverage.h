#pragma once
#include "core/FontService.h"

#include <imgui.h>
#include <string>
#include <vector>

// Whether the GUI's text fonts hold every character of the texts the app draws; a character
// they lack shows as "?". The texts: the interface strings file (the tutorial and the stage
// help among them), the catalogue's names and credits, and, given the checkout's folder, the
// string literals of its sources, which hold the labels and menus.
class GlyphCoverage {
public:
  struct Report {
    int texts = 0;
    // Characters that some text font lacks, each counted once.
    int missing = 0;
    // One line per missing character: its code point, the font and a text that uses it.
    std::vector<std::string> findings;
  };

  static std::vector<std::string> appTexts(const std::string &sourceFolder);
  // The fonts that draw text (not icons).
  static std::vector<ImFont *> textFonts(const FontSet &set);
  static Report check(const std::vector<std::string> &texts, const std::vector<ImFont *> &fonts);
};
