#pragma once
// The report line of a scripted run (the "report" instruction of game/frames/input_script.h) and
// the fields the lockstep channel writes of each pass it is asked about.

#include <string>

class GameFrame;

// What a report says of the pass about to be stepped, without its "Input script: pass <n> "
// prefix: "frame 1 room house 29+ at 300,560 view ...".
std::string report_fields(GameFrame& frame);
// Writes the report of the pass about to be stepped: "Input script: pass <n> <fields>".
void log_report(GameFrame& frame, long pass);
