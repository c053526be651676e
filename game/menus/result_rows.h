#pragma once
// Result number rows: Textboxes whose value 2 names a global number to show (-500 the fourth
// result value, -501 the third, -502 the second), filled and marked when below 10.

class GameFrame;

// On the selected Textboxes: value 14 cleared, the numbers copied in, numbers below 10 marked.
void fill_result_rows(GameFrame& f);
void copy_result_values(GameFrame& f);
