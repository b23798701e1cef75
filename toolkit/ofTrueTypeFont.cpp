/*
 * Loads a font face with FreeType, shapes text with HarfBuzz and draws it from atlas textures that
 * fill up as glyphs are needed. Both drawing and measuring go through layout, which asks
 * Face::glyph for each shaped glyph, so even measuring may rasterise and upload and needs a
 * current GL context. drawString then groups the placed glyphs by atlas page. Copies of a font
 * share the Face with its glyphs and pages, but each keeps its own letter spacing.
 */
#include "ofTrueTypeFont.h"

#include "ofGLHeaders.h"
#include "ofGraphics.h"
#include "ofLog.h"
#include "ofTexture.h"
#include "ofUtils.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {
struct Glyph {
  // Bitmap offset from the pen (left, and top above the baseline), size, and place in the atlas.
  int left = 0, top = 0, width = 0, height = 0;
  int page = 0, atlasX = 0, atlasY = 0;
};

// One texture of the atlas, filled shelf by shelf.
struct Page {
  ofTexture texture;
  // Where the next glyph goes, and the tallest glyph on the current shelf. Starting at 1 leaves an
  // empty texel along the page edge.
  int shelfX = 1, shelfY = 1, shelfHeight = 0;
};
} // namespace

struct ofTrueTypeFont::Face {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  hb_font_t *shaper = nullptr;
  bool antialiased = true;
  int pageSize = 256;
  std::unordered_map<unsigned, Glyph> glyphs;
  std::vector<Page> pages;

  // HarfBuzz goes before the face it refers to, and the library last because the face belongs to
  // it. The null checks let a load that failed halfway clean up the same way.
  ~Face() {
    if (shaper) hb_font_destroy(shaper);
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }

  // The glyph with this index, rasterised into the atlas on first use; null when it has no ink.
  const Glyph *glyph(unsigned index) {
    auto found = glyphs.find(index);
    if (found != glyphs.end()) return found->second.width > 0 ? &found->second : nullptr;
    // Entered before anything can fail: each early return below leaves a width of 0, which later
    // lookups read as "no ink", so the glyph is not tried again.
    Glyph &glyph = glyphs[index];
    FT_Int32 flags = antialiased ? FT_LOAD_DEFAULT : FT_LOAD_TARGET_MONO;
    if (FT_Load_Glyph(face, index, flags) ||
        FT_Render_Glyph(face->glyph, antialiased ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO))
      return nullptr;
    const FT_Bitmap &bitmap = face->glyph->bitmap;
    // A bitmap too big for a page is cropped, leaving a one-texel border on both sides.
    int width = std::min(int(bitmap.width), pageSize - 2), height = std::min(int(bitmap.rows), pageSize - 2);
    if (width <= 0 || height <= 0) return nullptr;
    // White everywhere, the coverage in alpha: drawing tints it with the current colour.
    std::vector<uint8_t> pixels(size_t(width) * height * 4, 255);
    for (int row = 0; row < height; row++) {
      // Rows are stepped by pitch because they may be padded. In one-bit rows the leftmost pixel
      // is the highest bit: column 10 is bit 5 of byte 1, and becomes 0 or 255.
      const uint8_t *line = bitmap.buffer + row * bitmap.pitch;
      for (int column = 0; column < width; column++)
        // Faces with embedded bitmaps can hand back one bit per pixel whatever was asked for.
        pixels[(size_t(row) * width + column) * 4 + 3] = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                                             ? ((line[column >> 3] >> (7 - (column & 7))) & 1) * 255
                                                             : line[column];
    }
    Page *page = pages.empty() ? nullptr : &pages.back();
    // Starts a new shelf when the row is full. On a 256 page with shelfX at 240, a glyph 20 wide
    // would need 261, so it moves to x = 1, one texel below the tallest glyph of the old shelf.
    if (page && page->shelfX + width + 1 > pageSize) {
      page->shelfX = 1;
      page->shelfY += page->shelfHeight + 1;
      page->shelfHeight = 0;
    }
    // Only the last page is ever filled; space left on earlier ones stays empty.
    if (!page || page->shelfY + height + 1 > pageSize) page = addPage();
    if (!page) return nullptr;
    glyph = {face->glyph->bitmap_left, face->glyph->bitmap_top, width, height,
             int(pages.size()) - 1, page->shelfX, page->shelfY};
    page->texture.loadSubData(pixels.data(), glyph.atlasX, glyph.atlasY, width, height, GL_RGBA);
    page->shelfX += width + 1;
    page->shelfHeight = std::max(page->shelfHeight, height);
    return &glyph;
  }

