#pragma once
// Holding and releasing the protagonist. Scripted sequences, room events, bosses and menus take
// the protagonist out of the player's hands and give it back through these function groups, each
// gated by the Level's function-groups flag (a closed gate makes a call a no-op).
// zero_player_state is the general step back to neutral: it also drops or throws a carried
// character, wakes stunned ones and sends the released characters' gadgets behind the
// protagonist.
//
// The NPCs acted on are the caller's current NPC selection. A gadget belongs to an NPC when its
// value 1 equals the NPC's id; gadgets and NPCs are paired by position in their selections
// (cycling over the NPCs).

class GameFrame;

// Mother anilock, dirlock and stop := 1; Tavik shooting := 0.
void lock_player(GameFrame& f);
// Mother anilock, dirlock and stop := 0.
void unlock_player(GameFrame& f);
// While a scripted sequence holds the protagonist, presses stay locked ("lock_press" := 5).
void set_lock_press(GameFrame& f);
// Back to a neutral state (the body below).
void zero_player_state(GameFrame& f);
// The body of zero_player_state.
void zero_player_state_body(GameFrame& f);

// function groups flag: the released characters' gadgets go behind the protagonist, a character
// held inside a wall is freed and the released characters are thrown by the held direction.
void move_gadgets_behind_protagonist(GameFrame& f);
void move_gadgets_behind_protagonist_body(GameFrame& f);

// function groups flag: marks the current room on the area's map (the rooms subsystem's body).
void mark_room_mapped(GameFrame& f);

// No gate: removes the Effects of kinds 10 and 11 (the companion's shotgun pieces).
void destroy_shotgun_pieces(GameFrame& f);

// Steps of zero_player_state on the carried, and on the stunned, NPCs selected.
void release_carried_gadgets(GameFrame& f);
void resize_paired_gadgets(GameFrame& f);
