#pragma once
// Scene files: the cutscene scripts the game reads from "data\\scene\\<name>" (docs/scene-files.md).
// A scene file is an "ARR1.0" array file with one script line per y and the line's 15 columns
// along x. This writer builds one line by line, in the words the scripts are written in:
//
//   SceneFileWriter scene;
//   scene.at(0, "lock").at(0, "set_time", {1});
//   scene.at(0, "make_character", {"Elite", "Sprites", 900, 500, 1});
//   scene.span(60, 120, "pos", {"effect", 7, 300, 0, 700, 0});   // runs every pass of its span
//   scene.at(200, "end");
//   scene.write(content_folder, "introcave");
//
// Placeholder scenes: every scene file the game names is content the program does not ship. The
// placeholder of a scene writes the cue keys its room or scene code waits for, in order, and
// ends; each is one line in placeholder_scenes.cpp (see placeholder_scenes()).

#include <initializer_list>
#include <string>
#include <vector>

#include "game/cutscenes/scene_columns.h"
#include "tools/content/array_writer.h"

// One cell of a script line: a number or a text. Numbers and texts convert implicitly, so lines
// are written as brace lists of both.
class SceneCell {
 public:
  SceneCell(double number) : number_(number) {}           // NOLINT: implicit on purpose
  SceneCell(int number) : number_(number) {}              // NOLINT
  SceneCell(const char* text) : text_(text), is_text_(true) {}  // NOLINT
  SceneCell(std::string text) : text_(std::move(text)), is_text_(true) {}  // NOLINT

  bool is_text() const { return is_text_; }
  double number() const { return number_; }
  const std::string& text() const { return text_; }

 private:
  double number_ = 0.0;
  std::string text_;
  bool is_text_ = false;
};


class SceneFileWriter {
 public:
  // A one-shot line: its command runs once, on the first pass at or after `start` (ticks). The
  // arguments go into columns 7 onwards (nine at most).
  SceneFileWriter& at(int start, const std::string& command, std::initializer_list<SceneCell> arguments = {});
  // A line that runs its command on every pass from `start` to the first pass at or after `end`;
  // with an interval, only each time `interval` ticks have gone by, and on its last pass.
  SceneFileWriter& span(int start, int end, const std::string& command,
                        std::initializer_list<SceneCell> arguments = {}, int interval = 0);

  int line_count() const { return static_cast<int>(lines_.size()); }
  // The dialogue text ids the script's text boxes show ("make_text" lines), in line order.
  std::vector<int> text_ids() const;
  // The file's bytes; every line has all 15 columns.
  std::string bytes() const;
  // Writes `content_dir`/data/scene/`name` (folders made as needed, the file through a temporary
  // file). False with a message on standard error when that fails.
  bool write(const std::string& content_dir, const std::string& name) const;

 private:
  struct Line {
    int start = 0;
    int end = 0;
    int interval = 0;
    std::string command;
    std::vector<SceneCell> arguments;
  };
  ArrayFileWriter to_array() const;

  std::vector<Line> lines_;
};

// --- placeholder scenes ---

// A placeholder scene: its name, and the cue keys it writes in order. A cue is "key" (the scene
// key is made, holding 0), "key=value" (a number when the value reads as one, else a text), and
// either form after "story:" writes the story flags instead of the scene keys. A cue "text:N" shows
// dialogue line N in a text box instead, at the tick of the cue after it (the lines the room's code
// waits for; each is a timed line, so the scene runs on beside it). A cue "room:area,room" asks for
// the change to that room, as a scene that leads on does. A cue "remove:key" (or
// "remove:story:key") takes the key away. A cue "wall_down:N" takes down the room's ObstacleBoxes
// whose wall id (value 1) is N, as a scene that opens its room's way on does. A cue
// "actor:id,x,y" stands a scene actor (a Demo with that id, moving nobody) at that place of the
// room: the lines whose speaker is that id stand over it. A cue "checkpoint" asks for a checkpoint
// at the tick of the cue before it (the scene's first tick when it leads), as the script's
// command of that name does.
//
// A skippable placeholder shows the skip prompt as it starts; a skip jumps its clock past every
// cue to the landing (scene_skip::kLanding), where the lines of `landing` (cues of the same forms,
// but no text) leave what the skipped cues would have left for good, and the scene gives the
// protagonist back and ends there too, as it does when played.
//
// A scene that holds the protagonist (as its script's "lock" does) locks him from its first tick:
// the keys move him again only at its end.
struct PlaceholderScene {
  std::string name;
  std::vector<std::string> cues;
  bool skippable = false;
  std::vector<std::string> landing = {};
  bool holds = false;
};