  Page *addPage() {
    // Cleared to transparent so that no texel between glyphs shows.
    std::vector<uint8_t> clear(size_t(pageSize) * pageSize * 4, 0);
    Page page;
    page.texture.loadData(clear.data(), pageSize, pageSize, GL_RGBA);
    if (!page.texture.isAllocated()) return nullptr;
    // Glyphs are drawn on whole pixels at their own size: no filtering blur.
    page.texture.setTextureMinMagFilter(GL_NEAREST, GL_NEAREST);
    // Growing the vector can move the pages, so Page pointers do not outlive this call; glyphs
    // therefore store a page index.
    pages.push_back(std::move(page));
    return &pages.back();
  }
};

struct ofTrueTypeFont::Placed {
  // Points into Face::glyphs. An unordered_map keeps its elements in place when it grows, so the
  // pointer survives glyphs added later in the same layout.
  const Glyph *glyph;
  float left, top;
};

// Builds the new face on the side and installs it only once everything has worked. The old face is
// dropped first, so after a failure the font is not loaded.
bool ofTrueTypeFont::load(const std::string &path, int size, bool antialiased, bool, bool, float, int dpi) {
  face.reset();
  fontSize = size;
  lineHeight = 0;
  if (size <= 0) {
    ofLogError("ofTrueTypeFont") << "invalid font size " << size;
    return false;
  }
  auto loading = std::make_shared<Face>();
  loading->antialiased = antialiased;
  std::string file = ofToDataPath(path, true);
  if (FT_Init_FreeType(&loading->library)) {
    ofLogError("ofTrueTypeFont") << "FreeType did not start";
    return false;
  }
  if (FT_New_Face(loading->library, file.c_str(), 0, &loading->face)) {
    loading->face = nullptr;
    ofLogError("ofTrueTypeFont") << "couldn't load font " << file;
    return false;
  }
  int resolution = dpi > 0 ? dpi : 96;
  // FreeType takes sizes in 64ths of a point: 12 becomes 768, which at 96 dpi gives 16 pixels per
  // em.
  if (FT_Set_Char_Size(loading->face, size << 6, size << 6, resolution, resolution)) {
    ofLogError("ofTrueTypeFont") << "couldn't size font " << file << " at " << size;
    return false;
  }
  loading->shaper = hb_ft_font_create_referenced(loading->face);
  // Advances measured the way the glyphs are rasterised, hinted.
  hb_ft_font_set_load_flags(loading->shaper, antialiased ? FT_LOAD_DEFAULT : FT_LOAD_TARGET_MONO);

  // Pages hold a few dozen glyphs of the largest size the face can draw, within what GL allows.
  const FT_Size_Metrics &metrics = loading->face->size->metrics;
  // The face's bounding box scaled to 64ths of a pixel, then shifted to whole pixels. A largest
  // extent of 50 asks for 300 and doubles the page from 256 to 512; huge sizes stop at 4096.
  long largest = std::max(FT_MulFix(loading->face->bbox.xMax - loading->face->bbox.xMin, metrics.x_scale),
                          FT_MulFix(loading->face->bbox.yMax - loading->face->bbox.yMin, metrics.y_scale)) >> 6;
  GLint maximum = 4096;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maximum);
  while (loading->pageSize < std::min<long>(largest * 6, std::min(maximum, 4096))) loading->pageSize *= 2;
  loading->pageSize = std::min<int>(loading->pageSize, maximum);
  if (!loading->addPage()) return false;

  lineHeight = metrics.height / 64.0f;
  face = std::move(loading);
  return true;
}

