// Generates the bundle's pictures: icons rendered from Material Icons glyphs (each with its
// 100 x 100 preview) and tileable procedural textures. The output depends only on this file,
// icons.txt and the font, so every build makes the same bytes; files already equal are left alone.
//
// usage: generate-assets ICONS_TABLE MATERIAL_ICONS_TTF DATA_DIR

#include <ft2build.h>
#include FT_FREETYPE_H

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Pixels are interleaved and tightly packed, row after row from the top: pixel (x, y) starts at (y
// * width + x) * channels. The zero fill makes a four-channel picture start fully transparent.
struct Picture {
  int width = 0, height = 0, channels = 0;
  std::vector<uint8_t> data;
  Picture(int w, int h, int c) : width(w), height(h), channels(c), data(size_t(w) * h * c, 0) {}
};

// Counts only files put in place by writePng; a picture that was already equal does not add to it.
int written = 0;

// Encodes to memory first, so the bytes can be compared with the file on disk and an equal file
// keeps its modification time. True means the file now holds this picture, whether written or left
// alone.
bool writePng(const Picture &picture, const fs::path &path) {
  std::vector<uint8_t> png;
  // The encoder's callback only gets a context pointer, so the output vector travels through it.
  auto append = [](void *context, void *bytes, int size) {
    auto *out = static_cast<std::vector<uint8_t> *>(context);
    out->insert(out->end(), static_cast<uint8_t *>(bytes), static_cast<uint8_t *>(bytes) + size);
  };
  if (!stbi_write_png_to_func(append, &png, picture.width, picture.height, picture.channels, picture.data.data(),
                              picture.width * picture.channels)) {
    std::cerr << "Could not encode " << path << "\n";
    return false;
  }
  std::ifstream existing(path, std::ios::binary);
  if (existing) {
    std::vector<uint8_t> old((std::istreambuf_iterator<char>(existing)), std::istreambuf_iterator<char>());
    if (old == png) return true;
  }
  fs::create_directories(path.parent_path());
  // Written under a temporary name beside the target, so a run cut short cannot leave half a
  // picture under the real name.
  fs::path temp = path;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary);
    out.write(reinterpret_cast<const char *>(png.data()), std::streamsize(png.size()));
    if (!out) {
      std::cerr << "Could not write " << path << "\n";
      return false;
    }
  }
  // The stream went out of scope above, so the file is closed before it takes the final name.
  fs::rename(temp, path);
  written++;
  return true;
}

// ---- Icons ----------------------------------------------------------------------------------

// A white glyph on transparent black, centred; the glyph's em square spans the picture.
Picture renderGlyph(FT_Face face, unsigned codepoint, int size) {
  Picture picture(size, size, 4);
  // A width of 0 means the same as the height, which makes the em square size pixels each way.
  FT_Set_Pixel_Sizes(face, 0, FT_UInt(size));
  FT_UInt index = FT_Get_Char_Index(face, codepoint);
  // Index 0 is the font's missing glyph. Here, and when loading fails, the caller gets a blank
  // transparent picture, not an error.
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) return picture;
  const FT_Bitmap &bitmap = face->glyph->bitmap;
  // Centres the bitmap's own box and ignores the glyph's bearings: a bitmap 96 wide in a picture
  // of 128 starts at 16. A bitmap larger than the picture gives a negative start, and the bounds
  // check below crops it evenly.
  int left = (size - int(bitmap.width)) / 2;
  int top = (size - int(bitmap.rows)) / 2;
  for (int y = 0; y < int(bitmap.rows); y++) {
    for (int x = 0; x < int(bitmap.width); x++) {
      int px = left + x, py = top + y;
      if (px < 0 || py < 0 || px >= size || py >= size) continue;
      uint8_t *p = &picture.data[(size_t(py) * size + px) * 4];
      p[0] = p[1] = p[2] = 255;
      // The rendered bitmap holds one coverage byte per pixel, which becomes the alpha, so soft
      // edges stay pure white. Rows are pitch bytes apart, which can be more than the width.
      p[3] = bitmap.buffer[y * bitmap.pitch + x];
    }
  }
  return picture;
}

