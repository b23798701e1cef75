#pragma once
#include "params/Oscillator.h"
#include "params/Parameter.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// One row of an effect's settings panel. Effects list their rows and the effect base draws them,
// so a panel is a table that tests can read.
struct PanelRow {
  enum Kind { Title, Float, Int, Bool, Color, Selector, Range, BlendMode, Position };

  Kind kind;
  std::shared_ptr<Parameter> parameter;
  // Float: the oscillator button's oscillator; none for a row without one.
  std::shared_ptr<Oscillator> oscillator;
  // Range: the upper handle's Parameter (parameter is the lower one); Position: y (parameter is x).
  std::shared_ptr<Parameter> upper;
  // Title: the title; Range: the text shown on the slider, a format that may show the two values;
  // Position: the pad's title.
  std::string text;
  // Selector: the option texts.
  std::vector<std::string> options;
  // Runs after the user changed the row's value.
  std::function<void()> changed;
  // Position: y's oscillator, the pad's identifier and its height as a share of its width.
  std::shared_ptr<Oscillator> upperOscillator;
  std::string id;
  float aspect = 0.5625f;

  static PanelRow title(std::string text) { return {Title, nullptr, nullptr, nullptr, std::move(text)}; }
  static PanelRow value(std::shared_ptr<Parameter> p, std::shared_ptr<Oscillator> o = nullptr) {
    return {Float, std::move(p), std::move(o)};
  }
  static PanelRow integer(std::shared_ptr<Parameter> p) { return {Int, std::move(p)}; }
  static PanelRow toggle(std::shared_ptr<Parameter> p) { return {Bool, std::move(p)}; }
  static PanelRow color(std::shared_ptr<Parameter> p) { return {Color, std::move(p)}; }
  static PanelRow position(std::string title, std::string id, std::shared_ptr<Parameter> x,
                           std::shared_ptr<Oscillator> xOscillator, std::shared_ptr<Parameter> y,
                           std::shared_ptr<Oscillator> yOscillator) {
    PanelRow row{Position, std::move(x), std::move(xOscillator), std::move(y), std::move(title)};
    row.upperOscillator = std::move(yOscillator);
    row.id = std::move(id);
    return row;
  }
};

// Draws one row with the shared parameter widgets; answers whether the user changed its value in
// this frame.
bool drawPanelRow(const PanelRow &row);
