/*
 * Draws a panel row by handing it to the widget for its kind, then runs the row's callback if a
 * change was noted.
 */
#include "shaders/effects/PanelRow.h"

#include "widgets/CommonViews.h"

bool drawPanelRow(const PanelRow &row) {
  bool changed = false;
  switch (row.kind) {
  case PanelRow::Title:
    CommonViews::Title(row.text, true);
    break;
  case PanelRow::Float:
    changed = CommonViews::FloatParameter(row.parameter, row.oscillator);
    break;
  case PanelRow::Int:
    changed = CommonViews::IntParameter(row.parameter);
    break;
  case PanelRow::Bool:
    changed = CommonViews::BoolParameter(row.parameter);
    break;
  case PanelRow::Color:
    CommonViews::ColorParameter(row.parameter);
    break;
  case PanelRow::Selector:
    changed = CommonViews::Selector(row.parameter, row.options, true);
    break;
  // The braces give low and high their own scope; without them the later case labels would jump
  // past their initialisation, which does not compile.
  case PanelRow::Range: {
    float low = row.parameter->value, high = row.upper->value;
    CommonViews::RangeSlider(row.text, "##rangeSlider", row.parameter, row.upper, row.text);
    // Found by comparing before and after: low going from 0.2 to 0.3 counts even if high stays
    // put.
    changed = low != row.parameter->value || high != row.upper->value;
    break;
  }
  case PanelRow::Position: {
    float x = row.parameter->value, y = row.upper->value;
    CommonViews::PositionPad(row.text, row.id, row.parameter, row.upper, row.oscillator, row.upperOscillator,
                             row.aspect);
    // A move along either axis is enough.
    changed = x != row.parameter->value || y != row.upper->value;
    break;
  }
  case PanelRow::BlendMode: {
    int mode = row.parameter->intValue;
    CommonViews::BlendModeSelector(row.parameter);
    changed = mode != row.parameter->intValue;
    break;
  }
  }
  // The callback is optional, and calling an empty std::function throws.
  if (changed && row.changed)
    row.changed();
  return changed;
}
