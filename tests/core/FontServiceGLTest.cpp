/*
 * Drives the font service with real GL textures and a GUI context made for each test. Setup
 * rasterises the normal set and fills its style, while the dense set stays without an atlas until
 * selectFontSet gets a higher scale. Selecting a set also installs its atlas, default font and
 * style in the current GUI context. The tests read the results back from the service, from ImGui's
 * IO and style, and from the draw data of a rendered frame, so the context and its base style must
 * be in place before setup runs.
 */
#include "core/FontService.h"
#include "support/GLTestContext.h"
#include "support/ScopedDataRoot.h"
#include "support/TempFolder.h"
#include "support/SourcePaths.h"

#include <algorithm>

namespace {

// Each test gets its own GUI context, so fonts and style values installed by one test do not carry
// over into the next.
class FontServiceTest : public GLTest {
protected:
  ImGuiContext *context = nullptr;
  ImGuiContext *previous = nullptr;

  void SetUp() override {
    GLTest::SetUp();
    // A new context becomes current only when none is: an app run earlier in the program may
    // have left its own current.
    previous = ImGui::GetCurrentContext();
    context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    // These are the unscaled base values: at a factor of 2 the paddings of 8 become 16 and the
    // vertical frame padding of 4 becomes 8.
    ImGui::GetStyle().WindowPadding = ImVec2(8, 8);
    ImGui::GetStyle().FramePadding = ImVec2(8, 4);
  }
  void TearDown() override {
    // ImGui leaves no context current after the current one is destroyed, so the earlier one is
    // put back afterwards. It may be null, which simply leaves none current.
    ImGui::DestroyContext(context);
    ImGui::SetCurrentContext(previous);
  }

  // ImTextureID is a pointer-sized handle here, so the GL name is widened to an integer of that
  // size before the cast.
  static ImTextureID textureOf(const FontSet &set) { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(set.texture.getId())); }
};

} // namespace

TEST_F(FontServiceTest, BuildsBothSetsFromTheBundleFonts) {
  ScopedDataRoot root(sourceDir() + "/data/");
  FontService service;
  service.setup();
  EXPECT_EQ(service.highDensitySet.atlas, nullptr) << "the dense set waits for a high-density display";
  // The dense set has to be selected once before the loop, or its atlas and font pointers would
  // still be null.
  service.selectFontSet(2);

  for (auto [set, factor] : {std::pair{&service.normalSet, 1.0f}, std::pair{&service.highDensitySet, 2.0f}}) {
    SCOPED_TRACE(testing::Message() << "factor " << factor);
    std::vector<std::pair<ImFont *, float>> slots = {
        {set->medium72, 72}, {set->medium24, 24}, {set->medium20, 20},  {set->bold18, 18}, {set->bold16, 16},
        {set->regular13, 13}, {set->bold15, 15}, {set->regular15, 15}, {set->regular32, 32}, {set->icons15, 15},
        {set->icons24, 24},  {set->icons72, 72}};
    for (auto [font, size] : slots) {
      // A fatal check, because the next lines dereference the font.
      ASSERT_NE(font, nullptr) << size;
      EXPECT_FLOAT_EQ(font->FontSize, size * factor) << "rasterised at the set's density";
      // For the 15 slot in the dense set, FontSize is 30, so Scale must be 0.5 to bring the layout
      // size back to 15. In the normal set it is 15 times 1.
      EXPECT_FLOAT_EQ(font->FontSize * font->Scale, size) << "laid out at the same size in both sets";
    }
    EXPECT_EQ(set->audioIcons15, nullptr) << "fontaudio.ttf is not in the bundle";
    EXPECT_NE(set->regular15->FindGlyphNoFallback('R'), nullptr);
    for (ImFont *icons : {set->icons15, set->icons24, set->icons72})
      EXPECT_NE(icons->FindGlyphNoFallback(0xE037), nullptr) << "the play glyph at " << icons->FontSize;
    EXPECT_NE(set->icons24->FindGlyphNoFallback(0xE8B6), nullptr) << "the search glyph: the whole range at the drawn sizes";
    EXPECT_NE(set->texture.getId(), 0u);
    EXPECT_EQ(set->atlas->TexID, textureOf(*set));
    EXPECT_FLOAT_EQ(set->style.WindowPadding.x, 8 * factor);
  }
  EXPECT_NE(service.normalSet.texture.getId(), service.highDensitySet.texture.getId());
  for (const char *name : {"Roboto", "windows"})
    EXPECT_NE(std::find(service.editorFontNames.begin(), service.editorFontNames.end(), name), service.editorFontNames.end())
        << name;

  // The GUI draws text and icon glyphs from the selected set's texture.
  service.selectFontSet(1);
  ImGuiIO &io = ImGui::GetIO();
  // NewFrame needs a display size and a positive time step; no window backend fills them in here.
  io.DisplaySize = ImVec2(400, 300);
  io.DeltaTime = 1.0f / 60;
  for (int frame = 0; frame < 2; frame++) {  // a new window shows from its second frame
    ImGui::NewFrame();
    ImGui::Begin("Fonts");
    ImGui::Text("Roboto");
    ImGui::PushFont(service.currentSet->icons24);
    ImGui::Text("\xee\x80\xb7");
    ImGui::PopFont();
    ImGui::End();
    ImGui::Render();
  }
  ImDrawData *drawData = ImGui::GetDrawData();
  ASSERT_GT(drawData->CmdListsCount, 0);
  // The first draw command must carry the normal set's texture, although the dense set was the one
  // selected before.
  EXPECT_EQ(drawData->CmdLists[0]->CmdBuffer[0].TextureId, textureOf(service.normalSet));
}

