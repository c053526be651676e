#pragma once
// Result number rows: Textboxes whose value 2 names a play-clock number to show (-500 the hours,
// -501 the minutes, -502 the seconds), filled and marked when below 10. The pause page's status
// rows are such rows.

class GameFrame;

// On the selected Textboxes (all of them when none is selected): value 14 cleared, the numbers
// copied in, numbers below 10 marked.
void fill_result_rows(GameFrame& f);
void copy_result_values(GameFrame& f);
