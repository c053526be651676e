#pragma once
// Dialogue markup, the dialogue box and the cutscene script engine. The Level core calls the
// services below; their full behaviour comes with the dialogue subsystem, which replaces the
// least bodies in place.

class GameFrame;

// The cutscene engine: runs while the scene key "cutscene" exists, plays slice "cutscene_no" of
// the cutscene table line by line and removes the cutscene keys at the end.
void run_cutscene_group(GameFrame& f);

// One step of the dialogue box's text layout for the text boxes whose value 4 is 2 (a refresh
// just done). The text-box list's selection is left as it was found.
void layout_textbox_portrait(GameFrame& f);