// Ticks between two cues, and from the last cue to the end.
inline constexpr int kPlaceholderCueSpacing = 30;

// Every placeholder scene the game names (the demo scene of the first room is demo_scene()).
const std::vector<PlaceholderScene>& placeholder_scenes();
// The script of a placeholder: "lock" first when it holds the protagonist, the clock starts (and,
// when skippable, the skip prompt shows), each cue in turn, then "unlock" and "end"; a skippable one also its landing's cues, "unlock" and "end"
// at the skip's landing.
SceneFileWriter placeholder_scene_file(const PlaceholderScene& scene);
// The dialogue lines the placeholder scenes show ("text:N" cues), in the order of the list.
std::vector<int> placeholder_scene_text_ids();
// Writes the named placeholder scene under `content_dir`; false (with a message) for a name the
// list does not hold.
bool write_placeholder_scene(const std::string& content_dir, const std::string& name);

// The scene the first room plays ("introcave"), written for the demo: it locks the protagonist,
// puts a character into the room with a scene actor that walks it, moves an effect over a span,
// plays a sound, leaves the scene key "demo_scene_done", turns the tremors on and gives the
// protagonist back.
inline constexpr const char* kDemoSceneName = "introcave";
SceneFileWriter demo_scene();

// The hunter's scene in the forest clearing ("ashboss"): the hunter steps out before the view with
// its scene actor (id 1), shows itself ("seeash") and starts the hunt's timeline ("startash").
inline constexpr const char* kHunterSceneName = "ashboss";
SceneFileWriter hunter_scene();

// The scene after the hunt ("ashboss2"): the hunt's end leaves a black cover over the view (its
// effect answers to the id 1); the scene lifts it, opens the doorway ("doorway") and ends.
inline constexpr const char* kHuntEndSceneName = "ashboss2";
SceneFileWriter hunt_end_scene();

// The cave boss's opening ("yeska_caveboss"): the creature's body (scene actor 2, driving an
// N_Controller) and one of its parts wait under the arena's ground; once the intro has slid the
// pull point in, "prutt" starts the fight.
inline constexpr const char* kCaveBossSceneName = "yeska_caveboss";
SceneFileWriter cave_boss_scene();

// White's scene in the island's room "14+" ("veshwhite8"): it places White (actor 7, an N_White,
// and his fighter's box, NPC kind -77) in the room's middle screen and the companion (actor 6, an
// N_Yeska) behind the protagonist, walks him from the room's right end into the middle, drops the
// gates ("white2") and starts the glasses fight ("white"). The scene after White's fall
// ("veshwhite9") walks him to the middle and writes "white3", "white4" and "white5".
inline constexpr const char* kWhiteSceneName = "veshwhite8";
inline constexpr const char* kWhiteEndSceneName = "veshwhite9";
inline constexpr int kWhiteActor = 7, kWhiteCompanionActor = 6;
inline constexpr int kWhiteFloorY = 1376, kWhiteStartX = 1600, kWhiteWalkTo = 2200, kWhiteCompanionX = 2360;
// The room's middle (x 1920), which the scene after the fall walks him to.
inline constexpr int kWhiteRoomMiddle = 1920;
// White's health, the bar's full length: the companion's shotgun takes 100 of it a shot and the
// wrench 30 a blow, so the protagonist's blows count beside hers before each seed.
inline constexpr int kWhiteHealth = 1000;
SceneFileWriter white_scene();
SceneFileWriter white_end_scene();

// The scene house "10+" plays on its first visit in a save ("eastcon_ticketpath"), written for the
// demo as the way into the warp room: it holds the protagonist a moment and carries the scene into
// house "9+" ("room", resuming at the clock's first tick), whose own script "warp", loaded at that
// room's start, goes on from there: it spins the wheel and ends.
inline constexpr const char* kWarpDepartureSceneName = "eastcon_ticketpath";
SceneFileWriter warp_departure_scene();
// The warp room's own script ("warp"): it makes "spin" (720 degrees) and, once the spin has
// decayed, ends with "endut" in its last pass. The room reloads the script when it sees "endut";
// written earlier, the reload would start the running warp over and hold the protagonist for good.
inline constexpr const char* kWarpSceneName = "warp";
SceneFileWriter warp_scene();

