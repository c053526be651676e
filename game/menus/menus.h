#pragma once
// The menus: the title and shared menu routines (title menu, options, controls, save slots, and
// the dialogue portraits and text boxes they share with the Level frame) and the pages of the
// Level's pause menu. The Level core calls the services below; the portrait placement's full
// behaviour comes with the title menus, which replace its least body in place.

class FrameObject;
class GameFrame;

// Shows, places and selects the dialogue portrait beside text boxes; both frames run it every
// pass.
void update_dialogue_portraits(GameFrame& f);

// On the selected Textbox instances: flash timer (value 18) at 5 or more tints the box red with
// its alpha kept; at 250 or more the box asks to be removed (value 9 := 1).
void flash_textboxes_red(GameFrame& f);

// Destroys every DialoguePortrait whose value 0 is the box's id (value 2).
void destroy_linked_portraits(GameFrame& f, FrameObject& box);

// A box whose remaining life (value 13) is 0 or less goes with its portraits; while it lives,
// its portraits fade with it.
void destroy_expired_textbox(GameFrame& f, FrameObject& box);
