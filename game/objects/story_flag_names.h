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
// The first areas' story counter: the step the village's, the desert's and the home's story has
// come to.
inline constexpr char village17[] = "village17";
// Present once the arm electrifies: charged wrench blows and bombs while the arm is in overdrive.
inline constexpr char electrifying[] = "electrifying";

// The room's darkness, the subtractive layer's strength in percent (0 none).
inline constexpr char subtractive[] = "subtractive";
// The room's own darkness as its zone set it, the level a fade back returns to.
inline constexpr char subtractive2[] = "subtractive2";
// The strength a darkness fade heads for (-1 while no fade runs).
inline constexpr char subtractive_goal[] = "subtractive_goal";
// The fade's speed in percent a second (0 jumps straight to the goal).
inline constexpr char subtractive_speed[] = "subtractive_speed";

// The snow layers of a snow room, as its zone asks for them; present while the room snows.
inline constexpr char snow[] = "snow";
// Present while the snow room's wind blows (the protagonist drifts with it).
inline constexpr char snow2[] = "snow2";
// The wind's drift sideways, times its speed (-1 as the snow zone sets it).
inline constexpr char snowdir[] = "snowdir";

// The companion's answers on the mountain, each 1 once taken up: the first offer, at the machine
// room's captain, at the Veldrane rooms (the ending's score counts them).
inline constexpr char accept_pimbrel[] = "accept_pimbrel";
inline constexpr char accept_pimbrel2[] = "accept_pimbrel2";
inline constexpr char accept_pimbrel3[] = "accept_pimbrel3";
// The Omega Eye's ride on the mountain, the step it has come to (the pit 1, the shaft
// done 2, the machine room's chase 3, the boat 4); a start point sets it.
inline constexpr char omega_controller[] = "-omega_controller";
// The machine room's captain scene: absent, the room loads its scripts; at 1 the room plays it and
// moves it to 2; a later start point puts it in (99) so that it is not played.
inline constexpr char capmount[] = "-capmount";
// The strait's meeting with Obrenn in the extra section: 1 once its first scene has played, 2 once
// the next room has played the scene that follows (absent before; the boss rush clears it). The
// results' bonus, the credits and the save slots read it.
inline constexpr char obrenn_fight[] = "obrenn_fight";
// The clock a cutscene skipped into another room continues from, kept until that room starts.
inline constexpr char skipped_to_room[] = "skipped_to_room";

// The wrench's upgrade level (the tool page shows its frame, the polarity bars answer from a level
// on); the rooms that upgrade it and the start points set it.
inline constexpr char wrenchplus[] = "wrenchplus";
// The guide flies' route the story has come to: a fly of another route stays away.
inline constexpr char guideflies[] = "guideflies";
// The storm's sequence in the home's room "19+": its first scene, the second, the beast beaten (4),
// the closing scene; the boss rush and a start point set it.
inline constexpr char mad_black3[] = "mad_black3";
// The final battle's progress (`FinalBattle`: entered, resumed, the last phase, ...); the start
// points and the boss rush set it.
inline constexpr char final_battle[] = "final_battle";
// Brindox's gift in the village street: absent until his line is shown, then met, then the gift
// handed out (`BrindoxStage`); the HUD's first key item while it is 0 adds a stack slot.
inline constexpr char brindox[] = "brindox";
// Yeska's score, which the final battle sets and counts down and the nightmare's creature and the
// ending read.
inline constexpr char yeska_score[] = "yeska_score";

}  // namespace story_flag
