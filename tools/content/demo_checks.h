#pragma once
// Checks of the demo rooms taken together, before any is written: faults that no single record
// shows, and that the game would meet only as a character that never appears or a room that
// reloads itself. Each rule is a function of its own; check_demo_levels runs them all. Each
// finding is one line naming the area, the room and what is wrong.

#include <string>
#include <vector>

#include "tools/content/content_file_writer.h"
#include "tools/content/dialogue_file_writer.h"
#include "tools/content/game_text_ids.h"
#include "tools/content/level_file_writer.h"
#include "tools/content/scene_file_writer.h"

// Every rule over every room; empty when the rooms are sound.
std::vector<std::string> check_demo_levels(const std::vector<DemoRoom>& levels);

// A story character's zone ("5,0,0,0,<name>,<actor>,<facing>") names the character without the
// "N_" its object type's name begins with: the game adds the prefix, and a name that has it
// already names no character.
std::vector<std::string> check_character_records(const std::vector<DemoRoom>& levels);

// Where an edge exit falls back to must lie where the view reaches. A door or start point in a
// screen the room does not list is never shown (the view keeps to the listed screens): the
// protagonist arriving there has already left the view, and every place he stands on there is one
// the exit leaves from at once.
std::vector<std::string> check_exit_fall_backs(const std::vector<DemoRoom>& levels);

// An enemy stands over a floor: some wall or tile, laid centred on its record as the game lays
// it, spans the enemy's x at or below its place. One with nothing under it falls out of the room
// as it starts.
std::vector<std::string> check_enemy_floors(const std::vector<DemoRoom>& levels);

// Doors as ways in: two doors of one room never share a number (a door leads to the door of its
// own number in the room it names, and the game puts the protagonist at the first door of that
// number, so the second is a way out that nothing comes back by); each door stands on a floor
// (a solid piece's or a plank's top at its foot, or at most a door's height under it), since the
// protagonist arrives at its foot; and the demo room a door names has a door of its number, or a
// start point, to arrive at.
std::vector<std::string> check_door_arrivals(const std::vector<DemoRoom>& levels);

// Doors: each shows the picture that names the room it leads to, none stands inside a wall or a
// tile (the protagonist could not stand at it), and two doors on one floor stand at least a door's
// width apart (closer, their pictures overlap and so do the stretches from which each answers Down).
void content_checks_doors(const DemoRoom& level, std::vector<std::string>& out);

// An item zone's arrow over the head (shown within the zone's width / 1.5 plus its record's field 10
// of its middle) shows only where Down takes the item (within half its width): a player under the
// arrow who presses Down takes it.
void content_checks_item_zones(const DemoRoom& level, std::vector<std::string>& out);

// Save statues stand on a floor: the statue answers Down only while the protagonist's feet are on
// the line of its bottom edge.
void content_checks_statues(const DemoRoom& level, std::vector<std::string>& out);

