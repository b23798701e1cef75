/*
 * Draws line, bar and endless-line plots through Dear ImGui's draw list. The functions work on one
 * current context, which keeps each plot's axis ranges between frames under its ImGui ID and holds
 * the items, flags and styles in use. SetNextAxis... calls come before BeginPlot, which takes them
 * up; Setup... and Plot... calls count only between a BeginPlot that returned true and EndPlot.
 * EndPlot then settles the ranges, maps values to pixels and draws the items in call order.
 */
#include "implot.h"

#include <imgui_internal.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

// Items are collected between BeginPlot and EndPlot and drawn at EndPlot, so that a plot
// without limits can fit its axes to this frame's data before anything is drawn.
namespace {
enum class ItemKind { Line, Bars, InfLines };

struct PlotItem {
  ItemKind kind;
  // Line and Bars fill both to equal length, as EndPlot indexes them together; InfLines fills only
  // one, by direction.
  std::vector<double> xs, ys;
  double barSize = 0;
  bool segments = false;
  bool horizontal = false;
  ImU32 lineColor = 0, fillColor = 0;
  float weight = 1;
};

struct AxisState {
  double min = 0, max = 1;
  bool limitsSet = false;  // limits given once or every frame: no automatic fit
};

struct PlotState {
  AxisState x, y;
};

// What SetNextAxis... asked of the next plot.
struct NextAxis {
  bool hasLimits = false, fit = false;
  double min = 0, max = 1;
  ImPlotCond cond = ImPlotCond_Once;
};

struct Range {
  // The inverted start keeps valid() false until a finite value is added, and lets that first
  // value set both ends.
  double min = DBL_MAX, max = -DBL_MAX;
  void add(double v) {
    if (!std::isfinite(v)) return;
    min = std::min(min, v);
    max = std::max(max, v);
  }
  bool valid() const { return min <= max; }
};
} // namespace

struct ImPlotContext {
  std::unordered_map<ImGuiID, PlotState> plots;
  bool inPlot = false;
  bool firstUse = false;
  ImGuiID id = 0;
  std::string title;
  ImRect frame, area;
  ImPlotFlags flags = 0;
  ImPlotAxisFlags xFlags = 0, yFlags = 0;
  std::vector<PlotItem> items;
  // A negative alpha marks a colour as not set, so fully transparent black can still be asked for.
  ImVec4 nextLine{0, 0, 0, -1}, nextFill{0, 0, 0, -1};
  float nextWeight = -1, nextFillAlpha = -1;
  std::vector<std::pair<ImPlotCol, ImVec4>> colorStack;
  std::vector<std::pair<ImPlotStyleVar, ImVec2>> varStack;
  NextAxis nextX, nextY;
  bool fitX = false, fitY = false;
};