// Each table row gives a category, a file name and a hexadecimal codepoint. A missing table or
// font ends the work at once; a missing glyph or a failed write only turns the result false, and
// the other rows are still made.
bool generateIcons(const std::string &tablePath, const std::string &fontPath, const fs::path &dataDir) {
  std::ifstream table(tablePath);
  if (!table) {
    std::cerr << "Cannot read the icon table " << tablePath << "\n";
    return false;
  }
  FT_Library library;
  FT_Face face;
  if (FT_Init_FreeType(&library) != 0) return false;
  if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) {
    std::cerr << "Cannot open the icon font " << fontPath << "; no icons generated\n";
    FT_Done_FreeType(library);
    return false;
  }
  bool ok = true;
  std::string line;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string category, name, hex;
    // A row with fewer than three fields is passed over without a message; text after the third is
    // ignored.
    if (!(fields >> category >> name >> hex)) continue;
    unsigned codepoint = unsigned(std::stoul(hex, nullptr, 16));
    // Checked before drawing, because renderGlyph would return a blank picture and it would be
    // saved as the icon.
    if (FT_Get_Char_Index(face, codepoint) == 0) {
      std::cerr << "The icon font has no glyph " << hex << " for " << name << "\n";
      ok = false;
      continue;
    }
    // Button pictures are drawn small; icon-source pictures fill a 500 x 500 frame.
    int size = category == "icons" ? 128 : 512;
    fs::path folder = dataDir / "images" / category;
    // The &= always evaluates its right side, so a failed icon does not stop its preview from
    // being written.
    ok &= writePng(renderGlyph(face, codepoint, size), folder / name);
    ok &= writePng(renderGlyph(face, codepoint, 100), folder / "previews" / name);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return ok;
}

// ---- Tileable noise -------------------------------------------------------------------------

uint32_t hash(int x, int y, uint32_t seed) {
  // Unsigned arithmetic wraps by definition, so any input is valid. Separate multipliers keep (1,
  // 2) and (2, 1) apart, and the shifts and products below carry high bits down to the low ones
  // that unit reads.
  uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ seed * 0xcb1ab31fu;
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  return h;
}

// Uses the low 24 bits, which a float holds exactly, so the result can be 0 but stays below 1.
float unit(uint32_t h) { return float(h & 0xffffff) / float(0x1000000); }

// The % operator keeps the sign of its left side, hence the second step: wrap(-1, 4) is (-1 + 4) %
// 4 = 3. The period must be positive.
int wrap(int i, int period) { return ((i % period) + period) % period; }

// Slope and curvature are both zero at 0 and 1, so neighbouring noise cells meet without a visible
// crease.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

// Gradient noise in about [-1, 1] that repeats every px cells across and py cells down.
float gradientNoise(float x, float y, int px, int py, uint32_t seed) {
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - x0, fy = y - y0;
  // Each lattice point gets a random unit direction, and its share is the dot product with the
  // offset from that point. Wrapping the point makes the edges meet: with px 4 and x 3.5, the
  // right-hand corner is column 4, which wraps to column 0.
  auto corner = [&](int cx, int cy, float dx, float dy) {
    float angle = unit(hash(wrap(cx, px), wrap(cy, py), seed)) * 6.2831853f;
    return std::cos(angle) * dx + std::sin(angle) * dy;
  };
  float a = corner(x0, y0, fx, fy), b = corner(x0 + 1, y0, fx - 1, fy);
  float c = corner(x0, y0 + 1, fx, fy - 1), d = corner(x0 + 1, y0 + 1, fx - 1, fy - 1);
  float u = fade(fx), v = fade(fy);
  // Blends across the top and bottom pairs, then down between them. With unit directions the raw
  // peak is about 0.707, so the factor stretches it to about 1.
  return 1.41421f * ((a + (b - a) * u) + ((c + (d - c) * u) - (a + (b - a) * u)) * v);
}

