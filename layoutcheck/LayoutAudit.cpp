#include "layoutcheck/LayoutAudit.h"

#include "core/Formatting.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {
// Half a pixel of antialiasing and rounding on either side is no fault.
constexpr float Slack = 1.0f;
// A window that scrolls but shows less than this is no place to scroll through.
constexpr float LeastScrollHeight = 40.0f;
// Contents that run this little past a window's edge are its last item's padding and border,
// no control: a text or picture cut by less is found by its own check.
constexpr float LeastHiddenContent = 8.0f;

// A text run or a picture, as drawn into one window's list under one clip rectangle.
struct Element {
  ImRect rect;
  ImRect clip;
  bool text = false;
  // A text with a character its font lacks, drawn as the font's fallback glyph.
  bool lacksGlyph = false;
  // A text with a glyph cut to the frame it is written in (a label wider than its button).
  bool cutInFrame = false;
};

struct DrawnWindow {
  ImGuiWindow *window = nullptr;
  std::vector<Element> elements;
};

bool named(const ImGuiWindow *window, const std::vector<std::string> &parts) {
  for (auto &part : parts)
    if (std::string(window->Name).find(part) != std::string::npos) return true;
  return false;
}

bool isQuad(const ImDrawList &list, const ImDrawCmd &command, unsigned at) {
  if (at + 6 > command.ElemCount) return false;
  const ImDrawIdx *i = list.IdxBuffer.Data + command.IdxOffset + at;
  return i[1] == i[0] + 1 && i[2] == i[0] + 2 && i[3] == i[0] && i[4] == i[0] + 2 && i[5] == i[0] + 3;
}

// The part of the atlas each glyph of the fonts shows, by either corner: a glyph drawn with
// another part has been cut to a frame, and keeps the corner on the side not cut.
struct AtlasGlyphs {
  std::map<std::pair<float, float>, ImVec2> byTopLeft, byBottomRight;

  AtlasGlyphs() {
    for (const ImFont *font : GImGui->IO.Fonts->Fonts)
      for (const ImFontGlyph &glyph : font->Glyphs) {
        byTopLeft[{glyph.U0, glyph.V0}] = ImVec2(glyph.U1, glyph.V1);
        byBottomRight[{glyph.U1, glyph.V1}] = ImVec2(glyph.U0, glyph.V0);
      }
  }

  // Whether the glyph drawn at rect from the atlas's part uv0 to uv1 lost more than its edge's
  // antialiasing to a cut.
  bool cut(const ImRect &rect, ImVec2 uv0, ImVec2 uv1) const {
    ImVec2 whole0 = uv0, whole1 = uv1;
    if (auto at = byTopLeft.find({uv0.x, uv0.y}); at != byTopLeft.end()) whole1 = at->second;
    else if (auto at = byBottomRight.find({uv1.x, uv1.y}); at != byBottomRight.end()) whole0 = at->second;
    else return true;
    ImVec2 drawn = uv1 - uv0;
    if (drawn.x <= 0 || drawn.y <= 0) return true;
    ImVec2 lost = (whole1 - whole0 - drawn) / drawn * rect.GetSize();
    return lost.x > 2 * Slack || lost.y > 2 * Slack;
  }
};

// Where the fonts' marked fallback glyphs lie in the atlas.
std::vector<ImVec2> fallbackGlyphs() {
  std::vector<ImVec2> corners;
  for (const ImFont *font : GImGui->IO.Fonts->Fonts)
    if (font->FallbackGlyph && font->FallbackGlyph->Codepoint == IM_UNICODE_CODEPOINT_INVALID)
      corners.emplace_back(font->FallbackGlyph->U0, font->FallbackGlyph->V0);
  return corners;
}

