#pragma once
// Dialogue markup and the dialogue box (the cutscene engine is in game/cutscenes). The Level core
// calls the service below; its full behaviour comes with the dialogue subsystem, which replaces
// the least body in place.

class GameFrame;

// One step of the dialogue box's text layout for the text boxes whose value 4 is 2 (a refresh
// just done). The text-box list's selection is left as it was found.
void layout_textbox_portrait(GameFrame& f);

// Lays out the whole of ViewAnchor string 2 at once into string 3, as a box shows its text when
// skipped (the developer text boxes use it).
void skip_text(GameFrame& f);