// Fractal noise in about [0, 1] over the unit square, tiling; cx, cy are the base cell counts.
float fbm(float u, float v, int cx, int cy, int octaves, uint32_t seed) {
  float sum = 0, amplitude = 0.5f, norm = 0;
  for (int o = 0; o < octaves; o++) {
    // The cell counts double with the frequency, so every octave still repeats over the unit
    // square. They must stay whole numbers for that. The seed offset gives each octave its own
    // lattice.
    sum += amplitude * gradientNoise(u * cx, v * cy, cx, cy, seed + uint32_t(o) * 101u);
    norm += amplitude;
    amplitude *= 0.5f;
    cx *= 2;
    cy *= 2;
  }
  // Dividing by the summed amplitudes keeps the range the same for any octave count; three octaves
  // sum to 0.875.
  return std::clamp(0.5f + 0.5f * sum / norm, 0.0f, 1.0f);
}

// The difference f2 - f1 is 0 on the border between two cells and grows inwards, which is how the
// stone textures find their gaps.
struct Cell {
  float f1, f2;   // distances to the nearest and second-nearest feature point, in cells
  uint32_t id;    // the nearest point's cell
};

// Cellular noise over the unit square with n x n cells, tiling.
Cell cellular(float u, float v, int n, uint32_t seed) {
  float x = u * n, y = v * n;
  int cx = int(std::floor(x)), cy = int(std::floor(y));
  Cell cell{1e9f, 1e9f, 0};
  for (int dy = -1; dy <= 1; dy++) {
    for (int dx = -1; dx <= 1; dx++) {
      int gx = cx + dx, gy = cy + dy;
      uint32_t h = hash(wrap(gx, n), wrap(gy, n), seed);
      // The hash takes the wrapped cell but the position the unwrapped one, so a point across the
      // edge is the same point at its true distance. Points stay between 0.1 and 0.9 of their
      // cell, and the second coordinate remixes the same hash.
      float fx = gx + 0.1f + 0.8f * unit(h), fy = gy + 0.1f + 0.8f * unit(h >> 7 ^ h * 31u);
      float d = std::hypot(fx - x, fy - y);
      if (d < cell.f1) {
        // The old nearest distance must move to second place before it is overwritten.
        cell.f2 = cell.f1;
        cell.f1 = d;
        cell.id = h;
      } else if (d < cell.f2) {
        cell.f2 = d;
      }
    }
  }
  return cell;
}

// ---- Textures -------------------------------------------------------------------------------

struct Rgb {
  float r, g, b;
};

