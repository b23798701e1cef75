/*
 * Renders text sources through the graph and judges them by the pixels read back from their
 * frames, so the checks hold for what is drawn and not just for the settings. A test adds a
 * source, changes its displayText, calls renderFrame and then inspects fbo, the finished picture,
 * or textFrame, the multisampled text image. Two more groups of checks cover saving and reloading
 * through the service, and redrawing when nothing has changed. The outline is compared with a
 * reference drawn here by a separate shader from the same textFrame.
 */
#include "core/FontService.h"
#include "core/LayoutStateService.h"
#include "ofFbo.h"
#include "ofGraphics.h"
#include "ofShader.h"
#include "params/Parameter.h"
#include "sources/DisplayText.h"
#include "sources/ScrollingTextSource.h"
#include "sources/TextSource.h"
#include "sources/TypewriterTextSource.h"
#include "sources/VideoSourceService.h"
#include "support/Services.h"
#include "support/GraphGLTest.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// Where the frame is covered (alpha above 0), and how much.
struct Coverage {
  // The minima start far above a real coordinate and the maxima below zero, so the first covered
  // pixel sets all four. Covered columns 3 and 7 give a width of 7 - 3 + 1 = 5. With nothing
  // covered the width is a large negative number, so check count before using the box.
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
  int width() const { return maxX - minX + 1; }
  int height() const { return maxY - minY + 1; }
};

Coverage coverage(ofFbo &fbo) {
  ofPixels pixels;
  fbo.readToPixels(pixels);
  Coverage c;
  for (int y = 0; y < pixels.getHeight(); y++)
    for (int x = 0; x < pixels.getWidth(); x++) {
      // Channel 3 is alpha. A faintly anti-aliased edge pixel counts as much as a solid one, so
      // the box includes the soft rim of the glyphs.
      if (pixels.at(x, y, 3) == 0) continue;
      c.count++;
      c.minX = std::min(c.minX, x);
      c.minY = std::min(c.minY, y);
      c.maxX = std::max(c.maxX, x);
      c.maxY = std::max(c.maxY, y);
    }
  return c;
}
} // namespace

class TextSourceGL : public GraphGLTest {
protected:
  static constexpr int W = 320, H = 180;
  void SetUp() override {
    GraphGLTest::SetUp();
    // Set before a test makes its sources, so their frames are 320 by 180 and the positions
    // expected below can be worked out from W and H.
    LayoutStateService::getService()->resolutionSize = ImVec2(W, H);
  }

  // The default json is the number 0 and not an object, which stands for "nothing saved" and
  // leaves the default look. The cast is unchecked, so the factory has to return a TextSource
  // here.
  std::shared_ptr<TextSource> addText(const std::string &id, nlohmann::json json = 0) {
    auto source = std::static_pointer_cast<TextSource>(sources()->makeTextVideoSource("Basic Text", id, json, 0, 0));
    sources()->addVideoSource(source, id, 0);
    return source;
  }
};

TEST_F(TextSourceGL, TheDefaultTextShowsFromTenthAcrossWithItsBaselineFourTenthsDown) {
  auto source = addText("text");
  EXPECT_EQ(source->displayText->fontName, "Roboto");
  renderFrame();
  ASSERT_TRUE(source->font.isLoaded());
  Coverage c = coverage(*source->fbo);
  ASSERT_GT(c.count, 0);
  // 0.1 * 320 is column 32; the 8 pixels of tolerance leave room for the gap between the pen
  // position and the ink of the first letter.
  EXPECT_NEAR(c.minX, 0.1 * W, 8) << "the text starts at X";
  // The baseline is at 0.4 * 180 = row 72 and rows grow downwards, so the tops of the capitals
  // must lie above row 32.
  EXPECT_LT(c.minY, 0.4 * H - 40) << "capitals rise well above the baseline";
  EXPECT_GT(c.maxY, 0.4 * H) << "the descender of p goes below it";
  EXPECT_EQ(c.maxX, W - 1) << "a text wider than the frame is cut at its edge";
  // White text on transparent black: full white inside the glyphs.
  Rgba inside = readPixel(*source->fbo, int(source->textX) + 8, int(source->textY) - 10);
  EXPECT_EQ(inside, (Rgba{255, 255, 255, 255})) << "inside the stem of S";
}

