#pragma once
#include "core/ServiceContext.h"
#include "ofTexture.h"

#include <future>
#include <imgui.h>
#include <string>
#include <utility>
#include <vector>

// One complete set of GUI fonts at one rasterising density, with the style that goes with it.
// The set owns its atlas; FontService frees it.
struct FontSet {
  ImFontAtlas *atlas = nullptr;
  ofTexture texture;
  ImFont *medium72 = nullptr;
  ImFont *medium24 = nullptr;
  ImFont *medium20 = nullptr;
  ImFont *bold18 = nullptr;
  ImFont *bold16 = nullptr;
  ImFont *regular13 = nullptr;
  ImFont *bold15 = nullptr;
  ImFont *regular15 = nullptr;
  ImFont *regular32 = nullptr;
  ImFont *audioIcons15 = nullptr;
  ImFont *icons15 = nullptr;
  ImFont *icons24 = nullptr;
  ImFont *icons72 = nullptr;
  // The application's base style with its sizes multiplied by the set's factor.
  ImGuiStyle style;
};

// Every font of the user interface: a normal and a high-density set, and the editor fonts
// of "fonts/editor" that text sources, the text editor and the "Windows" effect choose from.
class FontService : public ContextService<FontService> {
public:
  FontService() = default;
  FontService(const FontService &) = delete;
  FontService &operator=(const FontService &) = delete;
  ~FontService();

  // Needs the GUI context, its base style and the OpenGL context. Builds the normal set; the
  // high-density set (several hundred megabytes of glyphs) is built the first time a
  // high-density display asks for it. Run again (a new application object), it starts over.
  void setup();
  // Scale 2 or more selects the high-density set. The chosen set's style replaces the live
  // style, so the style is scaled exactly once whatever the order of switches.
  void selectFontSet(float scale);
  // The path of the editor font with exactly this name, or empty text.
  std::string fontPathForName(const std::string &name) const;
  // A font of the current set, e.g. font(&FontSet::regular13); null (ImGui's default font)
  // before setup.
  ImFont *font(ImFont *FontSet::*role) const { return currentSet ? currentSet->*role : nullptr; }

  // Rasterises the normal set's glyphs on another thread for setup to take: main starts it
  // before the window opens, which takes longer. No GUI context may be made while it runs (the
  // GUI library counts allocations in the current context): waitForRasterising comes first.
  void beginRasterising();
  void waitForRasterising();

  void loadEditorFonts();
  // The set's atlas with its fonts added and its glyphs rasterised into RGBA pixels; no texture
  // or style yet.
  // Needs neither the GUI nor the OpenGL context.
  static FontSet rasterise(float factor);
  void buildFontSet(FontSet &set, float factor);
  // Frees the set's atlas and texture. No GUI context may still draw with it.
  static void releaseFontSet(FontSet &set);

  FontSet highDensitySet;
  FontSet normalSet;
  FontSet *currentSet = nullptr;
  // The live style when setup ran: what each set scales by its factor.
  ImGuiStyle baseStyle;
  // (name, absolute path), sorted by name; editorFontNames holds the names in the same order.
  std::vector<std::pair<std::string, std::string>> editorFonts;
  std::vector<std::string> editorFontNames;

private:
  std::future<FontSet> rasterised;
};
