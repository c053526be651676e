#pragma once
// Dialogue markup and the dialogue box (the cutscene engine is in game/cutscenes). The Level core
// and the interface group call the services below; their full behaviour comes with the dialogue
// subsystem, which replaces the least bodies in place.

class GameFrame;

// One step of the dialogue box's text layout for the text boxes whose value 4 is 2 (a refresh
// just done). The text-box list's selection is left as it was found.
void layout_textbox_portrait(GameFrame& f);

// The Level's dialogue box group: opens, lays out, types, advances and closes the text boxes
// (MenuElement). The interface group runs it while any MenuElement exists.
void dialogue_box_group(GameFrame& f);

// Turns the dialogue text with markup (ViewAnchor string 2) into the box's token list (ViewAnchor
// string 3), all at once. A function group without parameters.
void skip_text(GameFrame& f);