TEST_F(TextSourceGL, TwiceTheSizeCoversTwiceTheBox) {
  auto small = addText("small", {{"text", "Hi"}, {"fontSize", 20}});
  auto large = addText("large", {{"text", "Hi"}, {"fontSize", 40}});
  renderFrame();
  Coverage a = coverage(*small->fbo), b = coverage(*large->fbo);
  ASSERT_GT(a.count, 0);
  // The count check above keeps these divisions away from an empty box. Doubling the size doubles
  // both sides and so gives about four times the area; asking for more than three leaves room for
  // the rounding of edges at the small size.
  EXPECT_NEAR(double(b.width()) / a.width(), 2.0, 0.25);
  EXPECT_NEAR(double(b.height()) / a.height(), 2.0, 0.25);
  EXPECT_GT(b.count, 3 * a.count);
}

TEST_F(TextSourceGL, TheStrokeDrawsOutsideTheGlyphsInItsColour) {
  auto plain = addText("plain", {{"text", "O"}, {"fontSize", 40}});
  auto stroked = addText("stroked", {{"text", "O"}, {"fontSize", 40}, {"strokeEnabled", true}});
  *stroked->displayText->strokeColor->color = {1, 0, 0, 1};
  renderFrame();
  ofPixels without, with;
  plain->fbo->readToPixels(without);
  stroked->fbo->readToPixels(with);
  int added = 0, red = 0, fillKept = 0, fill = 0;
  for (int y = 0; y < H; y++)
    for (int x = 0; x < W; x++) {
      // The picture without a stroke sorts the pixels: alpha 255 is glyph, alpha 0 is outside.
      // Partly covered edge pixels fall in neither group, because fill and stroke mix there.
      if (without.at(x, y, 3) == 255) {
        fill++;
        // White has a full green channel and the red stroke has none, so green shows whether the
        // stroke was painted over the glyph.
        fillKept += with.at(x, y, 0) == 255 && with.at(x, y, 1) == 255;
      } else if (without.at(x, y, 3) == 0 && with.at(x, y, 3) > 200) {
        added++;
        red += with.at(x, y, 0) > 200 && with.at(x, y, 1) < 30;
      }
    }
  ASSERT_GT(fill, 50);
  EXPECT_EQ(fillKept, fill) << "the glyphs keep their colour over the stroke";
  EXPECT_GT(added, 200) << "a stroke of 5 pixels around the ring of O";
  EXPECT_EQ(red, added);
}

TEST_F(TextSourceGL, EachKindRoundTripsItsJsonAndLoadsItBackThroughTheService) {
  auto text = addText("text");
  DisplayText &look = *text->displayText;
  look.text = "Two\nlines";
  look.fontSize = 48;
  look.fontSelector->setValue(0);
  *look.color->color = {0.5f, 0.25f, 1, 1};
  *look.strokeColor->color = {0, 1, 0, 0.5f};
  look.strokeWeight->setValue(12);
  look.strokeEnabled->setBoolValue(true);
  look.edgeSoftness->setValue(1.5f);
  look.textSmoothing->setValue(12);
  look.displayX->setValue(0.3f);
  // The values set here differ from one another, so a field saved or loaded under another one's
  // key would show up in the comparison.
  look.displayY->setValue(0.7f);
  text->sourceName = "Title";
  auto typewriter = std::static_pointer_cast<TypewriterTextSource>(sources()->makeTypewriterVideoSource("Typewriter", "typewriter", 0, 5, 6));
  typewriter->speed->setValue(42);
  typewriter->hold->setValue(3);
  auto scrolling = std::static_pointer_cast<ScrollingTextSource>(sources()->makeScrollingTextVideoSource("Scrolling Text", "scrolling", 0, 7, 8));
  scrolling->speed->setValue(250);
  scrolling->vertical->setBoolValue(true);
  scrolling->delay->setValue(2.5f);
  scrolling->reverse->setBoolValue(true);
  sources()->addVideoSource(typewriter, "typewriter", 0);
  sources()->addVideoSource(scrolling, "scrolling", 0);
  renderFrame();

  nlohmann::json section = sources()->config();
  // These numbers are how the loader tells the kinds apart, so changing one would break workspaces
  // already saved.
  EXPECT_EQ(section["text"]["videoSourceType"], 5);
  EXPECT_EQ(section["typewriter"]["videoSourceType"], 6);
  EXPECT_EQ(section["scrolling"]["videoSourceType"], 7);
  EXPECT_FALSE(section["text"].contains("strokeWeight")) << "the stroke weight is not saved";
  // Emptying the service first means that a source found below was rebuilt from the JSON and is
  // not the one configured above.
  sources()->clear();
  sources()->loadVideoSources(section);
  for (const char *id : {"text", "typewriter", "scrolling"}) {
    // The cast to TextSource fits all three, since the typewriter and scrolling kinds derive from
    // it.
    auto loaded = std::dynamic_pointer_cast<TextSource>(sources()->videoSourceForId(id));
    ASSERT_TRUE(loaded) << id;
    // Saving the loaded source again must give the same JSON, which catches a field that is
    // written but not read back.
    EXPECT_EQ(loaded->serialize(), section[id]) << id;
  }
  auto loaded = std::dynamic_pointer_cast<TextSource>(sources()->videoSourceForId("text"));
  const DisplayText &back = *loaded->displayText;
  EXPECT_EQ(back.text, "Two\nlines");
  EXPECT_EQ(back.fontPath, FontService::getService()->editorFonts[0].second);
  // It was set to 12 above, but the key is missing from the JSON, so the new object's own default
  // stays.
  EXPECT_FLOAT_EQ(back.strokeWeight->value, 5) << "a reloaded source has the default stroke weight";
  EXPECT_EQ((*back.strokeColor->color)[3], 0.5f);
  EXPECT_EQ(loaded->sourceName, "Title");
  auto loadedScrolling = std::dynamic_pointer_cast<ScrollingTextSource>(sources()->videoSourceForId("scrolling"));
  ASSERT_TRUE(loadedScrolling);
  EXPECT_TRUE(loadedScrolling->reverse->boolValue);
  EXPECT_EQ(loadedScrolling->position.x, 7);
}

