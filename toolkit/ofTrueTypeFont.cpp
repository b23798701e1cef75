#include "ofTrueTypeFont.h"

#include "ofUtils.h"
#include "ofGraphics.h"
#include "ofLog.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
// Decodes UTF-8; a malformed byte stands for itself, so Latin-1 text still shows.
std::vector<char32_t> codePoints(const std::string &text) {
  std::vector<char32_t> result;
  for (size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
    char32_t point = extra ? byte & (0x3F >> extra) : byte;
    bool valid = extra > 0;
    for (int k = 1; valid && k <= extra; k++)
      valid = i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (!valid) {
      result.push_back(byte);
      i++;
      continue;
    }
    for (int k = 1; k <= extra; k++)
      point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    result.push_back(point);
    i += extra + 1;
  }
  return result;
}
} // namespace

bool ofTrueTypeFont::load(const std::string &path, int size, bool antialiased, bool fullCharacterSet, bool, float,
                          int dpi) {
  loaded = false;
  glyphs.clear();
  atlas.clear();
  std::string file = ofToDataPath(path, true);
  FT_Library library;
  if (FT_Init_FreeType(&library)) {
    ofLogError("ofTrueTypeFont") << "FreeType did not start";
    return false;
  }
  FT_Face face;
  if (FT_New_Face(library, file.c_str(), 0, &face)) {
    ofLogError("ofTrueTypeFont") << "couldn't load font " << file;
    FT_Done_FreeType(library);
    return false;
  }
  int resolution = dpi > 0 ? dpi : 96;
  FT_Set_Char_Size(face, size << 6, size << 6, resolution, resolution);
  fontSize = size;
  lineHeight = face->size->metrics.height / 64.0f;

  // Glyph bitmaps packed in rows into one alpha atlas, a pixel apart.
  const int atlasWidth = 512;
  std::vector<std::vector<uint8_t>> bitmaps;
  std::vector<char32_t> points;
  int penX = 1, penY = 1, rowHeight = 0;
  char32_t last = fullCharacterSet ? 255 : 127;
  for (char32_t point = 32; point <= last; point++) {
    if (point >= 127 && point < 160) continue;
    FT_UInt index = FT_Get_Char_Index(face, point);
    if (!index && point != 32) continue;
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) ||
        FT_Render_Glyph(face->glyph, antialiased ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO))
      continue;
    const FT_Bitmap &bitmap = face->glyph->bitmap;
    Glyph glyph;
    glyph.left = face->glyph->bitmap_left;
    glyph.top = face->glyph->bitmap_top;
    glyph.width = int(bitmap.width);
    glyph.height = int(bitmap.rows);
    glyph.advance = face->glyph->advance.x / 64.0f;
    std::vector<uint8_t> coverage(size_t(glyph.width) * glyph.height);
    for (int row = 0; row < glyph.height; row++)
      for (int column = 0; column < glyph.width; column++) {
        const uint8_t *line = bitmap.buffer + row * bitmap.pitch;
        // Faces with embedded bitmaps can hand back one bit per pixel whatever was asked for.
        coverage[size_t(row) * glyph.width + column] = bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                                           ? ((line[column >> 3] >> (7 - (column & 7))) & 1) * 255
                                                           : line[column];
      }
    if (penX + glyph.width + 1 > atlasWidth) {
      penX = 1;
      penY += rowHeight + 1;
      rowHeight = 0;
    }
    glyph.atlasX = penX;
    glyph.atlasY = penY;
    penX += glyph.width + 1;
    rowHeight = std::max(rowHeight, glyph.height);
    glyphs[point] = glyph;
    bitmaps.push_back(std::move(coverage));
    points.push_back(point);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);

  int atlasHeight = penY + rowHeight + 1;
  // White everywhere, the coverage in alpha: drawing tints it with the current colour.
  std::vector<uint8_t> pixels(size_t(atlasWidth) * atlasHeight * 4, 255);
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 0;
  for (size_t g = 0; g < points.size(); g++) {
    const Glyph &glyph = glyphs[points[g]];
    for (int row = 0; row < glyph.height; row++)
      for (int column = 0; column < glyph.width; column++)
        pixels[(size_t(glyph.atlasY + row) * atlasWidth + glyph.atlasX + column) * 4 + 3] =
            bitmaps[g][size_t(row) * glyph.width + column];
  }
  atlas.loadData(pixels.data(), atlasWidth, atlasHeight, GL_RGBA);
  if (!atlas.isAllocated()) return false;
  // Glyphs are drawn on whole pixels at their own size: no filtering blur.
  atlas.setTextureMinMagFilter(GL_NEAREST, GL_NEAREST);
  loaded = true;
  return true;
}

template <class Visit> void ofTrueTypeFont::layout(const std::string &text, float x, float y, Visit visit) const {
  float penX = std::round(x), penY = std::round(y);
  for (char32_t point : codePoints(text)) {
    if (point == '\n') {
      penX = std::round(x);
      penY += std::round(lineHeight);
      continue;
    }
    auto found = glyphs.find(point);
    if (found == glyphs.end()) continue;
    visit(found->second, penX, penY);
    penX += found->second.advance;
  }
}

void ofTrueTypeFont::drawString(const std::string &text, float x, float y) const {
  if (!loaded) return;
  layout(text, x, y, [&](const Glyph &glyph, float penX, float penY) {
    if (glyph.width == 0 || glyph.height == 0) return;
    float left = std::round(penX) + glyph.left, top = penY - glyph.top;
    atlas.drawSubsection(left, top, float(glyph.width), float(glyph.height), float(glyph.atlasX),
                         float(glyph.atlasY), float(glyph.width), float(glyph.height));
  });
}

ofRectangle ofTrueTypeFont::getStringBoundingBox(const std::string &text, float x, float y) const {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  bool any = false;
  layout(text, x, y, [&](const Glyph &glyph, float penX, float penY) {
    if (glyph.width == 0 || glyph.height == 0) return;
    float left = std::round(penX) + glyph.left, top = penY - glyph.top;
    if (!any) {
      minX = left, minY = top, maxX = left + glyph.width, maxY = top + glyph.height;
      any = true;
    }
    minX = std::min(minX, left);
    minY = std::min(minY, top);
    maxX = std::max(maxX, left + glyph.width);
    maxY = std::max(maxY, top + float(glyph.height));
  });
  if (!any) return {x, y, 0, 0};
  return {minX, minY, maxX - minX, maxY - minY};
}

float ofTrueTypeFont::stringWidth(const std::string &text) const { return getStringBoundingBox(text, 0, 0).width; }