std::vector<ofTrueTypeFont::Placed> ofTrueTypeFont::layout(const std::string &text, float x, float y) const {
  std::vector<Placed> placed;
  if (!face) return placed;
  hb_buffer_t *buffer = hb_buffer_create();
  float penY = std::round(y);
  // With <=, text ending in a newline gets a last empty line, and empty text passes once with
  // nothing to shape; start then lies past the end.
  for (size_t start = 0; start <= text.size();) {
    size_t end = std::min(text.find('\n', start), text.size());
    size_t length = end - start;
    // Drops the carriage return of a Windows line ending, which would otherwise be shaped as a
    // character.
    if (length > 0 && text[end - 1] == '\r') length--;
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf8(buffer, text.data() + start, int(length), 0, int(length));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(face->shaper, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t *infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t *positions = hb_buffer_get_glyph_positions(buffer, &count);
    float penX = std::round(x);
    for (unsigned i = 0; i < count; i++) {
      // Index 0 is the face's "missing glyph": such characters are left out.
      if (infos[i].codepoint == 0) continue;
      // Offsets are in 64ths of a pixel and point up while y points down, hence the subtractions:
      // with the baseline at 100, a glyph whose top is 12 starts at 88.
      if (const Glyph *glyph = face->glyph(infos[i].codepoint))
        placed.push_back({glyph, std::round(penX + positions[i].x_offset / 64.0f) + glyph->left,
                          std::round(penY - positions[i].y_offset / 64.0f) - glyph->top});
      // Outside the ink test, so spaces still move the pen. The pen keeps its fraction and only
      // placements are rounded, which stops rounding errors adding up along the line.
      penX += positions[i].x_advance / 64.0f * letterSpacing;
    }
    penY += std::round(lineHeight);
    start = end + 1;
  }
  hb_buffer_destroy(buffer);
  return placed;
}

void ofTrueTypeFont::drawString(const std::string &text, float x, float y) const {
  std::vector<Placed> placed = layout(text, x, y);
  if (placed.empty()) return;
  // Sized after layout, which may have added pages. Each page is then drawn in one call, so glyphs
  // appear in page order, not text order.
  std::vector<std::vector<ofGraphicsInternal::TextureRegion>> byPage(face->pages.size());
  for (const Placed &p : placed) {
    const Glyph &g = *p.glyph;
    byPage[g.page].push_back({p.left, p.top, float(g.width), float(g.height), float(g.atlasX), float(g.atlasY),
                              float(g.width), float(g.height)});
  }
  for (size_t page = 0; page < byPage.size(); page++)
    ofGraphicsInternal::drawTextureRegions(face->pages[page].texture, byPage[page]);
}

ofRectangle ofTrueTypeFont::getStringBoundingBox(const std::string &text, float x, float y) const {
  std::vector<Placed> placed = layout(text, x, y);
  if (placed.empty()) return {x, y, 0, 0};
  float minX = placed[0].left, minY = placed[0].top, maxX = minX, maxY = minY;
  for (const Placed &p : placed) {
    minX = std::min(minX, p.left);
    minY = std::min(minY, p.top);
    maxX = std::max(maxX, p.left + p.glyph->width);
    maxY = std::max(maxY, p.top + p.glyph->height);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// Width of the ink, not the sum of the advances: leading and trailing spaces do not count, and for
// several lines it spans them all.
float ofTrueTypeFont::stringWidth(const std::string &text) const { return getStringBoundingBox(text, 0, 0).width; }