namespace {
ImPlotContext *current = nullptr;

ImVec4 styleColor(ImPlotCol idx, const ImVec4 &fallback) {
  for (auto it = current->colorStack.rbegin(); it != current->colorStack.rend(); ++it)
    if (it->first == idx) return it->second;
  return fallback;
}

// Colours for items that set none, in order of appearance.
ImVec4 autoColor(size_t index) {
  static const ImVec4 palette[] = {{0.30f, 0.70f, 1.00f, 1}, {1.00f, 0.50f, 0.20f, 1}, {0.40f, 0.85f, 0.40f, 1},
                                   {0.90f, 0.30f, 0.35f, 1}, {0.70f, 0.50f, 0.95f, 1}, {0.95f, 0.85f, 0.30f, 1}};
  return palette[index % (sizeof palette / sizeof palette[0])];
}

// Settles the item's colours and weight now, so styles popped before EndPlot still apply to it,
// then clears the one-time settings for the next item. The reference holds only until the next
// addItem, which may move the vector's contents.
PlotItem &addItem(ItemKind kind) {
  ImPlotContext &ctx = *current;
  PlotItem item;
  item.kind = kind;
  // A colour set for this item wins over a pushed one, and that over the palette. Items already
  // collected count whatever their colours, so the third item gets the third palette colour even
  // if the first two set their own.
  ImVec4 line = ctx.nextLine.w >= 0 ? ctx.nextLine : styleColor(ImPlotCol_Line, autoColor(ctx.items.size()));
  ImVec4 fill = ctx.nextFill.w >= 0 ? ctx.nextFill : styleColor(ImPlotCol_Fill, line);
  if (ctx.nextFillAlpha >= 0) fill.w *= ctx.nextFillAlpha;
  item.lineColor = ImGui::ColorConvertFloat4ToU32(line);
  item.fillColor = ImGui::ColorConvertFloat4ToU32(fill);
  item.weight = ctx.nextWeight > 0 ? ctx.nextWeight : 1.0f;
  ctx.nextLine = ctx.nextFill = ImVec4(0, 0, 0, -1);
  ctx.nextWeight = ctx.nextFillAlpha = -1;
  ctx.items.push_back(std::move(item));
  return ctx.items.back();
}

template <typename T> double valueAt(const T *values, int count, int offset, int stride, int i) {
  // Reads the data as a ring starting at offset; adding count keeps a negative offset in range.
  // With count 4, offset -1 gives index 3 for i = 0 and index 0 for i = 1. The stride is in bytes.
  int index = count > 0 ? ((offset + i) % count + count) % count : 0;
  return double(*reinterpret_cast<const T *>(reinterpret_cast<const char *>(values) + size_t(index) * size_t(stride)));
}

// Leaves value alone when nothing was pushed, so callers put their default in it first.
bool styleVar(ImPlotStyleVar idx, ImVec2 &value) {
  for (auto it = current->varStack.rbegin(); it != current->varStack.rend(); ++it)
    if (it->first == idx) {
      value = it->second;
      return true;
    }
  return false;
}

bool canPlot(const void *values, int count) { return current && current->inPlot && values && count > 0; }

void fitAxis(AxisState &axis, bool fit, const Range &range, float padding) {
  if (axis.limitsSet && !fit) return;
  if (!range.valid()) return;
  double min = range.min, max = range.max;
  // One value, or several equal ones, would leave no span to divide by: 5 alone becomes 4.5 to
  // 5.5.
  if (max - min < 1e-12) {
    min -= 0.5;
    max += 0.5;
  }
  // The padding is a share of the span, half of it at each end: 0 to 10 with 0.1 becomes -0.5 to
  // 10.5.
  double pad = (max - min) * padding * 0.5;
  min -= pad;
  max += pad;
  axis.min = min;
  axis.max = max;
}

void drawGrid(ImDrawList *draw, const ImRect &area) {
  ImU32 grid = ImGui::GetColorU32(ImGuiCol_Border, 0.5f);
  for (int i = 1; i < 4; ++i) {
    float x = area.Min.x + area.GetWidth() * float(i) / 4.0f;
    float y = area.Min.y + area.GetHeight() * float(i) / 4.0f;
    draw->AddLine({x, area.Min.y}, {x, area.Max.y}, grid);
    draw->AddLine({area.Min.x, y}, {area.Max.x, y}, grid);
  }
}

template <typename T> void addInfLines(const T *values, int count, int flags, int offset, int stride) {
  if (!canPlot(values, count)) return;
  PlotItem &item = addItem(ItemKind::InfLines);
  item.horizontal = (flags & ImPlotInfLinesFlags_Horizontal) != 0;
  for (int i = 0; i < count; ++i)
    (item.horizontal ? item.ys : item.xs).push_back(valueAt(values, count, offset, stride, i));
}

// Moves a SetNextAxis... request into the plot's axis and clears it, so that it cannot reach a
// later plot. Limits under ImPlotCond_Once are taken on first use or while the axis has had none;
// an empty or inverted range is ignored. A fit asked for along with limits replaces them in
// EndPlot when there is data.
void applyNext(AxisState &axis, NextAxis &next, bool firstUse, bool &fit) {
  fit = next.fit;
  if (next.hasLimits && (next.cond != ImPlotCond_Once || firstUse || !axis.limitsSet) && next.max > next.min) {
    axis.min = next.min;
    axis.max = next.max;
    axis.limitsSet = true;
  }
  next = NextAxis();
}
} // namespace

