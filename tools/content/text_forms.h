#pragma once
// Text forms of the game's array and table files, for damaged or hand-made content kept in the
// repository as readable, diffable text (fuzz/regressions/README.md) and turned into the real files
// when a test or a seed needs them.
//
// Grid form of an "ARR1.0" file (levels, scenes): each line is a row (y = 1, 2, ...), its
// tab-separated cells are the columns (x = 1, 2, ...), z = 1. A cell that reads whole as a number
// (NaN and infinities included) is a number; a cell that begins with '"' is a text holding the rest
// of the cell ('"' alone is the empty text); any other cell is a text. Cells a short line lacks are
// the number 0.
//
// Key form of a "MAP1.0" file (saves, settings): one "key=value" line per entry, in order; the value
// is typed as a grid cell.

#include <string_view>

#include "tools/content/array_writer.h"
#include "tools/content/hashtable_writer.h"

ArrayFileWriter array_from_grid_text(std::string_view text);
HashtableFileWriter hashtable_from_key_text(std::string_view text);
