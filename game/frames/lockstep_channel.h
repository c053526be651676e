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
// What a player cannot do is refused: the random generator's seed and a forced death stay the
// script's (its pass 0 seed is the run's), and the lines say so in the log. A channel that closes
// (the test ended) ends the run as the window's close would.

class GameFrame;

// Opens the channel QUORVANE_LOCKSTEP names, if any. Called once at start-up, after the script.
void open_lockstep_channel();
// Before the run's pass `pass`, after the script's lines of that pass: stops for the player when
// the channel asks about this pass.
void step_lockstep_channel(GameFrame& frame, long pass);
