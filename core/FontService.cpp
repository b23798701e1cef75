#include "core/FontService.h"

#include "core/Formatting.h"
#include "ofFileUtils.h"
#include "ofGLHeaders.h"
#include "ofUtils.h"

#include <imgui_internal.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// Inclusive ranges closed by zero; the atlas keeps pointers to them.
const ImWchar audioIconRange[] = {0xF101, 0xF19B, 0};
const ImWchar materialIconRange[] = {0xE000, 0xF8FF, 0};
// icons72 holds only the icon glyphs the views draw (play, pause, save, close, heart, info,
// done, download, node mode): no view draws it at that size, and the whole range at 72 px
// was most of the atlas and of the start-up time.
// The characters of the app's texts: Latin-1 and general punctuation (dashes, the ellipsis,
// quotes) from the text face; arrows and geometric shapes, which it lacks, from DejaVu Sans
// merged into each text font.
const ImWchar textRanges[] = {0x0020, 0x00FF, 0x2000, 0x206F, 0};
const ImWchar symbolRanges[] = {0x2190, 0x21FF, 0x25A0, 0x25FF, 0};
const ImWchar largeIconRanges[] = {0xE034, 0xE034, 0xE037, 0xE037, 0xE161, 0xE161, 0xE2BD, 0xE2BD, 0xE5CD, 0xE5CD,
                                   0xE87D, 0xE87E, 0xE88E, 0xE88E, 0xE9F4, 0xE9F4, 0};

// Dear ImGui 1.86 has no rasteriser density: a denser set rasterises at factor times the size
// and draws the glyphs scaled back, so both sets lay text out at the same size.
ImFont *addFont(ImFontAtlas *atlas, const std::string &file, float size, float factor, const ImFontConfig &config,
                const ImWchar *ranges) {
  // The GUI library aborts on a file it cannot read or parse, so such a file is checked first.
  ofBuffer buffer = ofBufferFromFile(file);
  const auto *bytes = reinterpret_cast<const unsigned char *>(buffer.getData());
  int offset = buffer.size() > 0 ? stbtt_GetFontOffsetForIndex(bytes, 0) : -1;
  stbtt_fontinfo info;
  if (offset < 0 || !stbtt_InitFont(&info, bytes, offset)) {
    logMessage("Could not load font %s", file.c_str());
    return nullptr;
  }
  void *data = IM_ALLOC(buffer.size());
  std::memcpy(data, buffer.getData(), buffer.size());
  ImFont *font = atlas->AddFontFromMemoryTTF(data, int(buffer.size()), size * factor, &config, ranges);
  if (font != nullptr) font->Scale = 1.0f / factor;
  return font;
}

} // namespace

FontService::~FontService() {
  releaseFontSet(normalSet);
  releaseFontSet(highDensitySet);
}

void FontService::setup() {
  releaseFontSet(normalSet);
  releaseFontSet(highDensitySet);
  currentSet = nullptr;
  loadEditorFonts();
  baseStyle = ImGui::GetStyle();
  buildFontSet(normalSet, 1.0f);
}

void FontService::loadEditorFonts() {
  // Read again from the folder, never appended: a text made before setup loads the list early.
  editorFonts.clear();
  editorFontNames.clear();
  ofDirectory folder("fonts/editor");
  folder.listDir();
  for (const ofFile &file : folder.getFiles()) {
    std::string fileName = file.getFileName();
    size_t dot = fileName.rfind('.');
    editorFonts.emplace_back(dot == std::string::npos ? fileName : fileName.substr(0, dot), file.getAbsolutePath());
  }
  std::stable_sort(editorFonts.begin(), editorFonts.end(),
                   [](const auto &a, const auto &b) { return a.first < b.first; });
  for (const auto &font : editorFonts) editorFontNames.push_back(font.first);
}

void FontService::releaseFontSet(FontSet &set) {
  if (set.atlas) IM_DELETE(set.atlas);
  set = FontSet{};
}

void FontService::beginRasterising() {
  rasterised = std::async(std::launch::async, [] { return rasterise(1.0f); });
}

void FontService::waitForRasterising() {
  if (rasterised.valid()) rasterised.wait();
}

