#pragma once
// A small plotting layer on Dear ImGui: line, bar and infinite-line plots of float series.
#include <imgui.h>

struct ImPlotContext;

typedef int ImPlotFlags;
typedef int ImPlotAxisFlags;
enum ImPlotFlags_ { ImPlotFlags_None = 0, ImPlotFlags_NoTitle = 1, ImPlotFlags_NoLegend = 2, ImPlotFlags_NoMouseText = 4,
                    ImPlotFlags_NoInputs = 8, ImPlotFlags_NoMenus = 16, ImPlotFlags_NoFrame = 64,
                    ImPlotFlags_CanvasOnly = ImPlotFlags_NoTitle | ImPlotFlags_NoLegend | ImPlotFlags_NoMenus | ImPlotFlags_NoMouseText };
enum ImPlotAxisFlags_ { ImPlotAxisFlags_None = 0, ImPlotAxisFlags_NoLabel = 1, ImPlotAxisFlags_NoGridLines = 2,
                        ImPlotAxisFlags_NoTickMarks = 4, ImPlotAxisFlags_NoTickLabels = 8,
                        ImPlotAxisFlags_NoDecorations = ImPlotAxisFlags_NoLabel | ImPlotAxisFlags_NoGridLines | ImPlotAxisFlags_NoTickMarks | ImPlotAxisFlags_NoTickLabels,
                        ImPlotAxisFlags_AutoFit = 2048 };
enum ImAxis_ { ImAxis_X1 = 0, ImAxis_Y1 = 3 };
typedef int ImAxis;
enum ImPlotCond_ { ImPlotCond_None = 0, ImPlotCond_Always = 1, ImPlotCond_Once = 2 };
typedef int ImPlotCond;
enum ImPlotLineFlags_ { ImPlotLineFlags_None = 0, ImPlotLineFlags_Segments = 1 << 10 };
typedef int ImPlotLineFlags;
enum ImPlotInfLinesFlags_ { ImPlotInfLinesFlags_None = 0, ImPlotInfLinesFlags_Horizontal = 1 << 10 };
typedef int ImPlotInfLinesFlags;
enum ImPlotStyleVar_ { ImPlotStyleVar_PlotPadding = 0, ImPlotStyleVar_FitPadding };
typedef int ImPlotStyleVar;
enum ImPlotCol_ { ImPlotCol_Line = 0, ImPlotCol_Fill, ImPlotCol_FrameBg, ImPlotCol_PlotBg, ImPlotCol_COUNT };
typedef int ImPlotCol;

namespace ImPlot {
ImPlotContext *CreateContext();
void DestroyContext(ImPlotContext *ctx = nullptr);
ImPlotContext *GetCurrentContext();
void SetCurrentContext(ImPlotContext *ctx);

bool BeginPlot(const char *title_id, const ImVec2 &size = ImVec2(-1, 0), ImPlotFlags flags = 0);
void EndPlot();
void SetupAxes(const char *xLabel, const char *yLabel, ImPlotAxisFlags xFlags = 0, ImPlotAxisFlags yFlags = 0);
void SetupAxis(ImAxis axis, const char *label = nullptr, ImPlotAxisFlags flags = 0);
void SetupAxisLimits(ImAxis axis, double vMin, double vMax, ImPlotCond cond = ImPlotCond_Once);
void SetupAxesLimits(double xMin, double xMax, double yMin, double yMax, ImPlotCond cond = ImPlotCond_Once);
// For the next plot only: limits of one axis, or fitting one or both axes to this frame's data.
void SetNextAxisLimits(ImAxis axis, double vMin, double vMax, ImPlotCond cond = ImPlotCond_Once);
void SetNextAxisToFit(ImAxis axis);
void SetNextAxesToFit();
// PlotPadding: between the frame and the plot area; FitPadding: fractions of the fitted
// extent added around the data.
void PushStyleVar(ImPlotStyleVar idx, const ImVec2 &value);
void PopStyleVar(int count = 1);
void SetNextLineStyle(const ImVec4 &col = ImVec4(0, 0, 0, -1), float weight = -1);
void SetNextFillStyle(const ImVec4 &col = ImVec4(0, 0, 0, -1), float alpha = -1);
void PushStyleColor(ImPlotCol idx, const ImVec4 &col);
void PopStyleColor(int count = 1);

// ys only: x is the index times xscale plus xstart. With ImPlotLineFlags_Segments every two
// consecutive points make one segment instead of one joined line.
void PlotLine(const char *label, const float *values, int count, double xscale = 1, double xstart = 0, int flags = 0, int offset = 0, int stride = sizeof(float));
void PlotLine(const char *label, const float *xs, const float *ys, int count, int flags = 0, int offset = 0, int stride = sizeof(float));
void PlotBars(const char *label, const float *values, int count, double barSize = 0.67, double shift = 0, int flags = 0, int offset = 0, int stride = sizeof(float));
// Vertical lines at each x value (horizontal at each y with ImPlotInfLinesFlags_Horizontal).
void PlotInfLines(const char *label, const float *values, int count, int flags = 0, int offset = 0, int stride = sizeof(float));
void PlotInfLines(const char *label, const double *values, int count, int flags = 0, int offset = 0, int stride = sizeof(double));
} // namespace ImPlot
