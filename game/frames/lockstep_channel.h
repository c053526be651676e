#pragma once
// A test that plays as a player does, on the game binary: with QUORVANE_LOCKSTEP="<in>,<out>"
// (two open file descriptors the test's process handed down, or one socket twice), the game stops before each pass it
// is asked about, writes what the screen shows to <out> in one line, and reads the player's answer
// from <in> before it steps that pass. A fixed script (QUORVANE_INPUT_SCRIPT) can only say "at pass
// N, press K"; a fight whose enemy chooses its attacks from the random generator needs a player
// who looks and answers, and the channel is that player's eyes and hands. The script, when there
// is one, still plays its own lines (the title's keys, stops, captures) beside it.
//
// The game's line, once per pass it stops on:
//
//   screen <pass> <the fields of a script report: frame, room, at, view, health, npcs, texts, ...>
//          [look<type> <sprite>;<sprite>;...]   one per type the player looks at ("-" for none)
//
// where each <sprite> is an instance of that object type drawn in the view this pass (visible, on a
// shown layer, its box inside the view): "x:y:left:top:right:bottom:animation:frame:mirrored", its
// hot spot and box in room coordinates, the name of the animation it shows (spaces as '_') and
// the frame of it (from 1), and 1 when it is drawn facing left.
//
// The player's answer, any number of lines, ended by one that lets the pass go:
//
//   down <SDL key code> / up <SDL key code>    a key, through the same queue the keyboard uses
//   report | state [lists|values] | capture <file.png>
//                                              as in the script (a capture takes the picture of
//                                              the pass about to be stepped, once it is drawn)
//   look <type> / unlook <type>                the sprites of a type listed from the next line on
//   go                                         step this pass; stop again before the next
//   until <pass>                               step without stopping until that pass of the run
//   end                                        step on without the channel for the rest of the run
//   quit                                       the quit request closing the window makes
//
// A line may end in CR LF. Its first word is read as the script reads it, whatever whitespace
// stands before or after it. What a player cannot do is refused: the random generator's seed and a
// forced death stay the script's (its pass 0 seed is the run's), and the log says so. A line that is
// no answer (refused, a look that names no object type, nothing the channel reads) is said in the
// log, cut short, when it is the first of a row; after eight in a row the channel closes. The
// channel closes, and the run ends as the window's close ends it, when the player's side ends
// (the test ended) or fails (the log says the system's reason), when the game is asked to end
// (SIGTERM or SIGINT, while it waits for the player or not: the game then quits through its
// normal shutdown) and when a quit request waits while the player says nothing. The descriptors
// are two whole numbers that fit an int; anything else plays the run without a player.

class GameFrame;

// Opens the channel QUORVANE_LOCKSTEP names, if any. Called once at start-up, after the script.
void open_lockstep_channel();
// Before the run's pass `pass`, after the script's lines of that pass: stops for the player when
// the channel asks about this pass.
void step_lockstep_channel(GameFrame& frame, long pass);
// At the game's end (and after a test of the channel): the channel forgotten, the termination
// signals' handlers and the draw hook as they were before it opened.
void close_lockstep_channel();
