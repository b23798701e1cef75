#pragma once
#include <memory>

class Parameter;

// The colour each colour Parameter had when its settings class made it, so a reset button can
// restore it after a file or the user changed it. Main thread only.
namespace DefaultColors {
// Takes the Parameter's current colour as its default, once per Parameter.
void keep(const std::shared_ptr<Parameter> &parameter);
// Back to the kept colour; nothing for a Parameter never kept.
void restore(const std::shared_ptr<Parameter> &parameter);
} // namespace DefaultColors
