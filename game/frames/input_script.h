#pragma once
// Scripted runs of the game binary, for the headless end-to-end test: with QUORVANE_INPUT_SCRIPT
// naming a text file, the main loop feeds the game the keys the file lists, at the passes it
// lists, through the same SDL event queue the keyboard uses. One instruction per line:
//
//   <pass> down <SDL key code>     the key goes down before that pass
//   <pass> up <SDL key code>       and up again
//   <pass> kill                    the protagonist's health is set to 0 (a forced death)
//   <pass> report                  a line of the game's state goes to the log ("Input script:
//                                  pass ..."): the frame, area and room, the protagonist's place,
//                                  state and health, the owned tools and bullets, the open pause
//                                  page and the enemies' health, so that a test can tell where the
//                                  run has got to
//   <pass> capture <file.png>      the game image of the pass before is written to a PNG file
//                                  (a path relative to the working folder, no spaces)
//
// Lines that do not parse are logged and skipped. Without the variable nothing happens.

#include <istream>

class GameFrame;

// Loads the script named by QUORVANE_INPUT_SCRIPT, if any. Called once at start-up.
void load_input_script();
// Replaces the script with the instructions read from `in` (the file's contents).
void read_input_script(std::istream& in);
// Queues what the script lists for the given pass (0-based); call it before that pass runs, after
// the pass before it has drawn.
void apply_input_script(GameFrame& frame, long pass);