// Splits one window's list into glyph runs and pictures. A glyph is a small textured rectangle
// (a part of the font atlas), a picture one that shows most of its texture; rectangles of one
// colour (the atlas's white pixel) are frames and backgrounds, not checked. A run goes on while
// its glyphs step rightwards along one line: a text drawn over another starts a run of its own.
std::vector<Element> elementsOf(const ImDrawList &list) {
  const ImVec2 white = GImGui->DrawListSharedData.TexUvWhitePixel;
  const std::vector<ImVec2> fallbacks = fallbackGlyphs();
  const AtlasGlyphs glyphs;
  std::vector<Element> elements;
  float lastGlyphX = 0;
  for (const ImDrawCmd &command : list.CmdBuffer) {
    if (command.UserCallback || command.ElemCount == 0) continue;
    ImRect clip(command.ClipRect.x, command.ClipRect.y, command.ClipRect.z, command.ClipRect.w);
    bool inRun = false;
    for (unsigned at = 0; at < command.ElemCount;) {
      if (!isQuad(list, command, at)) {
        inRun = false;
        at += 3;
        continue;
      }
      const ImDrawVert *v = list.VtxBuffer.Data + command.VtxOffset + list.IdxBuffer[command.IdxOffset + at];
      at += 6;
      ImVec2 uvSize(std::abs(v[2].uv.x - v[0].uv.x), std::abs(v[2].uv.y - v[0].uv.y));
      bool flat = uvSize.x < 1e-6f && uvSize.y < 1e-6f && v[0].uv.x == white.x && v[0].uv.y == white.y;
      bool upright = v[0].pos.y == v[1].pos.y && v[1].pos.x == v[2].pos.x && v[2].pos.y == v[3].pos.y;
      if (flat || !upright || (v[0].col & IM_COL32_A_MASK) == 0) {
        inRun = false;
        continue;
      }
      ImRect rect(v[0].pos, v[2].pos);
      bool fallback = std::any_of(fallbacks.begin(), fallbacks.end(),
                                  [&](const ImVec2 &corner) { return corner.x == v[0].uv.x && corner.y == v[0].uv.y; });
      bool picture = uvSize.x >= 0.3f && uvSize.y >= 0.3f;
      bool cut = !picture && command.TextureId == GImGui->IO.Fonts->TexID && glyphs.cut(rect, v[0].uv, v[2].uv);
      if (picture) {
        elements.push_back({rect, clip, false});
        inRun = false;
        continue;
      }
      if (inRun) {
        Element &run = elements.back();
        float band = run.rect.GetHeight();
        bool sameLine = rect.Max.y > run.rect.Min.y && rect.Min.y < run.rect.Max.y;
        if (sameLine && rect.Min.x >= lastGlyphX - Slack && rect.Min.x - run.rect.Max.x < band) {
          run.rect.Add(rect);
          run.lacksGlyph = run.lacksGlyph || fallback;
          run.cutInFrame = run.cutInFrame || cut;
          lastGlyphX = rect.Min.x;
          continue;
        }
      }
      elements.push_back({rect, clip, true, fallback, cut});
      lastGlyphX = rect.Min.x;
      inRun = true;
    }
  }
  return elements;
}

bool scrollsY(const ImGuiWindow *w) {
  return !((w->Flags & ImGuiWindowFlags_NoScrollWithMouse) && (w->Flags & ImGuiWindowFlags_NoScrollbar));
}
bool scrollsX(const ImGuiWindow *w) { return (w->Flags & ImGuiWindowFlags_HorizontalScrollbar) != 0; }

// Whether the part of rect beyond clip would come into view by scrolling the window or one of
// its parents: it lies past that window's own edge on a side the window scrolls.
bool reachableByScrolling(const ImGuiWindow *window, const ImRect &rect, const ImRect &clip) {
  bool cutY = rect.Min.y < clip.Min.y - Slack || rect.Max.y > clip.Max.y + Slack;
  bool cutX = rect.Min.x < clip.Min.x - Slack || rect.Max.x > clip.Max.x + Slack;
  bool coveredY = !cutY, coveredX = !cutX;
  for (const ImGuiWindow *w = window; w; w = (w->Flags & ImGuiWindowFlags_ChildWindow) ? w->ParentWindow : nullptr) {
    const ImRect &view = w->InnerRect;
    if (cutY && scrollsY(w) && w->ScrollMax.y > 0 && (rect.Min.y < view.Min.y - Slack || rect.Max.y > view.Max.y + Slack))
      coveredY = true;
    if (cutX && scrollsX(w) && w->ScrollMax.x > 0 && (rect.Min.x < view.Min.x - Slack || rect.Max.x > view.Max.x + Slack))
      coveredX = true;
  }
  return coveredY && coveredX;
}

bool inside(const ImRect &rect, const ImRect &area) {
  return rect.Min.x >= area.Min.x - Slack && rect.Min.y >= area.Min.y - Slack && rect.Max.x <= area.Max.x + Slack &&
         rect.Max.y <= area.Max.y + Slack;
}