FontSet FontService::rasterise(float factor) {
  FontSet set;
  set.atlas = IM_NEW(ImFontAtlas)();
  ImFontConfig text;
  text.OversampleH = 1;
  text.OversampleV = 1;
  text.FontDataOwnedByAtlas = true;
  ImFontConfig icons = text;
  icons.MergeMode = false;

  auto path = [](const char *file) { return ofToDataPath(file, true); };
  std::string medium = path("fonts/Roboto-Medium.ttf");
  std::string bold = path("fonts/Roboto-Bold.ttf");
  std::string regular = path("fonts/Roboto-Regular.ttf");
  std::string material = path("fonts/MaterialIcons-Regular.ttf");
  // The bundle's copy of DejaVu Sans, which the editor fonts list too.
  std::string symbols = path("fonts/editor/DejaVu Sans.ttf");
  ImFontAtlas *atlas = set.atlas;
  ImFontConfig merged = text;
  merged.MergeMode = true;
  auto addTextFont = [&](const std::string &file, float size) {
    ImFont *font = addFont(atlas, file, size, factor, text, textRanges);
    if (font != nullptr) addFont(atlas, symbols, size, factor, merged, symbolRanges);
    return font;
  };
  set.medium72 = addTextFont(medium, 72);
  set.medium24 = addTextFont(medium, 24);
  set.medium20 = addTextFont(medium, 20);
  set.bold18 = addTextFont(bold, 18);
  set.bold16 = addTextFont(bold, 16);
  set.regular13 = addTextFont(regular, 13);
  set.bold15 = addTextFont(bold, 15);
  set.regular15 = addTextFont(regular, 15);
  set.regular32 = addTextFont(regular, 32);
  set.audioIcons15 = addFont(atlas, path("fonts/fontaudio.ttf"), 15, factor, text, audioIconRange);
  set.icons15 = addFont(atlas, material, 15, factor, icons, materialIconRange);
  set.icons24 = addFont(atlas, material, 24, factor, icons, materialIconRange);
  set.icons72 = addFont(atlas, material, 72, factor, icons, largeIconRanges);
  // Builds the atlas and its RGBA pixels, which the upload takes.
  unsigned char *pixels = nullptr;
  int width = 0, height = 0;
  atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
  return set;
}

void FontService::buildFontSet(FontSet &set, float factor) {
  releaseFontSet(set);
  // The normal set rasterised in the background, when it was begun.
  set = factor == 1.0f && rasterised.valid() ? rasterised.get() : rasterise(factor);
  unsigned char *pixels = nullptr;
  int width = 0, height = 0;
  set.atlas->GetTexDataAsRGBA32(&pixels, &width, &height);
  set.texture.loadData(pixels, width, height, GL_RGBA);
  set.atlas->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(set.texture.getId())));
  // The glyphs keep their places; the pixels (hundreds of megabytes for the dense set) live on the GPU.
  set.atlas->ClearTexData();

  set.style = baseStyle;
  set.style.ScaleAllSizes(factor);
}

void FontService::selectFontSet(float scale) {
  FontSet &target = scale >= 2.0f ? highDensitySet : normalSet;
  if (&target == &highDensitySet && target.atlas == nullptr && normalSet.atlas != nullptr) buildFontSet(target, 2.0f);
  ImGuiIO &io = ImGui::GetIO();
  if (target.atlas == nullptr || (currentSet == &target && io.Fonts == target.atlas)) return;
  currentSet = &target;
  // The context must not delete the atlas at its end: the sets outlive any GUI context. The
  // atlas it made for itself is no longer used.
  if (GImGui->FontAtlasOwnedByContext) IM_DELETE(io.Fonts);
  GImGui->FontAtlasOwnedByContext = false;
  io.Fonts = target.atlas;
  io.FontDefault = target.regular15;
  target.atlas->SetTexID(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(target.texture.getId())));
  ImGui::GetStyle() = target.style;
}

std::string FontService::fontPathForName(const std::string &name) const {
  for (const auto &font : editorFonts)
    if (font.first == name) return font.second;
  return "";
}
