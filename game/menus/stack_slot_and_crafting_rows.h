#pragma once
// The rows of the stack-slot and crafting pages (page 10 and 11): tweak rows with their counts,
// component rows and pictures.

class FrameObject;
class GameFrame;

// A new tweak row (its icon and name element): a tweak owned more than once gets a count box, and
// a tweak with every copy in use is greyed.
void add_tweak_row_count_text(GameFrame& f, FrameObject& icon, FrameObject& name);