TEST_F(TextSourceGL, FontSizeIsClampedAndAFailedFontIsRetriedOnlyWhenTheChoiceChanges) {
  // Loading limits the size to 1 to 300: 5000 becomes 300 and, below, -4 becomes 1.
  auto source = addText("text", {{"fontSize", 5000}});
  EXPECT_EQ(source->displayText->fontSize, 300);
  source->load({{"fontSize", -4}});
  EXPECT_EQ(source->displayText->fontSize, 1);
  // Assigning the field directly goes round the limit in load, so the size has to be limited again
  // where the font is loaded.
  source->displayText->fontSize = 100000;
  renderFrame();
  EXPECT_EQ(source->font.getSize(), 300) << "a size set past the loader is clamped too";

  // A font file that is missing at the first try is not looked for again every frame...
  TempFolder folder;
  std::string late = folder.path() + "/Late.ttf";
  // Nothing exists at this path yet. The failed load must also give up the font that worked
  // before, as the next check shows.
  source->displayText->fontPath = late;
  renderFrame();
  EXPECT_FALSE(source->font.isLoaded());
  // From here on the file could be loaded, but path and size are the same as in the failed try, so
  // the source has no reason to look again.
  std::filesystem::copy_file(FontService::getService()->fontPathForName("Roboto"), late);
  renderFrame();
  renderFrame();
  EXPECT_FALSE(source->font.isLoaded()) << "the same choice is not retried";
  // ...but a new choice (here a new size) loads it.
  source->displayText->fontSize = 30;
  renderFrame();
  EXPECT_TRUE(source->font.isLoaded());
  EXPECT_EQ(source->font.getSize(), 30);
}

TEST_F(TextSourceGL, TheTextFrameIsMultisampledWithinWhatGLOffers) {
  // The limit depends on the machine, so the expected counts are derived from it: where GL offers
  // 2 samples, 2 is right and not 4.
  GLint maximum = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maximum);
  auto source = addText("text", {{"textSmoothing", 2.5}});
  EXPECT_EQ(source->textFrame->getNumSamples(), std::min(4, int(maximum))) << "at least 4";
  EXPECT_EQ(source->fbo->getNumSamples(), 0) << "the node frame only receives a copy";
  source->displayText->textSmoothing->setValue(16);
  renderFrame();
  // Just a range is checked, since the number of samples granted for a request of 16 may differ
  // between drivers.
  EXPECT_GE(source->textFrame->getNumSamples(), std::min(4, int(maximum)));
  EXPECT_LE(source->textFrame->getNumSamples(), maximum) << "clamped to GL_MAX_SAMPLES";
  // The requested value is remembered and not the granted one. Comparing with the granted count
  // would look like a change in each frame on a machine that offers fewer than 16.
  EXPECT_FLOAT_EQ(source->lastAntialiasing, 16);

  LayoutStateService::getService()->resolutionSize = ImVec2(160, 90);
  renderFrame();
  EXPECT_EQ(source->fbo->getWidth(), 160) << "a new output width reallocates within one frame";
  EXPECT_EQ(source->textFrame->getWidth(), 160);
  EXPECT_GT(coverage(*source->fbo).count, 0);
}

TEST_F(TextSourceGL, AnEmptyTextGivesATransparentFrame) {
  // The stroke is on as well, since an outline without glyphs must not leave pixels either.
  auto source = addText("text", {{"text", ""}, {"strokeEnabled", true}});
  renderFrame();
  EXPECT_EQ(coverage(*source->fbo).count, 0);
}

