#pragma once
// The game's log: standard output, one piece at a time, flushed after every piece so that a
// crash or a killed process never loses what was already written. A line ends with
// log_write_char('\n') as its own piece.

#include <cstdint>
#include <ostream>
#include <string>

std::ostream& log_write_string(const std::string& text);
std::ostream& log_write_cstring(const char* text);
std::ostream& log_write_char(char c);
std::ostream& log_write_int(int32_t value);
std::ostream& log_write_uint(uint32_t value);
std::ostream& log_write_ushort(uint16_t value);
std::ostream& log_write_float(float value);
std::ostream& log_write_double(double value);
std::ostream& log_write_bool(bool value);  // 0 or 1
// The text, then the line's end as a piece of its own.
std::ostream& log_write_line(const std::string& text);

// The game's own bookkeeping lines that say nothing to a player (a data table the frame lacks):
// written with the rest while details are shown, left out otherwise. Shown by default (tests read
// them); the game binary shows them only when QUORVANE_LOG_DETAILS is 1, so a player's terminal
// keeps to what the game means him to read. The runtime's own lines are never details: they are
// written as the engine always wrote them.
void log_show_details(bool shown);
bool log_details_shown();

// Called by main before anything is written. On Linux the log already is standard output, so
// there is no console to open; what remains is making the log safe to write when standard
// output is a pipe whose reader has gone away (see ignore_broken_pipe).
void open_debug_console();

// A write to a pipe without reader raises SIGPIPE, whose default action ends the process: the
// game would die because someone closed `quorvane | less`. Ignoring it turns such writes into
// failed writes, which the log tolerates.
void ignore_broken_pipe();