// The mass-attack fighters' arena (a room with their "Corner" zones), the fire fighter's, the gas
// boss's room ("veldraneb" "26+"), the shock machine's ("vesh" "29+") and the first area's bridge
// ("blocky" "5+"): the fight holds the view on the arena's centre, where
// walking or being knocked past the view's side counts as leaving the room, which loads it again
// (or the room beyond it) without the fight. Between each side of the held view and the
// fighters' reach a wall from the room's top to the fight's floor keeps the protagonist in.
void content_checks_held_arena(const DemoRoom& level, std::vector<std::string>& out);
// The sand pit ("veldrane" "50+"): the section boss's camera follows the protagonist who strays
// more than 540 px from its slide point, so the view holds nothing in, and walking off the floor's
// right end falls out of the room, which loads again without the fight. A wall from the room's top
// to the floor (y 638) stands at each side of the fight: on the left between the room's side and
// the door at x 200 (the way back stays inside), on the right between the farthest the boss holds
// the protagonist (x 1918) and the farthest right the fight's view reaches (x 2032).
void content_checks_sandpit_walls(const DemoRoom& level, std::vector<std::string>& out);
// The watchman's arenas (the tower's "2+" and "6+", his first fight, and "19+", his second): the
// fight holds the view on x 2048 to 3328 and puts up its walls by their top-left corners (the
// first fight four, the second only the door on the right). At each side of the arena, on a line
// inside that view, the room's walls and the fight's must close the side from the arena's floor
// (y 512) up to the corridor's floor (y 320), higher than a jump, so that no knock-back or jump
// carries the protagonist past the view's side, where he would stand with half his body out of
// the picture; where the fight closes the side's doorway, no opening he could stand in (96 pixels)
// may be left from the floor to the room's top.
void content_checks_watchman_arenas(const DemoRoom& level, std::vector<std::string>& out);
// Flag triggers at doors: a flag trigger sets its story key only while the key is unset, so where
// two doors of a room carry triggers of one key (the villager's room: the island's story at its
// door, White's fight at White's), the walk from any other door of the room to one of them must
// cross no trigger of that key but its own (across the other's, the story stands where that door
// leads, and the fight behind the first never starts), and each such trigger spans the whole
// stretch from which its door answers Down (a trigger's box starts at its record's place).
void content_checks_story_doors(const DemoRoom& level, std::vector<std::string>& out);
// A kill quota ("murderrate") that a room's flag triggers, or the fight's scene that plays there
// (the placeholder scenes' "story:murderrate=N"), set is no more than the enemies the room holds:
// each one beaten takes one off, and a quota left above 0 never ends the fight.
std::vector<std::string> check_kill_quotas(const std::vector<DemoRoom>& levels, const std::vector<PlaceholderScene>& scenes);
// White's room ("vesh" "14+"): once the island's story stands at White's fight, the room sends
// the protagonist on to the boss room as soon as no scene holds him and he stands 584 px or more
// from x 1920. The fight's gates (roadblocks of id 121) stand within that reach on both sides.
void content_checks_white_gates(const DemoRoom& level, std::vector<std::string>& out);
// The sword boss's room ("veldraneb" "31+"): the boss stands still at (2256, 576), where his knives
// and shots leave from (chest-high, low, and 84 px over his feet, which a crouch ducks), and the
// ally ends the fight standing at y 576; the floor under the fight, from the protagonist's left
// limit (x 1304) to the boss, has its top at y 576, or every attack comes at the protagonist from
// the wrong height.
void content_checks_sword_floor(const DemoRoom& level, std::vector<std::string>& out);
// The bullet's picture (the effects' "Default" frame 74, which the soldiers, the blocker and the
// sword boss fire): the game hurts with a square hit box as high as the picture. The sword boss
// fires it 84 px over his feet, and a crouch (48 px high) passes under it only while the box
// reaches less than the 36 px between them below its middle; a picture left at the effects' own
// size (122) reaches the floor, and nothing ducks it.
std::vector<std::string> check_shot_pictures(const std::vector<PlaceholderImage>& images);
// What a player meets on the demo route shows its thing, not the numbered tile the placeholder
// content leaves where no look is drawn: every prop the demo rooms place, the save statues they
// place, and the pictures the route's rooms and fights show by code in the protagonist's way
// (the watchman's arena blocks, the arrow that pops up over his head); and the pictures the title
// frame shows, from the intro to the option pages, where a plain panel standing for a cog, a gear
// or a mark counts as a numbered box too.
std::vector<std::string> check_met_pictures(const std::vector<DemoRoom>& levels, const PlaceholderContent& content);
// Carriers (the platforms whose wall box rides with them) leave the standing height above each
// floor free: under one, the protagonist is pressed into a crouch he cannot stand up from.
void content_checks_carried_walls(const DemoRoom& level, std::vector<std::string>& out);
// The blocker's arena ("veldrane" "33+"): the room's trap hurts the blocker only while it stands
// lower than y 490, and from half its health only a blow of the trap's damage type hurts it. Its floor has a pit in the stretch
// the blocker walks, wider than the blocker's box and with its ground lower than y 490, and at each
// end of that pit a trap piece (code 8, the frame-7 prop) that meets the box of a blocker dropped
// in against that end, on the pit's floor.
void content_checks_blocker_trap(const DemoRoom& level, std::vector<std::string>& out);
// The cave boss's room ("mountain" "19+"): the boss's eye is open only where a light falls on it,
// and it is held still and can be hurt only while it is open; once it fights alone it crawls round
// the cave and can be reached on the floor. So the room is dark (a darkness zone above 10: with
// none the eye is open everywhere, held on the ceiling) and holds a light, round or a box, at 90 %
// opacity or more, over the floor line the eye crawls along between the walls.
void content_checks_dark_cave(const DemoRoom& level, std::vector<std::string>& out);
// The clearing machine's arena ("wood" "37+"): the machine throws the protagonist onto the circle
// inside its track (feet 732 px round a point 48 px below its centre), so a ledge stands every 30 degrees round it, and
// the props the boss scene lifts (animation "4", frame 66, by 192 px) come to rest on a floor at the
// circle's bottom. Its breakdown takes away the floor piece whose box starts at (1728, 2064) and the
// protagonist, whom the crash puts at x 1990, drops through the gap: a floor stands below for him
// to land on, and where it lies in a lower row of screens each of the room's screens is a camera
// zone of its own (the fight holds the view on the arena's screens, and with one zone the view
// keeps those limits after the drop, so the landing lies past its bottom edge and the room loads
// again).
void content_checks_carver_arena(const DemoRoom& level, std::vector<std::string>& out);
// The gas boss's room ("veldraneb" "26+"): his four floors (y 1184, 832, 640, 448) reach 480 px either
// side of the centre line (x 1280), where he lands and walks; a blow-block on a middle floor slides
// through one of the places 144 px either side of it where he waits there, since only a sliding
// blow-block catches him; and a blow-block that springs back has a wall, a tile or a stopper (piece
// code 11) against the side it comes home from, or it slides on past its place
// (`gas_room_checks.cpp`).
void content_checks_gas_room(const DemoRoom& level, std::vector<std::string>& out);
// Rooms the story leaves by a scripted walk once the protagonist passes a point: the village
// square ("blocky" "12+"), whose ride out starts past x 1696, from where the companion's scene
// after the night fight frees the protagonist (x 960) and walls the way back off. The room reaches
// past that point, with ground under it, and no wall from the room's top down to the ground
// stands between the two (a roadblock that the story opens is no wall of the room's).
void content_checks_walk_out(const DemoRoom& level, std::vector<std::string>& out);
// The view's reach between doors: in a room whose screens share one camera zone, the view keeps
// the limits of the screen the protagonist came in by and of its neighbours, so a door two screens
// or more from another along the same row of screens cannot be walked to from it (he leaves
// through the view's edge into the same room, which loads again). Such a room gives each of its
// screens a camera zone of its own.
void content_checks_view_reach(const DemoRoom& level, std::vector<std::string>& out);

// Every text id the game's code or the demo's content names has a line of its own in the demo's
// dialogue: one without reads "text N" on screen. One finding per id, naming each place that names
// it (`named`: demo_named_texts(), and the ids scan_game_text_ids() reads from the game's sources).
std::vector<std::string> check_demo_texts(const DialogueFileWriter& dia, const std::vector<NamedTextId>& named);