bool overlaps(const ImRect &a, const ImRect &b) {
  return std::min(a.Max.x, b.Max.x) - std::max(a.Min.x, b.Min.x) > Slack &&
         std::min(a.Max.y, b.Max.y) - std::max(a.Min.y, b.Min.y) > Slack;
}

// Whether the window paints a background of one colour over (nearly) all of its rectangle: its
// list then starts with that rectangle, a run of vertices of one colour on the white pixel.
bool paintsBackground(const ImGuiWindow *window) {
  const ImDrawList &list = *window->DrawList;
  if (list.VtxBuffer.Size == 0 || (window->Flags & ImGuiWindowFlags_NoBackground)) return false;
  const ImVec2 white = GImGui->DrawListSharedData.TexUvWhitePixel;
  const ImU32 colour = list.VtxBuffer[0].col & ~IM_COL32_A_MASK;
  ImRect painted(ImVec2(FLT_MAX, FLT_MAX), ImVec2(-FLT_MAX, -FLT_MAX));
  bool opaque = false;
  for (const ImDrawVert &v : list.VtxBuffer) {
    if (v.uv.x != white.x || v.uv.y != white.y || (v.col & ~IM_COL32_A_MASK) != colour) break;
    painted.Add(v.pos);
    opaque = opaque || (v.col >> IM_COL32_A_SHIFT) > 200;
  }
  ImRect rect = window->Rect();
  return opaque && painted.GetWidth() * painted.GetHeight() >= 0.9f * rect.GetWidth() * rect.GetHeight();
}

bool isAncestor(const ImGuiWindow *ancestor, const ImGuiWindow *window) {
  for (const ImGuiWindow *w = window->ParentWindow; w; w = w->ParentWindow)
    if (w == ancestor) return true;
  return false;
}

// Whether a tab bar was drawn in the last frame (its count moves on when the frame ends).
bool drawnLastFrame(const ImGuiTabBar &bar) { return bar.PrevFrameVisible >= GImGui->FrameCount - 1; }

// Whether a person can bring each tab of a bar into view: it shows scrolling buttons or a list
// of its tabs.
bool scrolls(const ImGuiTabBar &bar) {
  bool buttons = (bar.Flags & ImGuiTabBarFlags_FittingPolicyScroll) && !(bar.Flags & ImGuiTabBarFlags_NoTabListScrollingButtons);
  return buttons || (bar.Flags & ImGuiTabBarFlags_TabListPopupButton);
}

// The right end of the tabs of a tab bar drawn in this window in the last frame (its count moves
// on when the frame ends), when they run
// past its bar: such tabs scroll inside their bar, not with the window.
float tabStripEnd(const ImGuiWindow *window) {
  ImGuiContext &g = *GImGui;
  float end = -FLT_MAX;
  for (int i = 0; i < g.TabBars.GetMapSize(); ++i) {
    const ImGuiTabBar *bar = g.TabBars.TryGetMapData(i);
    if (!bar || !drawnLastFrame(*bar) || bar->WidthAllTabs <= bar->BarRect.GetWidth()) continue;
    if (window->InnerRect.Contains(bar->BarRect.Min)) end = std::max(end, bar->BarRect.Min.x + bar->WidthAllTabs);
  }
  return end;
}

// Whether an element is a tab's label cut at the end of a tab bar drawn in the last frame whose
// tabs run past it and which shows its scrolling buttons or its list of tabs: the tab comes into
// view as the bar scrolls. A tab past the end of a bar with neither is out of reach.
bool inScrollingTabBar(const ImRect &rect, const ImRect &clip) {
  ImGuiContext &g = *GImGui;
  for (int i = 0; i < g.TabBars.GetMapSize(); ++i) {
    const ImGuiTabBar *bar = g.TabBars.TryGetMapData(i);
    if (!bar || !drawnLastFrame(*bar) || bar->WidthAllTabs <= bar->BarRect.GetWidth() || !scrolls(*bar)) continue;
    // The bar clips a tab that runs past it to itself.
    const ImRect &band = bar->BarRect;
    if (rect.Min.y >= band.Min.y - Slack && rect.Max.y <= band.Max.y + Slack && rect.Max.x > band.Min.x &&
        rect.Min.x < band.Max.x && clip.Min.x >= band.Min.x - Slack && clip.Max.x <= band.Max.x + Slack)
      return true;
  }
  return false;
}

