#pragma once
// Rooms and progress: room loading, exits, story flags, keys and locks, saving and the music
// system. The services below are what the Level core calls today; each has the least body its
// callers need, and the full behaviour comes with the rooms subsystem.

class GameFrame;

// Music requests from event code, with the request in the call parameters (P1 song number, P2..P4
// further values; P1 music slot for the restart). The music system comes with the rooms
// subsystem; until then a request is accepted and nothing plays.
void change_music_body(GameFrame& f);
void restart_music_slot_body(GameFrame& f);

// Function group: saves the game into slot P1 (a negative slot is the checkpoint). Gated by the
// Level's function-groups flag. Until the rooms subsystem brings the save record, nothing is
// written.
void save_game(GameFrame& f);
