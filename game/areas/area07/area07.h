#pragma once
// Area 7, the first fortress: its enemy kinds, bosses and scripted groups. The area dispatcher
// calls the section root below; its full behaviour comes with the area, which replaces the least
// body in place.

class GameFrame;

// The room events of the area key "veldrane", run by the room-event dispatcher on every pass.
void run_section7_room_events(GameFrame& f);

// The section root, run by the area dispatcher on every pass on which the scene key
// "sh_veldrane" is 1 (an enemy of the section's kinds exists, or the location is the section's).
void run_section7_events(GameFrame& f);