namespace ImPlot {

ImPlotContext *CreateContext() {
  auto *ctx = new ImPlotContext;
  if (!current) current = ctx;
  return ctx;
}

void DestroyContext(ImPlotContext *ctx) {
  if (!ctx) ctx = current;
  if (ctx == current) current = nullptr;
  delete ctx;
}

ImPlotContext *GetCurrentContext() { return current; }
void SetCurrentContext(ImPlotContext *ctx) { current = ctx; }

bool BeginPlot(const char *title_id, const ImVec2 &size, ImPlotFlags flags) {
  if (!current || current->inPlot) return false;
  ImPlotContext &ctx = *current;
  ImGuiWindow *window = ImGui::GetCurrentWindow();
  if (window->SkipItems) {
    // Requests meant for this plot are dropped, or the next visible plot would take them.
    ctx.nextX = ctx.nextY = NextAxis();
    return false;
  }
  ctx.id = window->GetID(title_id);
  ctx.firstUse = ctx.plots.find(ctx.id) == ctx.plots.end();
  // Adds the plot with axes 0 to 1 on first sight. It must come after the find above, which tells
  // firstUse.
  ctx.plots[ctx.id];
  ctx.flags = flags;
  ctx.xFlags = ctx.yFlags = 0;
  ctx.items.clear();
  PlotState &state = ctx.plots[ctx.id];
  applyNext(state.x, ctx.nextX, ctx.firstUse, ctx.fitX);
  applyNext(state.y, ctx.nextY, ctx.firstUse, ctx.fitY);

  ImVec2 avail = ImGui::GetContentRegionAvail();
  // A positive size is taken as it is. Width 0 takes all the room and height 0 means 300; a
  // negative size counts back from the far edge, with -1 as the full room: of 400, -1 gives 400
  // and -11 gives 390.
  ImVec2 frameSize(size.x > 0 ? size.x : std::max(avail.x + (size.x < 0 ? size.x + 1 : 0), 1.0f),
                   size.y > 0 ? size.y : (size.y < 0 ? std::max(avail.y + size.y + 1, 1.0f) : 300.0f));
  ImVec2 pos = window->DC.CursorPos;
  ctx.frame = ImRect(pos, ImVec2(pos.x + frameSize.x, pos.y + frameSize.y));
  ImGui::ItemSize(ctx.frame);
  // The space is already claimed, so the layout holds while the plot is scrolled out of view.
  // inPlot stays false, which makes the Setup... and Plot... calls do nothing.
  if (!ImGui::ItemAdd(ctx.frame, ctx.id)) return false;

  ctx.area = ctx.frame;
  ctx.title.assign(title_id, ImGui::FindRenderedTextEnd(title_id));
  if (!(flags & ImPlotFlags_NoTitle) && !ctx.title.empty()) ctx.area.Min.y += ImGui::GetTextLineHeightWithSpacing();
  ImVec2 padding(ImGui::GetStyle().FramePadding.x, ImGui::GetStyle().FramePadding.x);
  // styleVar has to run first, as it also writes a pushed padding into the variable. With NoFrame
  // the area shrinks only by a pushed padding.
  if (styleVar(ImPlotStyleVar_PlotPadding, padding) || !(flags & ImPlotFlags_NoFrame))
    ctx.area.Expand(ImVec2(-padding.x, -padding.y));
  ctx.inPlot = true;
  return true;
}

void EndPlot() {
  if (!current || !current->inPlot) return;
  ImPlotContext &ctx = *current;
  PlotState &plot = ctx.plots[ctx.id];
  ctx.inPlot = false;

  Range xr, yr;
  for (const PlotItem &item : ctx.items) {
    for (double x : item.xs) xr.add(x);
    if (item.kind == ItemKind::Bars) {
      // Bars grow from 0, so a fitted axis has to include it.
      yr.add(0);
      if (!item.xs.empty()) {
        // PlotBars lays bars out from left to right, so the outer edges belong to the first and
        // the last: three bars of size 0.5 from x = 0 span -0.25 to 2.25.
        xr.add(item.xs.front() - item.barSize / 2);
        xr.add(item.xs.back() + item.barSize / 2);
      }
    }
    for (double y : item.ys) yr.add(y);
  }
  ImVec2 fitPadding(0, 0);
  styleVar(ImPlotStyleVar_FitPadding, fitPadding);
  // An axis never given limits is fitted in every frame, whatever its flags. This has to come
  // before the spans below are taken.
  fitAxis(plot.x, ctx.fitX || (ctx.xFlags & ImPlotAxisFlags_AutoFit), xr, fitPadding.x);
  fitAxis(plot.y, ctx.fitY || (ctx.yFlags & ImPlotAxisFlags_AutoFit), yr, fitPadding.y);

  ImDrawList *draw = ImGui::GetWindowDrawList();
  if (!(ctx.flags & ImPlotFlags_NoFrame))
    draw->AddRectFilled(ctx.frame.Min, ctx.frame.Max,
                        ImGui::ColorConvertFloat4ToU32(styleColor(ImPlotCol_FrameBg, ImGui::GetStyleColorVec4(ImGuiCol_FrameBg))),
                        ImGui::GetStyle().FrameRounding);
  if (!(ctx.flags & ImPlotFlags_NoTitle) && !ctx.title.empty()) {
    float x = ctx.frame.GetCenter().x - ImGui::CalcTextSize(ctx.title.c_str()).x / 2;
    draw->AddText(ImVec2(x, ctx.frame.Min.y), ImGui::GetColorU32(ImGuiCol_Text), ctx.title.c_str());
  }
  draw->AddRectFilled(ctx.area.Min, ctx.area.Max,
                      ImGui::ColorConvertFloat4ToU32(styleColor(ImPlotCol_PlotBg, ImVec4(0, 0, 0, 0.35f))));
  // The flag on either axis removes the lines in both directions.
  if (!((ctx.xFlags | ctx.yFlags) & ImPlotAxisFlags_NoGridLines)) drawGrid(draw, ctx.area);

  const ImRect &a = ctx.area;
  double xSpan = plot.x.max - plot.x.min, ySpan = plot.y.max - plot.y.min;
  auto toScreen = [&](double x, double y) {
    // Screen y grows downward, so values count up from the bottom edge. Dividing in double before
    // the cut to float keeps detail in large values. With x from 0 to 10 on an area 200 wide, 2.5
    // lands 50 pixels from the left.
    return ImVec2(a.Min.x + float((x - plot.x.min) / xSpan) * a.GetWidth(), a.Max.y - float((y - plot.y.min) / ySpan) * a.GetHeight());
  };
  draw->PushClipRect(a.Min, a.Max, true);
  for (const PlotItem &item : ctx.items) {
    switch (item.kind) {
    case ItemKind::Line: {
      std::vector<ImVec2> points;
      points.reserve(item.xs.size());
      for (size_t i = 0; i < item.xs.size(); ++i) points.push_back(toScreen(item.xs[i], item.ys[i]));
      // Segments take the points in pairs, 0-1 then 2-3; an odd last point is left out.
      if (item.segments)
        for (size_t i = 0; i + 1 < points.size(); i += 2) draw->AddLine(points[i], points[i + 1], item.lineColor, item.weight);
      else if (points.size() > 1)
        draw->AddPolyline(points.data(), int(points.size()), item.lineColor, 0, item.weight);
      break;
    }
    case ItemKind::Bars:
      for (size_t i = 0; i < item.xs.size(); ++i) {
        // The y axis is flipped and values can be negative, so either corner may be the upper one;
        // the rectangle's corners are sorted below.
        ImVec2 p0 = toScreen(item.xs[i] - item.barSize / 2, 0), p1 = toScreen(item.xs[i] + item.barSize / 2, item.ys[i]);
        draw->AddRectFilled(ImVec2(std::min(p0.x, p1.x), std::min(p0.y, p1.y)), ImVec2(std::max(p0.x, p1.x), std::max(p0.y, p1.y)),
                            item.fillColor);
      }
      break;
    case ItemKind::InfLines:
      for (double y : item.ys) {
        float sy = toScreen(0, y).y;
        draw->AddLine(ImVec2(a.Min.x, sy), ImVec2(a.Max.x, sy), item.lineColor, item.weight);
      }
      for (double x : item.xs) {
        float sx = toScreen(x, 0).x;
        draw->AddLine(ImVec2(sx, a.Min.y), ImVec2(sx, a.Max.y), item.lineColor, item.weight);
      }
      break;
    }
  }
  draw->PopClipRect();
  ctx.items.clear();
}

void SetupAxes(const char *xLabel, const char *yLabel, ImPlotAxisFlags xFlags, ImPlotAxisFlags yFlags) {
  SetupAxis(ImAxis_X1, xLabel, xFlags);
  SetupAxis(ImAxis_Y1, yLabel, yFlags);
}

// The label is not used. The flags replace those set earlier for this plot and last until the next
// BeginPlot.
void SetupAxis(ImAxis axis, const char *, ImPlotAxisFlags flags) {
  if (!current || !current->inPlot) return;
  (axis == ImAxis_X1 ? current->xFlags : current->yFlags) = flags;
}

void SetupAxisLimits(ImAxis axis, double vMin, double vMax, ImPlotCond cond) {
  if (!current || !current->inPlot) return;
  PlotState &plot = current->plots[current->id];
  AxisState &state = axis == ImAxis_X1 ? plot.x : plot.y;
  // A plot out of view in its first frame never got here, so limits are still taken later while
  // limitsSet is false.
  if (cond == ImPlotCond_Once && !current->firstUse && state.limitsSet) return;
  // This also drops NaN, for which the comparison is false; EndPlot divides by the span.
  if (!(vMax > vMin)) return;
  state.min = vMin;
  state.max = vMax;
  state.limitsSet = true;
}

void SetupAxesLimits(double xMin, double xMax, double yMin, double yMax, ImPlotCond cond) {
  SetupAxisLimits(ImAxis_X1, xMin, xMax, cond);
  SetupAxisLimits(ImAxis_Y1, yMin, yMax, cond);
}

void SetNextAxisLimits(ImAxis axis, double vMin, double vMax, ImPlotCond cond) {
  if (!current) return;
  NextAxis &next = axis == ImAxis_X1 ? current->nextX : current->nextY;
  next.hasLimits = true;
  next.min = vMin;
  next.max = vMax;
  next.cond = cond;
}

void SetNextAxisToFit(ImAxis axis) {
  if (current) (axis == ImAxis_X1 ? current->nextX : current->nextY).fit = true;
}

void SetNextAxesToFit() {
  SetNextAxisToFit(ImAxis_X1);
  SetNextAxisToFit(ImAxis_Y1);
}

void PushStyleVar(ImPlotStyleVar idx, const ImVec2 &value) {
  if (current) current->varStack.emplace_back(idx, value);
}

void PopStyleVar(int count) {
  if (!current) return;
  while (count-- > 0 && !current->varStack.empty()) current->varStack.pop_back();
}

// A colour with negative alpha keeps the pushed or automatic colour, so the weight can be set
// alone; a weight of 0 or less means 1.
void SetNextLineStyle(const ImVec4 &col, float weight) {
  if (!current) return;
  current->nextLine = col;
  current->nextWeight = weight;
}

void SetNextFillStyle(const ImVec4 &col, float alpha) {
  if (!current) return;
  current->nextFill = col;
  current->nextFillAlpha = alpha;
}

void PushStyleColor(ImPlotCol idx, const ImVec4 &col) {
  if (current) current->colorStack.emplace_back(idx, col);
}

void PopStyleColor(int count) {
  if (!current) return;
  while (count-- > 0 && !current->colorStack.empty()) current->colorStack.pop_back();
}

void PlotLine(const char *, const float *values, int count, double xscale, double xstart, int flags, int offset, int stride) {
  if (!canPlot(values, count)) return;
  PlotItem &item = addItem(ItemKind::Line);
  item.segments = (flags & ImPlotLineFlags_Segments) != 0;
  for (int i = 0; i < count; ++i) {
    item.xs.push_back(xstart + xscale * i);
    item.ys.push_back(valueAt(values, count, offset, stride, i));
  }
}

void PlotLine(const char *, const float *xs, const float *ys, int count, int flags, int offset, int stride) {
  if (!canPlot(xs, count) || !ys) return;
  PlotItem &item = addItem(ItemKind::Line);
  item.segments = (flags & ImPlotLineFlags_Segments) != 0;
  for (int i = 0; i < count; ++i) {
    // xs and ys share one offset and stride, so both can point into one array of structs.
    item.xs.push_back(valueAt(xs, count, offset, stride, i));
    item.ys.push_back(valueAt(ys, count, offset, stride, i));
  }
}

// Bar i is centred on i + shift, and barSize is its full width in x units.
void PlotBars(const char *, const float *values, int count, double barSize, double shift, int, int offset, int stride) {
  if (!canPlot(values, count)) return;
  PlotItem &item = addItem(ItemKind::Bars);
  item.barSize = barSize;
  for (int i = 0; i < count; ++i) {
    item.xs.push_back(i + shift);
    item.ys.push_back(valueAt(values, count, offset, stride, i));
  }
}

// The values are x positions, or y positions with the Horizontal flag, and they count in that
// axis's fit too.
void PlotInfLines(const char *, const float *values, int count, int flags, int offset, int stride) {
  addInfLines(values, count, flags, offset, stride);
}

void PlotInfLines(const char *, const double *values, int count, int flags, int offset, int stride) {
  addInfLines(values, count, flags, offset, stride);
}

} // namespace ImPlot
