#pragma once
// The story flags (the StoryFlags table, saved with the game) that code of several areas and
// subsystems reads or writes, each named once. Each name is the key's text, so it serves a cached
// read (`story_has(f, HT_SLOT(), story_flag::bossrush)`), a read by a key given at run time and a
// fight's named key (`{Key::bossrush, story_flag::bossrush, fight_keys::Table::story}`) alike.
// A flag that one area alone uses stays a key of that area's code.

namespace story_flag {

// Present while the boss rush runs (of any value); the course counts in it the boss it has come to
// (0 as the title's page leaves it, 1 the first boss, one past the last once the course is run).
inline constexpr char bossrush[] = "bossrush";
// Dunmo's choice at the nightmare's end: 1 the harder descent and final fight, -1 the other one
// (absent before the choice; the boss rush sets -1).
inline constexpr char dunmo_choice[] = "dunmo_choice";
// The companions along, a text of their numbers ("4,3,2"; "" the protagonist alone), as the HUD's
// faces show them.
inline constexpr char party[] = "party";
// The text id of the objective the pause page shows (0 none).
inline constexpr char objective[] = "objective";

}  // namespace story_flag