namespace {
// The outline as a sweep of the text over every point of a disk: "shaders/Stroke" walking 300
// directions out to weight, without a soft edge, over the source's own text image.
ofPixels sweptOutline(TextSource &source, float weight) {
  // Needs a source that has been rendered with its current look, because it reads the text image
  // already in textFrame and draws no glyphs itself.
  const DisplayText &look = *source.displayText;
  const auto &fill = *look.color->color;
  const auto &outline = *look.strokeColor->color;
  ofShader sweep;
  sweep.load("shaders/Stroke");
  ofFbo frame;
  frame.allocate(int(source.textFrame->getWidth()), int(source.textFrame->getHeight()));
  frame.begin();
  // The shader's colour and alpha must land in the frame unchanged; blending would mix them with
  // what the frame held. It is switched on again below because the setting is global and would
  // carry over to later drawing.
  ofDisableAlphaBlending();
  sweep.begin();
  sweep.setUniform4f("backgroundColor", fill[0], fill[1], fill[2], 0);
  sweep.setUniform4f("strokeColor", outline[0], outline[1], outline[2], outline[3]);
  sweep.setUniform1f("weight", weight);
  // At a weight of 20 the circle is about 126 pixels round, so 300 directions lie less than half a
  // pixel apart and leave no gaps between them.
  sweep.setUniform1f("fineness", 300);
  sweep.setUniform1f("edgeSoftness", 0);
  sweep.setUniform2f("dimensions", frame.getWidth(), frame.getHeight());
  sweep.setUniform1f("minThresh", 0.1f);
  sweep.setUniform1f("maxThresh", 0.6f);
  sweep.setUniformTexture("tex", source.textFrame->getTexture(), 4);
  // This draw supplies the rectangle the shader runs over; the shader samples the text through
  // "tex", bound to unit 4 above.
  source.textFrame->draw(0, 0);
  sweep.end();
  ofEnableAlphaBlending();
  frame.end();
  ofPixels pixels;
  frame.readToPixels(pixels);
  return pixels;
}

// Pixels whose alpha is at least 128 in one picture and not in the other.
int coveredDifferently(const ofPixels &a, const ofPixels &b) {
  // Walks the size of a, so b must be at least as large. Alphas of 127 and 128 count as different,
  // 128 and 255 as the same.
  int differing = 0;
  for (size_t y = 0; y < a.getHeight(); y++)
    for (size_t x = 0; x < a.getWidth(); x++) differing += (a.at(x, y, 3) >= 128) != (b.at(x, y, 3) >= 128);
  return differing;
}
} // namespace

TEST_F(TextSourceGL, TheOutlineIsTheTextSweptOverADiskOfItsWeightInItsColour) {
  auto source = addText("stroked", {{"text", "Ag, Wo!"}, {"fontSize", 90}, {"strokeEnabled", true}, {"edgeSoftness", 0}});
  *source->displayText->color->color = {1, 0.9f, 0.2f, 1};
  *source->displayText->strokeColor->color = {0.9f, 0.1f, 0.4f, 1};
  for (float weight : {1.5f, 5.0f, 12.0f, 20.0f}) {
    source->displayText->strokeWeight->setValue(weight);
    // The render comes before the sweep, so both outlines are made from the same text image.
    renderFrame();
    ofPixels outlined, swept = sweptOutline(*source, weight);
    source->fbo->readToPixels(outlined);
    int edge = 0, alphaDifference = 0, strokePixels = 0, colourFaults = 0;
    for (int y = 0; y < H; y++)
      for (int x = 0; x < W; x++) {
        int alpha = outlined.at(x, y, 3), expected = swept.at(x, y, 3);
        // Counts the partly covered pixels of the reference. Their number grows with the length of
        // the outline and is the yardstick for the tolerances below.
        edge += expected > 0 && expected < 255;
        alphaDifference += std::abs(alpha - expected);
        // Colours are compared just where both pictures are solid, because partly covered pixels
        // may differ through anti-aliasing alone.
        if (alpha < 255 || expected < 255) continue;
        int red = outlined.at(x, y, 0), green = outlined.at(x, y, 1), blue = outlined.at(x, y, 2);
        // The stroke colour in bytes: 0.9 * 255 = 229.5, 0.1 * 255 = 25.5 and 0.4 * 255 = 102. A
        // tolerance of 1 accepts rounding either way.
        strokePixels += std::abs(red - 229) <= 1 && std::abs(green - 25) <= 1 && std::abs(blue - 102) <= 1;
        colourFaults += std::abs(red - swept.at(x, y, 0)) > 2 || std::abs(green - swept.at(x, y, 1)) > 2 ||
                        std::abs(blue - swept.at(x, y, 2)) > 2;
      }
    EXPECT_GT(strokePixels, weight * 200) << weight;
    EXPECT_EQ(colourFaults, 0) << weight;
    // The same shape: the two differ only in how the outline's outer edge is anti-aliased.
    ASSERT_GT(edge, 300) << weight;
    // With 400 edge pixels, fewer than 80 may change sides at half coverage, and the alpha
    // differences summed over the whole frame must average below 40 of 255 for each edge pixel.
    EXPECT_LT(coveredDifferently(outlined, swept), edge / 5) << weight;
    EXPECT_LT(alphaDifference / double(edge), 40.0) << weight;
  }
}

