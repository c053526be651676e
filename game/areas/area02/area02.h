#pragma once
// Area 2, the desert: its enemy kinds, bosses and scripted groups. The area dispatcher calls the
// section root below; its full behaviour comes with the area, which replaces the least body in
// place.

class GameFrame;

// The section root, run by the area dispatcher on every pass on which the scene key
// "sh_wasteland" is 1 (an enemy of the section's kinds exists, or the location is the section's).
void run_section2_events(GameFrame& f);
