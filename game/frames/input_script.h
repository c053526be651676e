#pragma once
// Scripted runs of the game binary, for the headless end-to-end tests: with QUORVANE_INPUT_SCRIPT
// naming a text file, the main loop feeds the game the keys the file lists, at the passes it
// lists, through the same SDL event queue the keyboard uses. One instruction per line, "<when>
// <action>"; <when> is a pass of the run (from 0), or "title:<n>" / "level:<n>" (n from 1): after
// the n-th pass of every visit to that frame, so that a script can act in a later visit whose
// first pass it cannot know (a new game started again from the title).
//
//   <when> down <SDL key code>     the key goes down before that pass
//   <when> up <SDL key code>       and up again
//   <when> kill                    the protagonist's health is set to 0 (a forced death)
//   <when> report                  a line of the game's state goes to the log ("Input script:
//                                  pass ..."): the frame, area and room, the protagonist's place
//                                  in the room ("at") and in the view ("view", from its top-left),
//                                  state, played character, scene hold ("cutscene") and health,
//                                  the owned tools and bullets and the bullet kind
//                                  chosen ("bullet 2": bombs), the open pause
//                                  page, the enemies' health (their sum, then each NPC's kind,
//                                  health and place: "npcs 6000:5000@4712:392,5998:1110@-250:-250",
//                                  and their facings in the same order: "facings -1,1"),
//                                  the health the boss bar shows ("boss_bar none" while no bar is
//                                  up); on the title its menu's family, page and cursor row and how
//                                  many letters of text show; in both frames the dialogue
//                                  text ids of the lines and labels on screen ("texts
//                                  3557,3558", "-" for none);
//                                  so that a test can tell where the run has got to;
//                                  while a door's room loads behind the transition's black
//                                  cover (some three passes), "room" already names the new
//                                  room but "at" still holds his place in the old one, until
//                                  the arrival puts him at the door he comes in by
//   <when> capture <file.png>      the game image of the pass before is written to a PNG file
//                                  (a path relative to the working folder, no spaces)
//   <when> state                   the game's state is written to the log, one "Game state, <part>:"
//                                  line per part (the game-state tables, the global values not at
//                                  their start values, the locked channels, the time scale, the
//                                  instances of every list, the arrays' sizes and digests), for
//                                  comparing one new game with the next
//   <when> state lists             a digest of each of those parts ("part digests":
//                                  "story_flags=.. scene_variables=.."), of each list's instances
//                                  ("list digests": "type=digest", over every instance's place,
//                                  size, flags, colour, layer, alterable values, strings and
//                                  cells), and the channels that hold a sound ("channels": "n:p"
//                                  playing, "n:s" not): short enough for every pass, so that two
//                                  runs can be compared pass by pass
//   <when> state values            the parts as "state" writes them, the digests, then one "Game
//                                  state, instance <type>.<index>:" line per instance with those
//                                  values ("x=.. y=.. v3=..", the values that are not 0 or empty,
//                                  numbers to the last bit), to name what two runs part on
//   <when> seed <n>                the game's random generator starts again from seed n, so that
//                                  two new games draw the same numbers; at pass 0 it holds for
//                                  the whole run (without it a scripted run starts from seed 0,
//                                  where a player's game seeds from the clock)
//   <when> quit                    the same quit request that closing the window makes
//
// A run from a script file also checks, at every pass, what the game would draw of words
// (game/frames/drawn_words.h): a text or a key prompt that crosses the view's edge, its panel or
// its page's frame, or a text under an interface picture, once it has held its place for
// kLastingPasses, is said in one log line, "Drawn words: pass <n>: <what> at <x0,y0 to x1,y1>",
// once a run; the route tests fail on one.
//
// Lines that do not parse are skipped and said in one log line at the end (their count and the
// first of them). A script that cannot be read (a folder, no permission) is said ("Could not read
// input script: ...") and the run plays no scripted keys. Without the variable nothing happens.
//
// QUORVANE_DRAW_EVERY=n (n from 2, or 0; with a script; any other value is said in the log and
// every pass is drawn): the run draws and presents only every n-th
// pass (none with 0) and the passes whose picture a capture takes; the others step without waiting for the display's
// rate (nothing shows them), so such a run plays faster than real time. A headless run draws
// through a software rasteriser, which costs nine tenths of its processor time; the game's state
// never depends on drawing, so what the run plays is the same.
//
// A scripted run counts its time in passes (GameManager::count_time_in_passes), so that the same
// keys play the same game alone or beside other work, on a fast or a slow machine: the passes
// step at 60 a second whatever the display's rate, the sound advances by one pass's share each pass
// (whether a channel still plays, which channel is free), the random generator starts from seed
// 0 (not from the clock), and a save's time stamp is a clock counted in passes from noon of
// 1 January 2000.

#include <istream>
#include <string>

class GameFrame;

// Loads the script named by QUORVANE_INPUT_SCRIPT, if any. Called once at start-up.
void load_input_script();
// Replaces the script with the instructions read from `in` (the file's contents).
void read_input_script(std::istream& in);
// Queues what the script lists for the given pass (0-based); call it before that pass runs, after
// the pass before it has drawn.
void apply_input_script(GameFrame& frame, long pass);
// Whether the pass stepped before `next_pass` is drawn in a run that draws one pass in
// `draw_every` (0: none but the captures'): it is one of those, or a capture due before `next_pass`
// takes its picture.
bool input_script_draws_pass(const GameFrame& frame, long next_pass, long draw_every);
// Applies one instruction of the script's kinds, written without its <when> ("down 1073741903"),
// before the run's pass `pass`; false when the line is not one.
bool apply_instruction_now(GameFrame& frame, long pass, const std::string& line);