std::string describe(const ImRect &r) {
  return formatString("(%.0f,%.0f %.0fx%.0f)", r.Min.x, r.Min.y, r.GetWidth(), r.GetHeight());
}

// The tabs of a bar that cannot scroll must lie in it: one past either end is out of reach, or a
// sliver to click blindly, whether or not its label drew a glyph there.
void checkTabs(const ImGuiTabBar &bar, LayoutAudit::Report &report) {
  for (const ImGuiTabItem &tab : bar.Tabs) {
    report.items++;
    float left = bar.BarRect.Min.x + tab.Offset - bar.ScrollingAnim;
    if (left >= bar.BarRect.Min.x - Slack && left + tab.Width <= bar.BarRect.Max.x + Slack) continue;
    report.clipped++;
    report.findings.push_back(formatString("tab %s (%.0f to %.0f) runs past its bar %s, which has no scrolling buttons",
                                           bar.GetTabName(&tab), left, left + tab.Width, describe(bar.BarRect).c_str()));
  }
}

// The window's contents against its bottom edge and, when across, its right edge.
void checkEdges(ImGuiWindow *window, LayoutAudit::Report &report, bool across) {
  report.items++;
  const ImRect &view = window->InnerRect;
  // Across, a window of its own (a dialog) cuts its contents where its clip ends, inside its
  // padding: a field or a button drawn into the padding loses its right edge there. A child's
  // contents are measured to its edge: a text field's own child scrolls its text inside it.
  bool child = (window->Flags & ImGuiWindowFlags_ChildWindow) != 0;
  float right = child ? view.Max.x : window->InnerClipRect.Max.x;
  float below = window->DC.CursorMaxPos.y - view.Max.y, beyond = window->DC.CursorMaxPos.x - right;
  if (window->DC.CursorMaxPos.x <= tabStripEnd(window) + Slack) beyond = 0;
  if (below > LeastHiddenContent && !scrollsY(window)) {
    report.clipped++;
    report.findings.push_back(formatString("window %s: its contents run %.0f below its edge, which does not scroll",
                                           window->Name, below));
  } else if (window->ScrollMax.y > 0 && scrollsY(window) && view.GetHeight() < LeastScrollHeight) {
    report.clipped++;
    report.findings.push_back(formatString("window %s: %.0f high, too low to scroll through its contents",
                                           window->Name, view.GetHeight()));
  }
  if (across && beyond > LeastHiddenContent && !scrollsX(window)) {
    report.clipped++;
    report.findings.push_back(formatString("window %s: its contents run %.0f past its right edge", window->Name, beyond));
  }
}
} // namespace

