/*
 * Draws the shared parameter widgets through GuiDriver and checks them by geometry, by pixels and
 * by the values they store. The first test puts one row of each kind in a panel, records the
 * vertices each row adds, renders the frame and reads the picture back under each icon quad. The
 * second works through the icon picker by recomputing ImGui ids, and compares the stored value
 * with the icon catalogue. Both depend on the fixture's app and data folder being set up before
 * any widget is drawn.
 */
#include "core/FontService.h"
#include "core/IconService.h"
#include "core/ImageService.h"
#include "core/LayoutStateService.h"
#include "app/MainApp.h"
#include "implot/implot.h"
#include "ofFbo.h"
#include "params/Parameter.h"
#include "params/WaveformOscillator.h"
#include "support/GLTestContext.h"
#include "support/GuiDriver.h"
#include "support/GuiPicture.h"
#include "support/ScopedDataRoot.h"
#include "support/TempFolder.h"
#include "widgets/CommonViews.h"
#include "widgets/CommonViewsInternal.h"
#include "support/SourcePaths.h"

#include <backends/imgui_impl_opengl3.h>
#include <gtest/gtest.h>
#include <imgui_internal.h>
#include <filesystem>
#include <algorithm>
#include <set>

namespace {

constexpr int Width = 760;
constexpr int Height = 1560;

struct Row {
  std::string name;
  // Stays inverted, with Min greater than Max, when the row added no vertices to that list.
  ImRect drawn;  // what the row drew on the panel's own draw list
};

std::shared_ptr<Parameter> param(const std::string &name, float value, float min, float max) {
  return std::make_shared<Parameter>(name, value, min, max);
}

// Luminance of a pixel of a picture stored top row first.
int lightness(const ofPixels &pixels, int x, int yFromTop) {
  // Four bytes per pixel and Width pixels per line: pixel (2, 1) starts at byte 4 * (760 + 2) =
  // 3048. Nothing here checks bounds, so callers must pass coordinates inside the picture.
  const uint8_t *p = pixels.getData() + 4 * (yFromTop * Width + x);
  return (p[0] + p[1] + p[2]) / 3;
}

} // namespace

class CommonViewsGL : public GLTest {
protected:
  // Members are built in declaration order, so the data root and the temporary home exist before
  // MainApp is constructed, and they are destroyed after it.
  ScopedDataRoot root{sourceDir() + "/data/"};
  TempHome home;
  MainApp app{nullptr};
};