TEST_F(TextSourceGL, EdgeSmoothingFadesTheOutlineBeyondItsWeight) {
  auto source = addText("stroked", {{"text", "I"}, {"fontSize", 120}, {"strokeEnabled", true}, {"edgeSoftness", 0}});
  source->displayText->strokeWeight->setValue(6);
  renderFrame();
  ofPixels hard, soft;
  source->fbo->readToPixels(hard);
  source->displayText->edgeSoftness->setValue(2);
  renderFrame();
  source->fbo->readToPixels(soft);
  // Along the row through the middle of the stem, from its left edge outwards.
  int row = int(source->textY) - 40, stem = int(source->textX);
  while (stem < W && (hard.at(stem, row, 3) != 255 || hard.at(stem, row, 2) != 255)) stem++;
  // The scan passes over the outline, whose blue is not full, and stops at the first solid pixel
  // of the white fill. Reaching W means that none was found, and the reads below would then be out
  // of range.
  ASSERT_LT(stem, W) << "the stem of I";
  // Length of the unbroken run left of the stem with at least this alpha. With the stem at 50 and
  // columns 44 to 49 solid, a threshold of 255 gives 6.
  auto extent = [&](const ofPixels &pixels, int threshold) {
    int x = stem;
    while (x > 0 && pixels.at(x - 1, row, 3) >= threshold) x--;
    return stem - x;
  };
  // Every pixel within the weight is solid; the soft edge adds a fading band beyond.
  EXPECT_NEAR(extent(hard, 255), 6, 1);
  EXPECT_NEAR(extent(soft, 255), 6, 1);
  EXPECT_GE(extent(soft, 1), extent(hard, 1) + 1);
  // The first pixel beyond the solid run: with the stem at 50 and a run of 6 it is column 43.
  int fading = stem - extent(soft, 255) - 1;
  EXPECT_GT(soft.at(fading, row, 3), 0);
  EXPECT_LT(soft.at(fading, row, 3), 255);
}

TEST_F(TextSourceGL, StillTextIsDrawnOnceUntilItsLookChangesOrItsFrameIsDrawnOver) {
  auto source = addText("text", {{"text", "O"}, {"fontSize", 60}, {"strokeEnabled", true}});
  renderFrame();
  // The counter moves when the frame is drawn into, so an unchanged value shows that the source
  // skipped its drawing. Equal pixels could not show that.
  uint64_t drawn = source->fbo->getDrawCount();
  Rgba centre = readPixel(*source->fbo, int(source->textX) + 20, int(source->textY) - 20);
  renderFrame();
  renderFrame();
  EXPECT_EQ(source->fbo->getDrawCount(), drawn) << "nothing changed: the frame stays";

  *source->displayText->strokeColor->color = {0, 0, 1, 1};
  renderFrame();
  EXPECT_NE(source->fbo->getDrawCount(), drawn) << "a new stroke colour draws again";
  // The outline's outermost solid pixel left of the ring of O.
  int x = 0, y = int(source->textY) - 20;
  while (x < W && readPixel(*source->fbo, x, y)[3] != 255) x++;
  EXPECT_EQ(readPixel(*source->fbo, x, y), (Rgba{0, 0, 255, 255}));

  // Draws into the node frame behind the source's back while its look stays the same, so the draw
  // count is what can give the change away.
  source->fbo->begin();
  ofClear(0, 0, 0, 0);
  source->fbo->end();
  renderFrame();
  // Both the outline and the fill have to return, not just a part of the picture.
  EXPECT_EQ(readPixel(*source->fbo, x, y), (Rgba{0, 0, 255, 255})) << "a frame drawn over is drawn again";
  EXPECT_EQ(readPixel(*source->fbo, int(source->textX) + 20, int(source->textY) - 20), centre);
}