// Clamps t, so callers may overshoot: moss passes values from -0.1 to 1.1 to get flat areas at
// both ends.
Rgb mix(Rgb a, Rgb b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb scale(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }

// The edges may be given in falling order but must differ: smooth(0.25, 0.1, x) is 1 up to 0.1 and
// 0 from 0.25.
float smooth(float e0, float e1, float x) {
  float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

Picture shade(int size, const std::function<Rgb(float, float)> &colour) {
  Picture picture(size, size, 3);
  for (int y = 0; y < size; y++) {
    for (int x = 0; x < size; x++) {
      // Samples pixel centres, so the last column and the first column of the next tile are one
      // pixel step apart, with no doubled edge.
      Rgb c = colour((x + 0.5f) / size, (y + 0.5f) / size);
      uint8_t *p = &picture.data[(size_t(y) * size + x) * 3];
      // Adding 0.5 rounds to the nearest level, and the clamp catches colours that scale pushed
      // above 1: 1.0 becomes 255.5, stored as 255.
      p[0] = uint8_t(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
      p[1] = uint8_t(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
      p[2] = uint8_t(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  }
  return picture;
}

Rgb granite(float u, float v) {
  Cell crystal = cellular(u, v, 90, 11);
  // One number per crystal gives it a flat colour. The thresholds share the crystals out at about
  // 45, 25, 18 and 12 percent.
  float pick = unit(crystal.id);
  Rgb c = pick < 0.45f ? Rgb{0.55f, 0.54f, 0.53f}
          : pick < 0.7f ? Rgb{0.12f, 0.12f, 0.13f}
          : pick < 0.88f ? Rgb{0.86f, 0.85f, 0.83f}
                         : Rgb{0.74f, 0.56f, 0.52f};
  float grain = fbm(u, v, 64, 64, 3, 12);
  return scale(c, 0.8f + 0.4f * grain);
}

Rgb gravelPath(float u, float v) {
  Cell stone = cellular(u, v, 22, 21);
  float gap = stone.f2 - stone.f1;
  float dirt = fbm(u, v, 16, 16, 4, 22);
  Rgb ground = scale(Rgb{0.32f, 0.25f, 0.18f}, 0.6f + 0.6f * dirt);
  float pick = unit(stone.id);
  Rgb tone = mix(Rgb{0.55f, 0.52f, 0.48f}, Rgb{0.72f, 0.64f, 0.52f}, pick);
  // Other bits of the same hash decide this, so the grey quarter of the stones does not simply
  // follow the tone picked above.
  if (unit(stone.id >> 9) < 0.25f) tone = Rgb{0.42f, 0.41f, 0.40f};
  // Darkens a stone away from its feature point, which makes it look round: 1.15 at the point, 0.8
  // at half a cell.
  float rounding = 1.15f - 0.7f * stone.f1;
  float speck = fbm(u, v, 128, 128, 2, 23);
  Rgb pebble = scale(tone, rounding * (0.85f + 0.3f * speck));
  return mix(ground, pebble, smooth(0.05f, 0.14f, gap));
}

Rgb bark(float u, float v) {
  float warp = fbm(u, v, 4, 2, 3, 31);
  // The warp itself tiles and fbm repeats outside the unit square, so the shifted lookup still
  // tiles. Twelve cells across against three down stretch the ridges vertically.
  float ridges = fbm(u + 0.05f * warp, v, 12, 3, 5, 32);
  // Folds the noise around its middle: 0.5 gives 1, while 0 and 1 both give 0, so crests form
  // along the middle level.
  float ridge = 1.0f - std::fabs(2.0f * ridges - 1.0f);
  float furrow = smooth(0.55f, 0.9f, ridge);
  float detail = fbm(u, v, 48, 24, 3, 33);
  Rgb deep{0.10f, 0.07f, 0.05f}, top{0.45f, 0.34f, 0.24f};
  return scale(mix(deep, top, furrow), 0.75f + 0.5f * detail);
}

Rgb marble(float u, float v) {
  float turbulence = fbm(u, v, 3, 3, 6, 41);
  // The factors of u and v must be whole numbers, or the sine would not meet itself at the edges.
  float wave = std::sin(6.2831853f * (1.0f * u + 1.0f * v + 2.0f * turbulence));
  // Veins lie where the wave crosses zero. The 6th power gives a wide halo and the 30th a thin
  // core; the weights sum to 1. At a wave of 0.1 the result is about 0.34.
  float vein = 0.6f * std::pow(1.0f - std::fabs(wave), 6.0f) + 0.4f * std::pow(1.0f - std::fabs(wave), 30.0f);
  float cloud = fbm(u, v, 8, 8, 4, 42);
  Rgb stone = mix(Rgb{0.86f, 0.86f, 0.84f}, Rgb{0.96f, 0.95f, 0.93f}, cloud);
  return mix(stone, Rgb{0.35f, 0.38f, 0.42f}, vein * 0.85f);
}

Rgb wood(float u, float v) {
  float distortion = fbm(u, v, 2, 6, 4, 51);
  // Ten whole rings per tile make the fraction taken below the same at v 0 and v 1.
  float rings = 10.0f * v + 3.0f * distortion;
  float band = rings - std::floor(rings);
  // The colour darkens gradually, then drops back at once when the fraction restarts, giving each
  // ring one hard edge.
  float late = smooth(0.6f, 0.95f, band);
  float fibre = fbm(u, v, 64, 4, 3, 52);
  Rgb early{0.72f, 0.52f, 0.32f}, dark{0.45f, 0.28f, 0.15f};
  return scale(mix(early, dark, late), 0.85f + 0.3f * fibre);
}

Rgb cobblestone(float u, float v) {
  Cell stone = cellular(u, v, 7, 61);
  float gap = stone.f2 - stone.f1;
  float wear = fbm(u, v, 24, 24, 4, 62);
  Rgb tone = mix(Rgb{0.40f, 0.40f, 0.42f}, Rgb{0.60f, 0.58f, 0.55f}, unit(stone.id));
  Rgb top = scale(tone, (1.1f - 0.45f * stone.f1) * (0.8f + 0.4f * wear));
  Rgb mortar = scale(Rgb{0.22f, 0.21f, 0.19f}, 0.7f + 0.6f * wear);
  return mix(mortar, top, smooth(0.04f, 0.12f, gap));
}

Rgb rust(float u, float v) {
  float base = fbm(u, v, 6, 6, 6, 71);
  float pits = cellular(u, v, 40, 72).f1;
  Rgb metal{0.42f, 0.40f, 0.38f}, oxide{0.55f, 0.25f, 0.10f}, flake{0.78f, 0.45f, 0.18f};
  Rgb c = mix(metal, oxide, smooth(0.35f, 0.55f, base));
  // Flakes go on after the oxide, so they can also cover bare metal.
  c = mix(c, flake, smooth(0.6f, 0.8f, fbm(u, v, 16, 16, 3, 73)));
  return scale(c, 0.7f + 0.3f * smooth(0.0f, 0.6f, pits));
}

Rgb moss(float u, float v) {
  float clumps = fbm(u, v, 8, 8, 5, 81);
  float fuzz = fbm(u, v, 96, 96, 2, 82);
  Rgb shadow{0.10f, 0.18f, 0.05f}, lit{0.45f, 0.62f, 0.18f};
  return scale(mix(shadow, lit, clumps * 1.2f - 0.1f), 0.75f + 0.5f * fuzz);
}

Rgb clouds(float u, float v) {
  float density = fbm(u, v, 4, 4, 7, 91);
  Rgb sky = mix(Rgb{0.30f, 0.55f, 0.90f}, Rgb{0.55f, 0.75f, 0.98f}, v);
  return mix(sky, Rgb{0.98f, 0.98f, 1.0f}, smooth(0.45f, 0.75f, density));
}

Rgb sandstone(float u, float v) {
  float shift = fbm(u, v, 3, 3, 4, 101);
  // A whole number of layers lets the sine meet itself at the top and bottom edges.
  float layers = 7.0f * v + 1.5f * shift;
  float band = 0.5f + 0.5f * std::sin(6.2831853f * layers);
  float grain = fbm(u, v, 128, 128, 2, 102);
  Rgb pale{0.86f, 0.72f, 0.52f}, deep{0.70f, 0.45f, 0.28f};
  return scale(mix(pale, deep, band), 0.88f + 0.24f * grain);
}

Rgb concrete(float u, float v) {
  float blotch = fbm(u, v, 5, 5, 5, 111);
  float grit = fbm(u, v, 128, 128, 2, 112);
  Cell pore = cellular(u, v, 60, 113);
  // About one cell in five gets a pore. The falling edges make it full near the feature point and
  // gone from 0.25 cells out.
  float hole = unit(pore.id) < 0.2f ? smooth(0.25f, 0.1f, pore.f1) : 0.0f;
  Rgb c = scale(Rgb{0.62f, 0.61f, 0.58f}, 0.8f + 0.3f * blotch + 0.15f * (grit - 0.5f));
  return scale(c, 1.0f - 0.5f * hole);
}

// The name becomes the file name before ".png"; colour takes coordinates in the unit square.
struct TextureRecipe {
  const char *name;
  Rgb (*colour)(float, float);
};

// The effects name "Granite", "Gravel Path" and "bark1" as their defaults.
const TextureRecipe textureRecipes[] = {
    {"Granite", granite},  {"Gravel Path", gravelPath}, {"bark1", bark},       {"Marble", marble},
    {"Wood", wood},        {"Cobblestone", cobblestone}, {"Rust", rust},       {"Moss", moss},
    {"Clouds", clouds},    {"Sandstone", sandstone},    {"Concrete", concrete},
};

bool generateTextures(const fs::path &dataDir) {
  bool ok = true;
  for (const TextureRecipe &recipe : textureRecipes)
    ok &= writePng(shade(512, recipe.colour), dataDir / "shaders" / "textures" / (std::string(recipe.name) + ".png"));
  return ok;
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 4) {
    std::cerr << "usage: generate-assets ICONS_TABLE MATERIAL_ICONS_TTF DATA_DIR\n";
    return 2;
  }
  fs::path dataDir = argv[3];
  bool ok = generateIcons(argv[1], argv[2], dataDir);
  // Textures are made even when the icons failed, and the exit status still reports the failure.
  ok &= generateTextures(dataDir);
  std::cout << "generate-assets: " << written << " files written\n";
  return ok ? 0 : 1;
}
