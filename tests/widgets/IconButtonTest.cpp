/*
 * Checks the size and position of the icon inside an IconButton without looking at pixels. A
 * stand-alone image with a made-up texture id is put in the shared image service, the button is
 * drawn for one frame, and the icon's rectangle is read back from the vertices that use that id.
 */
#include "core/ImageService.h"
#include "support/GuiDriver.h"
#include "widgets/CommonViews.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

namespace {

// The rectangle of everything drawn with this texture in the last frame.
ImRect drawnWith(ImTextureID texture) {
  // If nothing uses the texture the rectangle stays inside out, and the size checks fail.
  ImRect rect(FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX);
  ImDrawData *data = ImGui::GetDrawData();
  for (int l = 0; l < data->CmdListsCount; ++l) {
    const ImDrawList *list = data->CmdLists[l];
    for (const ImDrawCmd &cmd : list->CmdBuffer)
      if (cmd.TextureId == texture)
        for (unsigned int i = 0; i < cmd.ElemCount; ++i) rect.Add(list->VtxBuffer[list->IdxBuffer[cmd.IdxOffset + i] + cmd.VtxOffset].pos);
  }
  return rect;
}

} // namespace

TEST(IconButton, CentresAnIconSizedByTheSmallerOfItsDivisions) {
  GuiDriver gui;
  auto probe = std::make_shared<Image>("probe.png", "no-such-folder/probe.png");
  probe->textureId = 77;
  ImageService::getService()->images["probe.png"] = probe;
  struct Case {
    float width, height, divisorX, divisorY, side;
  };
  // The side is the smaller quotient: 100 / 3 is 33.3 and 36 / 2 is 18, giving 18; at width 30, 30
  // / 3 gives 10.
  for (Case c : {Case{100, 36, 3, 2, 18}, Case{30, 36, 3, 2, 10}, Case{30, 30, 1.5f, 1.5f, 20}}) {
    ImVec2 origin;
    gui.frame([&] {
      // Read before the button is drawn, because drawing it moves the cursor.
      origin = ImGui::GetCursorScreenPos();
      CommonViews::IconButton("probe", "probe.png", false, c.width, c.height, c.divisorX, c.divisorY);
    });
    ImRect icon = drawnWith(reinterpret_cast<ImTextureID>(intptr_t(77)));
    EXPECT_FLOAT_EQ(icon.GetWidth(), c.side) << c.width << " x " << c.height;
    EXPECT_FLOAT_EQ(icon.GetHeight(), c.side);
    ImVec2 centre = origin + ImVec2(c.width, c.height) * 0.5f;
    EXPECT_FLOAT_EQ(icon.GetCenter().x, centre.x);
    EXPECT_FLOAT_EQ(icon.GetCenter().y, centre.y);
  }
  // Takes the probe out of the shared service so later tests do not find it.
  ImageService::getService()->images.erase("probe.png");
}