// The meeting with the worm in the station's room "7+" ("midway_meet"): the view leaves the
// protagonist at the door and slides on to frame the worm's hole, the moon's window and the worm's
// reach (its centre at x kStationMeetingViewX); the worm lands ("landin") and rises out of its hole,
// lunges ("anim" 2) and cracks the moon, swims past ("leaving") and whines ("whine"), when the view
// goes back to following him; "skiphim" ends the rise, and he is let go.
inline constexpr const char* kStationMeetingSceneName = "midway_meet";
inline constexpr int kStationMeetingViewX = 1400;
// The scene's ticks: the lunge's cue (the crack comes about half a second on) and the end, which
// comes before the whine's line (a second and a half after "whine"): an open line holds a scene's
// clock until it is read.
inline constexpr int kStationLungeTick = 150, kStationMeetingEndTick = 330;
SceneFileWriter station_meeting_scene();

// The pit's first scene ("mountain_pit"): it stands Pimbrel (scene actor 2, an N_Pimbrel) on the
// pit's floor at x kPitActorX, who rides the rising floor, calls out and summons the goop waves
// that the pit's end waits for; then it writes what the room's hooks await, in their order: the
// story flag "accept_pimbrel2" (1: the hooks run while it is there), the rig lit ("buum",
// "buum2"), the alarm ("alarm", "alarm2" from -50, "alarm3") and the floor's clock ("bossy").
inline constexpr const char* kPitSceneName = "mountain_pit";
inline constexpr int kPitActorX = 900;
SceneFileWriter pit_scene();

// The machine room's boat phase ("mountain_pit5"), on the room's clock, which starts with it: the
// roof opens, the boat floats down onto the waves and the waves start; the protagonist, walked to
// the room's end, is lifted above the boat as the deck and the boat boss are made
// ("smasho", tick kBoatDeckTick) and let go once the deck has come under him (tick
// kBoatDropTick), so that he falls onto it; the eye rides the waves ("smasho2"), and the scene
// holds him on the boat until the eye has risen to the fight (the room's clock 600).
inline constexpr const char* kBoatPhaseSceneName = "mountain_pit5";
inline constexpr int kBoatDeckTick = 270, kBoatDropTick = 320, kBoatLiftY = 380, kBoatPhaseEndTick = 640;
SceneFileWriter boat_phase_scene();

// The way home's three closing scenes, each in the room the story holds once the homecoming is
// over: the village ("blocky" "3+1", "avslut_house3"), the street ("blocky" "2+1",
// "avslut_house4") and the house ("house" "1+1", "avslut_home"). The characters who welcome him
// stand on the floor beside him (scene actors 1 and 2) and say their lines in turn, each over its
// speaker and gone by itself before the next; then the room's cues ("goroom" leads on; the
// village's first stands him back as he was before the cave ride, "do:zero").
inline constexpr const char* kVillageClosingSceneName = "avslut_house3";
inline constexpr const char* kStreetClosingSceneName = "avslut_house4";
inline constexpr const char* kHomeClosingSceneName = "avslut_home";
inline constexpr int kClosingFirstActor = 1, kClosingSecondActor = 2;
// Their lines, in the order they are said (the first and second actor's in turn).
inline constexpr int kVillageClosingLines[] = {4240, 4241};
inline constexpr int kStreetClosingLines[] = {4242, 4243};
inline constexpr int kHomeClosingLines[] = {4244, 4245};
SceneFileWriter village_closing_scene();
SceneFileWriter street_closing_scene();
SceneFileWriter home_closing_scene();

// The demo scene, the hunter's scenes, the warp's departure and every placeholder scene under
// `content_dir`.
bool write_demo_scenes(const std::string& content_dir);
// The scenes of the demo written in full (not the placeholders, whose lines
// placeholder_scene_text_ids() lists).
std::vector<SceneFileWriter> demo_scene_files();
