#pragma once
// The balance report's charts, drawn with PLplot into PNG files.
#include <filesystem>
#include <string>
#include <vector>

#include "app/balance/balance_tables.h"

namespace balance {

// Whether this build can draw (PLplot was found when it was configured).
bool CanPlot();

// Writes the four charts into `dir`; the paths written, and a line in `problem` for any chart
// that could not be drawn.
std::vector<std::filesystem::path> WritePlots(const Report& report, const std::filesystem::path& dir,
                                              std::string& problem);

}  // namespace balance