// Rasterising ahead with beginRasterising and then calling setup must end in the same atlas as
// setup alone.
TEST_F(FontServiceTest, TheSetRasterisedInTheBackgroundIsTheOneSetupBuilds) {
  ScopedDataRoot root(sourceDir() + "/data/");
  FontService now, early;
  now.setup();
  early.beginRasterising();
  // Waiting here makes sure that setup finds finished work instead of racing the background
  // rasterising.
  early.waitForRasterising();
  early.setup();
  for (FontService *service : {&now, &early}) {
    ASSERT_NE(service->normalSet.atlas, nullptr);
    ASSERT_NE(service->normalSet.regular15, nullptr);
    EXPECT_NE(service->normalSet.texture.getId(), 0u);
  }
  EXPECT_EQ(early.normalSet.atlas->TexWidth, now.normalSet.atlas->TexWidth);
  EXPECT_EQ(early.normalSet.atlas->TexHeight, now.normalSet.atlas->TexHeight);
  const ImFontGlyph *a = now.normalSet.regular15->FindGlyphNoFallback('R');
  const ImFontGlyph *b = early.normalSet.regular15->FindGlyphNoFallback('R');
  ASSERT_TRUE(a && b);
  // Equal texture coordinates, compared exactly, show that the glyph was packed in the same place
  // in both atlases.
  EXPECT_EQ(a->U0, b->U0);
  EXPECT_EQ(a->V0, b->V0);
  EXPECT_FLOAT_EQ(early.normalSet.style.WindowPadding.x, 8);
  // Once taken, a second setup rasterises again.
  early.setup();
  EXPECT_NE(early.normalSet.atlas, nullptr);
}

TEST_F(FontServiceTest, SelectsByScaleAndScalesTheBaseStyleOnce) {
  // Without font files each set holds the GUI's built-in font, which is enough to switch.
  TempFolder empty;
  ScopedDataRoot root(empty.path());
  FontService service;
  service.setup();
  // Setup prepares the normal set but selects nothing; that is left to the first selectFontSet.
  EXPECT_EQ(service.currentSet, nullptr);

  ImGuiIO &io = ImGui::GetIO();
  FontSet *normal = &service.normalSet, *dense = &service.highDensitySet;
  struct Step {
    float scale;
    FontSet *set;
    float padding;
  };
  // Scale 3 shares the dense set, and its padding is 16, not 24: the style follows the set's
  // factor of 2. Going back to 1 and up to 2 again must give 8 and 16, which would fail if each
  // switch scaled the already scaled style.
  for (Step step : {Step{1, normal, 8}, Step{2, dense, 16}, Step{3, dense, 16}, Step{1, normal, 8}, Step{2, dense, 16}}) {
    SCOPED_TRACE(testing::Message() << "scale " << step.scale);
    service.selectFontSet(step.scale);
    EXPECT_EQ(service.currentSet, step.set);
    EXPECT_EQ(io.Fonts, step.set->atlas);
    EXPECT_EQ(io.FontDefault, step.set->regular15);
    EXPECT_EQ(io.Fonts->TexID, textureOf(*step.set));
    EXPECT_FLOAT_EQ(ImGui::GetStyle().WindowPadding.x, step.padding);
    EXPECT_FLOAT_EQ(ImGui::GetStyle().FramePadding.y, step.padding / 2);
  }

  // The same scale again changes nothing, not even a style the views adjusted since.
  ImGui::GetStyle().Alpha = 0.5f;
  // Scale 2 is already selected, so the style is not copied in again and the Alpha of 0.5
  // survives.
  service.selectFontSet(2);
  EXPECT_EQ(service.currentSet, dense);
  EXPECT_FLOAT_EQ(ImGui::GetStyle().Alpha, 0.5f);
  EXPECT_FLOAT_EQ(ImGui::GetStyle().WindowPadding.x, 16);
}

TEST_F(FontServiceTest, SetupAgainStartsOverWithOneListOfEditorFonts) {
  // A second application object in one process runs setup again.
  ScopedDataRoot root(sourceDir() + "/data/");
  FontService service;
  service.setup();
  service.selectFontSet(2);
  // The count is taken before the second setup, which would double it if names were appended to
  // the old list.
  const size_t fonts = service.editorFontNames.size();
  service.setup();
  EXPECT_EQ(service.editorFontNames.size(), fonts);
  // The second setup also forgets the selection and the dense atlas, so the next selectFontSet has
  // to install a set afresh.
  EXPECT_EQ(service.currentSet, nullptr);
  EXPECT_EQ(service.highDensitySet.atlas, nullptr);
  service.selectFontSet(1);
  EXPECT_EQ(ImGui::GetIO().Fonts, service.normalSet.atlas);
  EXPECT_EQ(ImGui::GetIO().Fonts->TexID, textureOf(service.normalSet));
}