TEST_F(CommonViewsGL, PanelWithOneRowOfEachKindShowsEveryButtonWithoutOverlap) {
  GuiDriver gui(ImVec2(Width, Height));
  ASSERT_TRUE(prepareGuiPicture());
  ImPlotContext *plots = ImPlot::CreateContext();
  LayoutStateService::getService()->midiEnabled = true;

  auto speed = param("Speed", 0.4f, 0, 1);
  auto speedOscillator = std::make_shared<WaveformOscillator>(speed);
  auto steps = param("Steps", 3, 0, 8);
  auto compact = param("Frequency", 0.2f, 0, 1);
  auto mini = param("Shift", 0.1f, 0, 1);
  auto toggle = param("Stroke", 1, 0, 1);
  auto mirror = param("Mirror Type", 1, 0, 3);
  auto font = param("Font", 0, 0, 2);
  auto color = std::make_shared<Parameter>("Color", ParameterType_Color);
  *color->color = {0.9f, 0.5f, 0.2f, 1};
  auto low = param("Start", 0.2f, 0, 1), high = param("End", 0.7f, 0, 1);
  auto position = param("Position", 0.3f, 0, 1);
  auto mode = param("Blend Mode", 7, 0, 13), flip = param("Flip", 1, 0, 1);
  auto blend = param("Blend", 0.5f, 0, 1), mix = param("Mix", 0.5f, 0, 1);
  auto x = param("X", 0.3f, 0, 1), y = param("Y", 0.6f, 0, 1);
  auto left = param("Left", 0.2f, 0, 1), right = param("Right", 0.6f, 0, 1);
  auto top = param("Top", 0.1f, 0, 1), bottom = param("Bottom", 0.8f, 0, 1);
  auto texture = param("Texture", 0, 0, 10), icon = param("Icon", 0, 0, 10);
  speed->open = steps->open = mode->open = true;
  mode->setIntValue(7);
  std::string query = "blur";
  bool collapsed = false, changed = false;
  const std::vector<std::string> mirrorOptions = {"X / Y Locked", "X / Y Separate", "X Only", "Y Only"};
  const std::vector<float> bars = {0.2f, 0.8f, 0.5f, 0.9f, 0.3f, 0.6f};

  std::vector<Row> rows;
  auto row = [&](const std::string &name, const std::function<void()> &draw) {
    ImDrawList *list = ImGui::GetWindowDrawList();
    // The vertex count before the call marks where this row begins; everything appended after it
    // belongs to the row. Child windows have draw lists of their own, so what a widget draws
    // inside one is not measured.
    int first = list->VtxBuffer.Size;
    draw();
    // Starts inside out so that the first Add sets both corners.
    ImRect drawn(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
    for (int i = first; i < list->VtxBuffer.Size; ++i) drawn.Add(list->VtxBuffer[i].pos);
    rows.push_back({name, drawn});
  };
  auto panel = [&] {
    // The panel runs once per frame, and without this the rows of earlier frames would pile up and
    // the last row of one frame would be compared with the first of the next.
    rows.clear();
    CommonViews::PushStyles();
    row("search", [&] { CommonViews::SearchBar("Effects", "Search", &collapsed, query, &changed, "clearEffects"); });
    row("title", [&] { CommonViews::Title("Parameters"); });
    row("float", [&] { CommonViews::FloatParameter(speed, speedOscillator); });
    row("int", [&] { CommonViews::IntParameter(steps); });
    row("compact", [&] { CommonViews::CompactFloatParameter(compact); });
    row("mini", [&] { CommonViews::MiniSlider(mini, true); });
    row("bool", [&] { CommonViews::BoolParameter(toggle); });
    row("selector", [&] { CommonViews::Selector(mirror, mirrorOptions); });
    row("sized selector", [&] { CommonViews::SizedSelector(font, {"Roboto", "Mono", "Serif"}, 160); });
    row("colour", [&] { CommonViews::ColorParameter(color); });
    row("range", [&] { CommonViews::RangeSlider("", "", low, high, "0.20 - 0.70", true); });
    row("playback range", [&] { CommonViews::PlaybackRangeSlider("", "", low, high, false, 125); });
    row("playback", [&] { CommonViews::PlaybackSlider(position, 125, 400); });
    row("blend", [&] { CommonViews::BlendModeSelector(mode, flip, blend, nullptr, mix, nullptr); });
    row("position", [&] { CommonViews::PositionPad("Position", "pad", x, y, nullptr, nullptr, 0.5f); });
    row("area", [&] { CommonViews::AreaPad("area", left, right, top, bottom); });
    row("texture", [&] { CommonViews::TextureSelector(texture); });
    row("icon", [&] { CommonViews::IconSelector(icon); });
    row("bars", [&] { CommonViews::BarPlot(bars, "bars", 300, 60); });
    row("buttons", [&] {
      CommonViews::PlayPauseButton("play", false, 30, 30, 6, 6);
      CommonViews::SmallIconButton("next", "right-arrow.png");
      CommonViews::LargeGlyphButton("\xee\x80\xb7", "glyph");  // U+E037 play
      ImGui::SameLine();
      CommonViews::ComboButton("Blur", "type", 160);
      ImGui::NewLine();
    });
    CommonViews::PopStyles();
  };
  // ImGui sizes some items from what it measured a frame earlier, so the layout gets a few frames
  // to settle before it is measured.
  gui.frames(3, panel);

  ofFbo fbo;
  fbo.allocate(Width, Height, GL_RGBA8);
  ofPixels pixels = renderGuiPicture(fbo, "common-views-panel.png");
  ASSERT_EQ(pixels.getNumChannels(), 4);

  // No two rows overlap: each row's drawing ends above the next one's.
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    // An inverted rectangle has no edges to compare, so a pair is skipped when either of its rows
    // drew nothing on the panel's list.
    if (rows[i].drawn.Min.x > rows[i].drawn.Max.x || rows[i + 1].drawn.Min.x > rows[i + 1].drawn.Max.x) continue;
    // Half a pixel of overlap is tolerated: a row ending at 120.5 passes against one starting at
    // 120.
    EXPECT_LE(rows[i].drawn.Max.y, rows[i + 1].drawn.Min.y + 0.5f) << rows[i].name << " runs into " << rows[i + 1].name;
  }
  EXPECT_LE(rows.back().drawn.Max.y, float(Height)) << "the panel fits the picture";

  // Every picture a button drew was found and shows something.
  std::set<ImTextureID> iconTextures;
  // These handles tell the draw commands that show a picture from those that draw text and plain
  // shapes with the font texture.
  for (const auto &[name, picture] : ImageService::getService()->images) iconTextures.insert(CommonViews::textureHandle(picture->textureId));
  std::set<std::string> missing;
  for (const char *name : {"undo.png", "down.png", "up.png", "heart.png", "sine.png", "play.png", "flip.png", "x.png",
                           "right-arrow.png"})
    if (!ImageService::getService()->imageForName(name)) missing.insert(name);
  // The streamed name is evaluated only when the expectation fails, and then the set has at least
  // one entry to dereference.
  EXPECT_TRUE(missing.empty()) << *missing.begin();
  int icons = 0;
  // Draw data belongs to the last finished frame and is replaced by the next one, so it is read
  // before the click further down draws again.
  ImDrawData *data = ImGui::GetDrawData();
  for (int l = 0; l < data->CmdListsCount; ++l) {
    const ImDrawList *list = data->CmdLists[l];
    for (const ImDrawCmd &cmd : list->CmdBuffer) {
      if (!iconTextures.count(cmd.TextureId)) continue;
      // Images are quads of six indices.
      for (unsigned int q = 0; q + 6 <= cmd.ElemCount; q += 6) {
        ImRect quad(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
        // IdxOffset is where the command's indices begin, and VtxOffset is added to each index
        // read. With IdxOffset 12, q = 6 and k = 2, the index comes from slot 20.
        for (unsigned int k = 0; k < 6; ++k) quad.Add(list->VtxBuffer[list->IdxBuffer[cmd.IdxOffset + q + k] + cmd.VtxOffset].pos);
        // Counts pixels averaging above 150 of 255: (200, 180, 100) averages 160 and counts, an
        // even 150 does not. Pixels outside the picture are left out, since lightness would read
        // past its buffer.
        int lit = 0;
        for (int py = int(quad.Min.y); py < int(quad.Max.y); ++py)
          for (int px = int(quad.Min.x); px < int(quad.Max.x); ++px)
            if (px >= 0 && py >= 0 && px < Width && py < Height && lightness(pixels, px, py) > 150) ++lit;
        EXPECT_GT(lit, 2) << "an icon at (" << quad.Min.x << ", " << quad.Min.y << ") is blank";
        ++icons;
      }
    }
  }
  EXPECT_GE(icons, 12) << "reset, fold-out, heart, oscillator and the other buttons carry pictures";

  // The icon chooser's button ends its row; clicking it opens the picker beside it.
  auto iconRow = std::find_if(rows.begin(), rows.end(), [](const Row &r) { return r.name == "icon"; });
  ASSERT_NE(iconRow, rows.end());
  // Ten pixels in from the right edge of what the row drew lands on the button, whatever the row's
  // width.
  gui.click(ImVec2(iconRow->drawn.Max.x - 10, iconRow->drawn.GetCenter().y), panel);
  gui.frame(panel);
  // ImGui finds a window by name only once it has been created, so a result here shows that the
  // click opened the picker.
  EXPECT_NE(ImGui::FindWindowByName(("##" + icon->paramId + "picker").c_str()), nullptr);
  renderGuiPicture(fbo, "common-views-picker.png");

  // The backend shuts down while an ImGui context is still current; gui is destroyed only when the
  // test body ends.
  ImGui_ImplOpenGL3_Shutdown();
  ImPlot::DestroyContext(plots);
  // The layout service is shared, so the flag must not leak into later tests.
  LayoutStateService::getService()->midiEnabled = false;
}

TEST_F(CommonViewsGL, IconPickerStoresTheCataloguePositionOfTheClickedIcon) {
  GuiDriver gui(ImVec2(900, 700));
  std::vector<std::shared_ptr<Icon>> catalogue = IconService::getService()->icons();
  ASSERT_GT(catalogue.size(), 2u);
  auto icon = param("Icon", 0, 0, float(catalogue.size() - 1));
  auto texture = param("Texture", 0, 0, 10);
  // 999 lies outside the parameter's range of 0 to 10, and the chooser is then expected under the
  // label None.
  texture->setIntValue(999);
  bool chosen = false;
  auto draw = [&] {
    // Locating and clicking draw several frames, so a true result from any one of them is kept.
    chosen |= CommonViews::IconSelector(icon);
    CommonViews::TextureSelector(texture);
  };
  gui.locate(gui.idOf("None##" + texture->paramId + "chooser"), draw);
  // The icon parameter starts at 0, so its chooser is labelled with the first catalogue entry's
  // name.
  gui.click(gui.locate(gui.idOf(catalogue[0]->name + "##" + icon->paramId + "chooser"), draw), draw);

  // The picker lists the first group first; its second tile is on the first line.
  std::vector<std::shared_ptr<Icon>> grouped = catalogue;
  // A stable sort keeps catalogue order within a category, which makes the second tile
  // predictable.
  std::stable_sort(grouped.begin(), grouped.end(), [](auto &a, auto &b) { return a->category < b->category; });
  const std::shared_ptr<Icon> &target = grouped[1];
  // The stored value is the position in the catalogue, not in the sorted list. If the categories
  // run b, a, a, the sorted order is positions 1, 2, 0, so the second tile must store 2.
  int index = int(std::find(catalogue.begin(), catalogue.end(), target) - catalogue.begin());
  ImGuiWindow *picker = ImGui::FindWindowByName(("##" + icon->paramId + "picker").c_str());
  ASSERT_NE(picker, nullptr);
  // Repeats ImGui's id chain: the picker's id seeds the hash of the pushed index, and that seeds
  // the hash of the label. A change to how tiles push their ids must be mirrored here.
  ImGuiID tile = ImHashStr(("##" + target->name).c_str(), 0, ImHashData(&index, sizeof(index), picker->ID));
  gui.click(gui.locate(tile, draw), draw);
  EXPECT_TRUE(chosen);
  EXPECT_EQ(icon->intValue, index);
  EXPECT_FLOAT_EQ(icon->value, float(index));
  // Finding the chooser under the new icon's name shows that its label follows the stored value.
  gui.locate(gui.idOf(target->name + "##" + icon->paramId + "chooser"), draw);
}
