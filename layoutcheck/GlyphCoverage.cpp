/*
 * Gathers the texts the app can show and looks their characters up in the text fonts. The caller
 * passes the gathered texts and the chosen fonts on to the check, which therefore works on any
 * list of either. Names are taken from the services as they stand at the call, so entries not
 * loaded by then are not covered.
 */
#include "layoutcheck/GlyphCoverage.h"

#include "core/Formatting.h"
#include "core/UIStrings.h"
#include "graph/ShaderChainerService.h"
#include "online/LibraryFile.h"
#include "online/LibraryService.h"
#include "online/StrandService.h"
#include "sources/AvailableVideoSource.h"
#include "sources/VideoSourceService.h"

#include <imgui_internal.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>

namespace {

// The folders of the app's own sources: the layers above the toolkit.
const char *SourceFolders[] = {"app", "audio", "browsers", "core", "editor", "graph", "online",
                               "params", "platform", "shaders", "sources", "views", "widgets"};

void addLiterals(const std::filesystem::path &file, std::vector<std::string> &texts) {
  std::ifstream in(file);
  std::stringstream content;
  content << in.rdbuf();
  // Captures what stands between the quotes as written: an escaped quote does not end the literal,
  // and \n stays a backslash and an n. A literal cannot run over a line end.
  static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
  std::string source = content.str();
  for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it)
    texts.push_back((*it)[1].str());
}

// Walks arrays and objects to any depth. Only values are gathered: an object's keys, numbers,
// booleans and nulls are passed over.
void addStrings(const nlohmann::json &value, std::vector<std::string> &texts) {
  if (value.is_string()) texts.push_back(value.get<std::string>());
  if (value.is_structured())
    for (const auto &item : value) addStrings(item, texts);
}

} // namespace

std::vector<std::string> GlyphCoverage::appTexts(const std::string &sourceFolder) {
  std::vector<std::string> texts;
  addStrings(UIStrings::strings, texts);
  for (const auto &shader : ShaderChainerService::getService()->allAvailableShaders) texts.push_back(shader->name);
  for (const auto &source : VideoSourceService::getService()->availableVideoSources()) {
    texts.push_back(source->name);
    texts.push_back(source->category);
  }
  StrandService *strands = StrandService::getService();
  for (const auto &list : {strands->availableStrands(), strands->templateStrands()})
    for (const auto &strand : list) texts.push_back(strand->name);
  LibraryService *library = LibraryService::getService();
  {
    // The credits are read under their mutex, which the enclosing block releases before the slow
    // walk through the source folders.
    std::lock_guard<std::mutex> lock(library->creditsMutex);
    for (const auto &[type, credit] : library->credits)
      texts.insert(texts.end(), {credit->name, credit->credit, credit->description});
  }
  for (const auto &[id, file] : library->libraryFiles) texts.push_back(file->name);
  if (sourceFolder.empty()) return texts;
  for (const char *folder : SourceFolders) {
    // With the error code, a folder that cannot be opened gives an empty walk instead of an
    // exception.
    std::error_code error;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(sourceFolder + "/" + folder, error)) {
      std::string extension = entry.path().extension().string();
      if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h")) addLiterals(entry.path(), texts);
    }
  }
  return texts;
}

// Findings name a font by its index in this list, so reordering it changes their meaning: font 3
// is bold18.
std::vector<ImFont *> GlyphCoverage::textFonts(const FontSet &set) {
  return {set.medium72, set.medium24, set.medium20, set.bold18,   set.bold16,
          set.regular13, set.bold15,  set.regular15, set.regular32};
}

GlyphCoverage::Report GlyphCoverage::check(const std::vector<std::string> &texts, const std::vector<ImFont *> &fonts) {
  Report report;
  report.texts = int(texts.size());
  std::set<unsigned int> missing;
  for (const std::string &text : texts) {
    const char *at = text.c_str(), *end = at + text.size();
    while (at < end) {
      unsigned int c = 0;
      // Steps by the bytes of one character: "é" takes two and gives U+00E9.
      at += ImTextCharFromUtf8(&c, at, end);
      // Control characters such as a line break need no glyph. A character already found missing
      // is skipped, so its finding quotes the first text that uses it.
      if (c < 0x20 || missing.count(c)) continue;
      for (size_t i = 0; i < fonts.size(); ++i) {
        // The lookup without fallback matters: FindGlyph would return the substitute glyph and
        // hide the gap. A null font counts as lacking the character.
        if (fonts[i] != nullptr && fonts[i]->FindGlyphNoFallback(ImWchar(c)) != nullptr) continue;
        missing.insert(c);
        report.findings.push_back(formatString("U+%04X not in text font %d, used in \"%s\"", c, int(i), text.c_str()));
        // One finding per character, for the first font that lacks it; later fonts may lack it
        // too.
        break;
      }
    }
  }
  report.missing = int(missing.size());
  return report;
}
