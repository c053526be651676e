#pragma once
// The demo's words for the lines the game's code names by number (game_text_ids.h reads them from
// its sources) and that no demo scene or room gives words: the fights' bubbles and hints, the
// talk zones the rooms' code writes, the objectives the pause page shows, the tweaks, key items,
// rewards and crafting texts of the pause pages, and the credits the roll shows. The demo has no
// story text of its own: each line says in a few words what it is for there.

class DialogueFileWriter;

// The lines of the fights, the rooms, the objectives and the pause pages.
void add_game_lines(DialogueFileWriter& dia);
// The credits (texts 4034 to 4222): headings and their lines, the cast under the portraits and
// the last words. They stand on the roll without a panel of their own (bubble style 3), so the
// rows the credits list places 30 pixels apart keep apart.
void add_credit_lines(DialogueFileWriter& dia);
