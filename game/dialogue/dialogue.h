#pragma once
// Dialogue markup and the dialogue box (the cutscene engine is in game/cutscenes). The Level core
// calls the service below; its full behaviour comes with the dialogue subsystem, which replaces
// the least body in place.

class GameFrame;

// One step of the dialogue box's text layout for the text boxes whose value 4 is 2 (a refresh
// just done). The text-box list's selection is left as it was found.
void layout_textbox_portrait(GameFrame& f);

// The whole of ViewAnchor string 2 (text with markup) typed out at once into ViewAnchor string 3,
// the dialogue reader's position back at the start. Least body until the dialogue subsystem
// brings the typewriter (skip_text.cpp): the text is copied as it is, markup included.
void skip_text_body(GameFrame& f);
