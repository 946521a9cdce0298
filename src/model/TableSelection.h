#pragma once

#include <string_view>

#include "model/CountTexts.h"
#include "model/TableList.h"
#include "model/TypeCodes.h"

namespace korvane {

// Which tables go into the block, by the Inclusion column of kTypeCodes. The window's
// creation and its count fields' change rules call these, and the batch run calls them
// in the same order, so both roads select alike.

// Switches on the tables included from the window's start.
void SelectAtStart(TableList& tables);

// The change rule of one count input with its new text: every table whose code depends
// on the input is switched on or off.
void SelectForInput(TableList& tables, CountInput input, std::string_view text);

// The selection of the window at start when start-up writes these counts into its count
// fields: SelectAtStart, then SelectForInput for every input in field order.
void SelectForCounts(TableList& tables, const CountTexts& counts);

}  // namespace korvane