LayoutAudit::Report LayoutAudit::inspect() const {
  Report report;
  ImGuiContext &g = *GImGui;
  ImDrawData *data = ImGui::GetDrawData();
  if (!data || !data->Valid) return report;

  // The windows in the order they were drawn, back to front.
  std::vector<DrawnWindow> drawn;
  for (int l = 0; l < data->CmdListsCount; ++l)
    for (ImGuiWindow *window : g.Windows)
      if (window->DrawList == data->CmdLists[l]) drawn.push_back({window, elementsOf(*data->CmdLists[l])});
  ImRect display(ImVec2(0, 0), g.IO.DisplaySize);
  for (size_t k = 0; k < drawn.size(); ++k) {
    ImGuiWindow *window = drawn[k].window;
    if (named(window, pannable)) continue;
    checkEdges(window, report, true);
    const std::vector<Element> &elements = drawn[k].elements;
    for (size_t e = 0; e < elements.size(); ++e) {
      const Element &element = elements[e];
      report.items++;
      const char *kind = element.text ? "text" : "picture";
      if (element.lacksGlyph) {
        report.clipped++;
        report.findings.push_back(formatString("window %s: text %s draws a character its font lacks", window->Name,
                                               describe(element.rect).c_str()));
        continue;
      }
      if (element.cutInFrame) {
        report.clipped++;
        report.findings.push_back(formatString("window %s: text %s cut by the frame it is written in", window->Name,
                                               describe(element.rect).c_str()));
        continue;
      }
      // What the clip rectangle lets through of the display.
      ImRect visible = element.clip;
      visible.ClipWithFull(display);
      if (!inside(element.rect, visible) && !reachableByScrolling(window, element.rect, visible) &&
          !inScrollingTabBar(element.rect, element.clip)) {
        report.clipped++;
        report.findings.push_back(formatString("window %s: %s %s cut by %s", window->Name, kind,
                                               describe(element.rect).c_str(), describe(element.clip).c_str()));
        continue;
      }
      ImRect shown = element.rect;
      shown.ClipWithFull(element.clip);
      bool hidden = false;
      for (const Obstacle &obstacle : obstacles)
        if (!hidden && std::string(window->Name).find(obstacle.windowPart) != std::string::npos &&
            overlaps(shown, obstacle.rect)) {
          hidden = true;
          report.findings.push_back(formatString("window %s: %s %s lies over %s", window->Name, kind,
                                                 describe(element.rect).c_str(), describe(obstacle.rect).c_str()));
        }
      // In its own window a text is hidden by a text or a picture drawn after it over it: another
      // widget placed on top (a label drawn on a picture comes after it and hides nothing).
      for (size_t later = e + 1; !hidden && element.text && later < elements.size(); ++later) {
        ImRect over = elements[later].rect;
        over.ClipWithFull(elements[later].clip);
        if (overlaps(shown, over)) {
          hidden = true;
          report.findings.push_back(formatString("window %s: text %s under the %s %s drawn after it", window->Name,
                                                 describe(element.rect).c_str(), elements[later].text ? "text" : "picture",
                                                 describe(elements[later].rect).c_str()));
        }
      }
      // Only windows of the same top window hide each other: a dialog or a menu over the main
      // window is meant to be there. A later window hides what lies under its background, or
      // under a text or picture of its own when it paints none (a widget's child placed on a
      // card's controls).
      for (size_t later = k + 1; !hidden && later < drawn.size(); ++later) {
        ImGuiWindow *above = drawn[later].window;
        if (above == window || above->RootWindow != window->RootWindow || isAncestor(above, window) || named(above, pannable))
          continue;
        if (paintsBackground(above) && overlaps(shown, above->OuterRectClipped)) {
          hidden = true;
          report.findings.push_back(formatString("window %s: %s %s under window %s", window->Name, kind,
                                                 describe(element.rect).c_str(), above->Name));
        }
        for (const Element &over : drawn[later].elements) {
          ImRect drawnOver = over.rect;
          drawnOver.ClipWithFull(over.clip);
          if (hidden || !overlaps(shown, drawnOver)) continue;
          hidden = true;
          report.findings.push_back(formatString("window %s: %s %s under the %s %s of window %s", window->Name, kind,
                                                 describe(element.rect).c_str(), over.text ? "text" : "picture",
                                                 describe(over.rect).c_str(), above->Name));
        }
      }
      if (hidden) report.covered++;
    }
  }
  for (int i = 0; i < g.TabBars.GetMapSize(); ++i)
    if (const ImGuiTabBar *bar = g.TabBars.TryGetMapData(i); bar && drawnLastFrame(*bar) && !scrolls(*bar))
      checkTabs(*bar, report);
  // A child drawn this frame that lies wholly outside its parent's view draws nothing, yet its
  // contents must fit it as well: too low a block is out of reach however far one scrolls.
  // (Across, such a child may be a text field's, which scrolls its text itself.)
  for (ImGuiWindow *window : g.Windows) {
    bool shown = std::any_of(drawn.begin(), drawn.end(), [&](const DrawnWindow &d) { return d.window == window; });
    if (!shown && window->Active && (window->Flags & ImGuiWindowFlags_ChildWindow) && !named(window, pannable))
      checkEdges(window, report, false);
  }
  return report;
}

void LayoutAudit::markFallbackGlyphs() {
  for (ImFont *font : ImGui::GetIO().Fonts->Fonts) {
    if (!font->FallbackGlyph || font->FallbackGlyph->Codepoint == IM_UNICODE_CODEPOINT_INVALID) continue;
    // The same picture, a rounding step to the right in the atlas: drawn alike, read apart.
    ImFontGlyph copy = *font->FallbackGlyph;
    copy.Codepoint = IM_UNICODE_CODEPOINT_INVALID;
    copy.U0 = std::nextafter(copy.U0, copy.U1);
    font->Glyphs.push_back(copy);
    font->FallbackGlyph = &font->Glyphs.back();
    font->FallbackChar = IM_UNICODE_CODEPOINT_INVALID;
  }
}
