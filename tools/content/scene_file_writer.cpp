#include "tools/content/scene_file_writer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "game/areas/area03/area03.h"
#include "game/objects/move_states.h"

namespace {

// Arguments fill columns 7 onwards; the engine reads up to column 12, and 13 to 15 are carried
// along unread.
constexpr int kArgumentColumns = scene_column::kCount - scene_column::kFirstArgument + 1;

// The clock stands at 0 after a start until a line moves it; the placeholders move it at once.
constexpr int kClockStart = 1;

void set_cell(ArrayFileWriter& out, int column, int line, const SceneCell& cell) {
  if (cell.is_text()) {
    out.set_text(column, line, 1, cell.text());
  } else {
    out.set_number(column, line, 1, cell.number());
  }
}

// A cue that shows a dialogue line: "text:" and the line's id.
constexpr const char* kTextCue = "text:";
constexpr const char* kCheckpointCue = "checkpoint";
// A cue that leaves for another room: "room:", the area and the room ("room:city,26+").
constexpr const char* kRoomCue = "room:";
// A cue that removes a key: "remove:" and the key (or "story:" and the flag).
constexpr const char* kRemoveCue = "remove:";
// A cue that takes walls down: "wall_down:" and the walls' id ("wall_down:-1").
constexpr const char* kWallDownCue = "wall_down:";
// A cue that runs a scene command without arguments: "do:" and the command ("do:zero").
constexpr const char* kCommandCue = "do:";
// A cue that stands a scene actor who moves nobody at a place of the room, where the lines of the
// speaker with its id then stand: "actor:", the id, x and y ("actor:3,1840,1424").
constexpr const char* kActorCue = "actor:";

// A cue that stands the protagonist (his movement box) at a place of the room with the cue after
// it: "place:", x and y ("place:640,508"), a "pos" line of the kind "tavik".
constexpr const char* kPlaceCue = "place:";

// A cue's value: a number when the text reads as one, else the text.
SceneCell cue_value(const std::string& text) {
  if (text.empty()) return SceneCell(0);
  char* end = nullptr;
  const double number = std::strtod(text.c_str(), &end);
  if (end == text.c_str() + text.size()) return SceneCell(number);
  return SceneCell(text);
}

// The protagonist's movement box told to walk to `x` (the scene's clock holds while he walks).
std::string walk_to(int x) {
  return "#move1," + std::to_string(special_state::walk_to_place) + ",#move3," + std::to_string(x);
}

}  // namespace

SceneFileWriter& SceneFileWriter::at(int start, const std::string& command, std::initializer_list<SceneCell> arguments) {
  return span(start, 0, command, arguments, 0);
}

SceneFileWriter& SceneFileWriter::span(int start, int end, const std::string& command,
                                       std::initializer_list<SceneCell> arguments, int interval) {
  lines_.push_back(Line{start, end, interval, command, std::vector<SceneCell>(arguments)});
  return *this;
}

ArrayFileWriter SceneFileWriter::to_array() const {
  ArrayFileWriter out;
  int y = 0;
  for (const Line& line : lines_) {
    ++y;
    // Every column of every line, so that each x holds every line (the format allows ragged rows;
    // the scene files the game ships are full rectangles).
    for (int x = 1; x <= scene_column::kCount; ++x) out.set_number(x, y, 1, 0);
    out.set_number(scene_column::kStart, y, 1, line.start);
    out.set_number(scene_column::kEnd, y, 1, line.end);
    out.set_number(scene_column::kInterval, y, 1, line.interval);
    out.set_text(scene_column::kCommand, y, 1, line.command);
    int column = scene_column::kFirstArgument;
    for (const SceneCell& cell : line.arguments) {
      if (column - scene_column::kFirstArgument >= kArgumentColumns) break;
      set_cell(out, column++, y, cell);
    }
  }
  return out;
}

std::string SceneFileWriter::bytes() const { return to_array().bytes(); }

bool SceneFileWriter::write(const std::string& content_dir, const std::string& name) const {
  return to_array().write_into((std::filesystem::path(content_dir) / "data" / "scene").string(), name);
}

// --- placeholder scenes ---

namespace {

// One cue of a placeholder as the line at `time` (docs/scene-files.md). A text cue is written by
// the caller, which times it by the cue after it.
void write_cue(SceneFileWriter& out, int time, const std::string& cue) {
  if (cue.rfind(kWallDownCue, 0) == 0) {
    out.at(time, "destroy_wall", {std::atoi(cue.c_str() + std::strlen(kWallDownCue))});
    return;
  }
  if (cue.rfind(kCommandCue, 0) == 0) {
    out.at(time, cue.substr(std::strlen(kCommandCue)));
    return;
  }
  if (cue.rfind(kActorCue, 0) == 0) {
    const std::string fields = cue.substr(std::strlen(kActorCue));
    const size_t first = fields.find(','), second = fields.find(',', first + 1);
    out.at(time, "create_demo",
           {"Sprites", std::atoi(fields.c_str() + first + 1), std::atoi(fields.c_str() + second + 1),
            "#id," + fields.substr(0, first) + ",#uid,-1"});
    return;
  }
  if (cue.rfind(kPlaceCue, 0) == 0) {
    const std::string place = cue.substr(std::strlen(kPlaceCue));
    const size_t comma = place.find(',');
    const int y = comma == std::string::npos ? 0 : std::atoi(place.c_str() + comma + 1);
    out.at(time, "pos", {"tavik", std::atoi(place.c_str()), y, 0, 0});
    return;
  }
  if (cue.rfind(kRoomCue, 0) == 0) {
    const std::string place = cue.substr(std::strlen(kRoomCue));
    const size_t comma = place.find(',');
    out.at(time, "room", {place.substr(0, comma), comma == std::string::npos ? "" : place.substr(comma + 1), 1, 0});
    return;
  }
  std::string key = cue;
  const bool removes = key.rfind(kRemoveCue, 0) == 0;
  if (removes) key.erase(0, std::strlen(kRemoveCue));
  const char* table = "temp";
  if (key.rfind("story:", 0) == 0) {
    table = "hash";
    key.erase(0, 6);
  }
  std::string value;
  if (const size_t equals = key.find('='); equals != std::string::npos) {
    value = key.substr(equals + 1);
    key.erase(equals);
  }
  out.at(time, table, {key, removes ? "x" : "=", cue_value(value)});
}

}  // namespace

SceneFileWriter placeholder_scene_file(const PlaceholderScene& scene) {
  SceneFileWriter out;
  if (scene.holds) out.at(0, "lock");
  out.at(0, "set_time", {kClockStart});
  // The prompt waits for the clock's first tick, when the scene is under way.
  if (scene.skippable) out.at(kClockStart, "skip");
  int time = 0;
  for (const std::string& cue : scene.cues) {
    // A checkpoint is asked for at the tick of the cue before it (the first tick when it leads),
    // taking none of its own.
    if (cue == kCheckpointCue) {
      out.at(time, "checkpoint");
      continue;
    }
    // A line is shown with the cue after it (or the end), taking no tick of its own.
    if (cue.rfind(kTextCue, 0) == 0) {
      out.at(time + kPlaceholderCueSpacing, "make_text", {"HUD", 0, 0, std::atoi(cue.c_str() + std::strlen(kTextCue)), 0});
      continue;
    }
    // So is an actor, standing from the cue after it on, and a place the protagonist is stood at:
    // the scene's keys keep their ticks.
    if (cue.rfind(kActorCue, 0) == 0 || cue.rfind(kPlaceCue, 0) == 0) {
      write_cue(out, time + kPlaceholderCueSpacing, cue);
      continue;
    }
    time += kPlaceholderCueSpacing;
    write_cue(out, time, cue);
  }
  time += kPlaceholderCueSpacing;
  out.at(time, "unlock").at(time, "end");
  if (!scene.skippable) return out;
  for (const std::string& cue : scene.landing) write_cue(out, scene_skip::kLanding, cue);
  out.at(scene_skip::kLanding, "unlock").at(scene_skip::kLanding, "end");
  return out;
}

std::vector<int> placeholder_scene_text_ids() {
  std::vector<int> ids;
  for (const PlaceholderScene& scene : placeholder_scenes()) {
    for (int id : placeholder_scene_file(scene).text_ids()) ids.push_back(id);
  }
  return ids;
}

bool write_placeholder_scene(const std::string& content_dir, const std::string& name) {
  for (const PlaceholderScene& scene : placeholder_scenes()) {
    if (scene.name == name) return placeholder_scene_file(scene).write(content_dir, name);
  }
  std::fprintf(stderr, "content: no placeholder scene named %s\n", name.c_str());
  return false;
}

// --- the demo scene ---

SceneFileWriter demo_scene() {
  // Ids the lines use to find what earlier lines made.
  constexpr int kActorId = 1;      // the Demo that walks the character
  constexpr int kEffectId = 7;     // the effect the "pos" line slides ("cutscene" value 21)
  // Where things appear, from the view's top-left corner.
  constexpr int kCharacterX = 900, kGroundY = 560;
  constexpr int kWalk = -240;      // the character walks this far, at kWalkSpeed pixels a second
  constexpr int kWalkSpeed = 120;
  SceneFileWriter s;
  s.at(0, "lock");
  s.at(0, "set_time", {kClockStart});
  // The character by name, at a point of the view, and the scene actor that drives it: the
  // position register of "get_pos" is read by the line right after it.
  s.at(0, "get_pos", {"topleft", 0, kCharacterX, kGroundY});
  s.at(0, "make_character", {"Elite", "Sprites", 0, 0, kActorId});
  s.at(0, "get_pos", {"topleft", 0, kCharacterX, kGroundY});
  s.at(0, "create_demo", {"Sprites", 0, 0,
                          "#id," + std::to_string(kActorId) + ",#uid,-1,#speedx," + std::to_string(kWalkSpeed) +
                              ",#movex2," + std::to_string(kWalk)});
  // An effect at a random point along the top of the view, then slid across it. Its kind has no
  // behaviour of its own (kind 0, the default, is an impact's spark cross), and it is kept though
  // made in a cutscene (the effects purge what a cutscene makes unless told "dontdestroy").
  constexpr int kInertKind = 24;
  s.at(30, "random1", {200, 400, 0});
  s.at(30, "create_effect", {"Front", "random1", 160,
                             "#cutscene," + std::to_string(kEffectId) + ",#type," + std::to_string(kInertKind) +
                                 ",#dontdestroy,1"});
  s.span(60, 150, "pos", {"effect", kEffectId, 200, 160, 1000, 0});
  s.at(90, "sound", {1, 1.0, 640, -6});
  // An alert mark pops up over the protagonist, and an energy burst swells and vanishes.
  s.at(100, "create_effect", {"Front", 640, 300, "Animation,Warning,#Type,3,#Variable,1,#dontdestroy,1"});
  s.at(120, "create_effect",
       {"Front", 640, 300, "#Type,54,#Variable3,1,Animation,Default2,AnimFrame,100,Back,#dontdestroy,1"});
  // The character greets the player in a chain of two timed boxes (the scene does not wait).
  s.at(200, "make_text", {"HUD", 0, 0, 1, 0});
  s.at(200, "temp", {"demo_scene_done", "=", 1});
  // From then on the ground trembles now and then: ten seconds of quiet, two of tremor, shaking
  // the view as hard as a small blast does.
  constexpr int kTremorQuiet = 600, kTremorLength = 120, kTremorSeverity = 10;
  s.at(200, "hash", {"tremors_wait", "=", kTremorQuiet});
  s.at(200, "hash", {"tremors_last", "=", kTremorLength});
  s.at(200, "hash", {"tremors_severity", "=", kTremorSeverity});
  // The opening ends on a checkpoint: the game saved there is the one a death goes back to.
  s.at(200, "temp", {"make_checkpoint", "=", 1});
  s.at(200, "unlock");
  s.at(200, "end");
  return s;
}

SceneFileWriter hunter_scene() {
  constexpr int kHunterActor = 1;
  constexpr int kHunterX = 200, kHunterY = 400;  // from the view's top-left: on the clearing's floor
  SceneFileWriter s;
  s.at(0, "lock");
  s.at(0, "set_time", {kClockStart});
  s.at(0, "get_pos", {"topleft", 0, kHunterX, kHunterY});
  s.at(0, "make_character", {"Ash", "Sprites", 0, 0, kHunterActor});
  s.at(0, "get_pos", {"topleft", 0, kHunterX, kHunterY});
  s.at(0, "create_demo", {"Sprites", 0, 0, "#id," + std::to_string(kHunterActor) + ",#uid,-1"});
  // The room makes the companion at (1, 1) with her actor; the scene brings her beside the place
  // the protagonist walks to, on the clearing's floor.
  constexpr int kCompanionActor = 3, kCompanionX = 3136, kFloorY = 400;
  s.span(0, kPlaceholderCueSpacing, "pos", {"demo", kCompanionActor, kCompanionX, kFloorY, kCompanionX, kFloorY});
  s.at(kPlaceholderCueSpacing, "temp", {"seeash", "=", 0});
  s.at(2 * kPlaceholderCueSpacing, "temp", {"startash", "=", 0});
  s.at(3 * kPlaceholderCueSpacing, "unlock").at(3 * kPlaceholderCueSpacing, "end");
  return s;
}

SceneFileWriter hunt_end_scene() {
  // The cover fades out over two thirds of a second (its opacity runs from 100 at 150 a second)
  // and goes once it is clear.
  constexpr int kCoverId = 1;
  SceneFileWriter s;
  s.at(0, "lock");
  s.at(0, "set_time", {kClockStart});
  s.at(0, "edit_effect", {kCoverId, "#SubOpacity,150"});
  s.at(kPlaceholderCueSpacing, "temp", {"doorway", "=", 0});
  s.at(2 * kPlaceholderCueSpacing, "unlock").at(2 * kPlaceholderCueSpacing, "end");
  return s;
}

SceneFileWriter cave_boss_scene() {
  constexpr int kBodyActor = 2;
  constexpr int kBodyX = 1280, kBodyY = 720;  // the arena's middle, under the ground
  constexpr int kPartKind = -77;
  constexpr int kFightStarts = 560;  // the intro's pull point has slid in at 550
  SceneFileWriter s;
  s.at(0, "set_time", {kClockStart});
  s.at(0, "make_character", {"Controller", "Sprites", kBodyX, kBodyY, kBodyActor});
  s.at(0, "create_demo", {"Sprites", kBodyX, kBodyY, "#id," + std::to_string(kBodyActor) + ",#uid,-1"});
  s.at(0, "create_effect", {"Sprites", kBodyX, kBodyY, "#type," + std::to_string(kPartKind) + ",#dontdestroy,1"});
  s.at(kFightStarts, "temp", {"prutt", "=", 0});
  s.at(kFightStarts + kPlaceholderCueSpacing, "unlock").at(kFightStarts + kPlaceholderCueSpacing, "end");
  return s;
}

SceneFileWriter white_scene() {
  // The room's start has put the protagonist at its right end (x 3838) on the floor (y 1376).
  // White (actor 7, with his fighter's box) waits in the room's middle screen and the companion
  // (actor 6) comes in behind the protagonist; he walks left to the middle, the gates of roadblock
  // 121 drop behind and before him ("white2") and the fight starts ("white"). It is fought
  // between the gates: past 584 px from x 1920 the room sends the protagonist on to the boss room.
  SceneFileWriter s;
  s.at(0, "lock");
  s.at(0, "set_time", {kClockStart});
  s.at(0, "make_character", {"White", "Sprites", kWhiteStartX, kWhiteFloorY, kWhiteActor});
  s.at(0, "create_demo", {"Sprites", kWhiteStartX, kWhiteFloorY, "#id," + std::to_string(kWhiteActor) + ",#uid,-1"});
  // His box carries the fight: the kind, his health and the walk the scene's code drives.
  s.at(0, "create_npc", {"Collisions", kWhiteStartX, kWhiteFloorY,
                         "#type," + std::to_string(isle_box::glasses_fighter) + ",#health," +
                             std::to_string(kWhiteHealth) + ",#maxhealth," +
                             std::to_string(kWhiteHealth) +
                             ",#width,48,#height,128,#maxspeed,300,#decelerate,1800,#gravity,2000,#maxfall,1500,"
                             "#enabled,1,#seeme,1,#direction,1,#cutscene," +
                             std::to_string(kWhiteActor)});
  s.at(0, "edit_tavik", {0, walk_to(kWhiteWalkTo)});
  s.at(kPlaceholderCueSpacing, "make_character", {"Yeska", "Sprites", kWhiteCompanionX, kWhiteFloorY, kWhiteCompanionActor});
  s.at(kPlaceholderCueSpacing, "create_demo",
       {"Sprites", kWhiteCompanionX, kWhiteFloorY, "#id," + std::to_string(kWhiteCompanionActor) + ",#uid,-1"});
  s.at(kPlaceholderCueSpacing, "temp", {"white2", "=", 0});
  s.at(2 * kPlaceholderCueSpacing, "temp", {"white", "=", 0});
  s.at(3 * kPlaceholderCueSpacing, "unlock").at(3 * kPlaceholderCueSpacing, "end");
  return s;
}

SceneFileWriter white_end_scene() {
  // After White's fall the protagonist walks to the middle of the held screen, so that both gates
  // are in the view when "white4" raises what it shows; the marker, the gates and the end follow.
  SceneFileWriter s;
  s.at(0, "lock");
  s.at(0, "set_time", {kClockStart});
  s.at(0, "edit_tavik", {0, walk_to(kWhiteRoomMiddle)});
  // The view eases after him: a second on, it has reached the middle screen.
  constexpr int kViewThere = 60;
  s.at(kViewThere, "temp", {"white3", "=", 0});
  s.at(kViewThere + kPlaceholderCueSpacing, "temp", {"white4", "=", 0});
  s.at(kViewThere + 2 * kPlaceholderCueSpacing, "temp", {"white5", "=", 0});
  s.at(kViewThere + 3 * kPlaceholderCueSpacing, "unlock").at(kViewThere + 3 * kPlaceholderCueSpacing, "end");
  return s;
}

SceneFileWriter warp_departure_scene() {
  // Past the room change: the scene never gets here, but a script without an end would not run.
  constexpr int kEnd = 600;
  SceneFileWriter s;
  s.at(0, "lock");
  s.at(0, "set_time", {kClockStart});
  // The warp room's exits lead back to the room last left through an exit, which a scene's room
  // change does not record: the scene records this room, so that they lead back here and not to
  // a room the demo does not have.
  s.at(0, "hash", {"transition_wasroom", "=", "house,10+"});
  s.at(kPlaceholderCueSpacing, "room", {"house", "9+", 1, kClockStart});
  s.at(kEnd, "unlock").at(kEnd, "end");
  return s;
}

SceneFileWriter warp_scene() {
  // The wheel turns low in the room, round its hub at (1920, 3424), far below the floor the
  // protagonist arrives on: the view slides down to it before the spin and back up once the spin
  // has died away, then follows the protagonist again. The scene holds the protagonist until the
  // view is back (it eases a sixth of the way a pass): one left outside the view's edges when
  // play returns goes through the room's edge.
  constexpr int kSpinAt = 30;
  constexpr int kSpinOver = kSpinAt + 102;  // the spin takes about 1.7 s (102 ticks) to decay from 720
  constexpr int kBackUp = kSpinOver + 18;
  constexpr int kEnd = kSpinOver + 60;
  constexpr int kViewX = 1920, kFloorViewY = 360, kWheelViewY = 3240;
  SceneFileWriter s;
  s.at(0, "lock");
  s.at(0, "set_time", {kClockStart});
  s.at(0, "toggle_scroll", {1});
  s.span(0, kSpinAt, "pos", {"scroll", kViewX, kFloorViewY, kViewX, kWheelViewY});
  s.at(kSpinAt, "temp", {"spin", "=", 720});
  s.span(kSpinOver, kBackUp, "pos", {"scroll", kViewX, kWheelViewY, kViewX, kFloorViewY});
  s.at(kEnd, "toggle_scroll", {0});
  s.at(kEnd, "temp", {"endut", "=", 0}).at(kEnd, "unlock").at(kEnd, "end");
  return s;
}

std::vector<int> SceneFileWriter::text_ids() const {
  // "make_text": layer, x, y, the text id, ...
  constexpr size_t kTextIdArgument = 3;
  std::vector<int> out;
  for (const Line& line : lines_) {
    if (line.command != "make_text" || line.arguments.size() <= kTextIdArgument) continue;
    const SceneCell& id = line.arguments[kTextIdArgument];
    if (!id.is_text()) out.push_back(static_cast<int>(id.number()));
  }
  return out;
}

SceneFileWriter station_meeting_scene() {
  constexpr int kLands = 30, kLeaves = 240, kWhines = 270;
  SceneFileWriter s;
  s.at(0, "lock");
  s.at(0, "set_time", {kClockStart});
  s.at(kClockStart, "edit_scroll", {0, "#notfollowplayer,1,#gox," + std::to_string(kStationMeetingViewX)});
  // The rise lifts the worm out of its hole in about a second and holds it there.
  s.at(kLands, "temp", {"landin", "=", 0});
  s.at(kStationLungeTick, "temp", {"anim", "=", 2});
  s.at(kStationLungeTick, "temp", {"anim_add", "=", 0});
  s.at(kLeaves, "temp", {"leaving", "=", 0});
  s.at(kWhines, "temp", {"whine", "=", 0});
  // The view is back on him before he is let go: out of the view he would stand past its side, a
  // way out of the room into its own cell, which loads the room again.
  s.at(kWhines, "edit_scroll", {0, "#notfollowplayer,0"});
  s.at(kStationMeetingEndTick, "temp", {"skiphim", "=", 0});
  s.at(kStationMeetingEndTick, "unlock").at(kStationMeetingEndTick, "end");
  return s;
}

// --- the way home's closing scenes ---

namespace {

struct ClosingActor {
  const char* name;
  int id;
  int view_x;  // from the view's left, on the closing rooms' floor
};
// The floor the closing rooms stand him on, from the view's top.
constexpr int kClosingFloorY = 560;
// A line every four seconds: each is read and gone (they close by themselves) before the next.
constexpr int kClosingLineGap = 240;

// The characters stand on the floor beside him (each with its scene actor, over whom its lines
// stand), say their lines in turn, and the room's cues follow.
SceneFileWriter closing_scene(std::initializer_list<ClosingActor> actors, std::initializer_list<int> lines,
                              std::initializer_list<const char*> cues) {
  SceneFileWriter s;
  s.at(0, "set_time", {kClockStart});
  for (const ClosingActor& a : actors) {
    s.at(0, "get_pos", {"topleft", 0, a.view_x, kClosingFloorY});
    s.at(0, "make_character", {a.name, "Sprites", 0, 0, a.id});
    s.at(0, "get_pos", {"topleft", 0, a.view_x, kClosingFloorY});
    s.at(0, "create_demo", {"Sprites", 0, 0, "#id," + std::to_string(a.id) + ",#uid,-1,#direction,-1"});
  }
  int time = kPlaceholderCueSpacing;
  for (int line : lines) {
    s.at(time, "make_text", {"HUD", 0, 0, line, 0});
    time += kClosingLineGap;
  }
  for (const char* cue : cues) {
    write_cue(s, time, cue);
    time += kPlaceholderCueSpacing;
  }
  s.at(time, "unlock").at(time, "end");
  return s;
}

}  // namespace

SceneFileWriter village_closing_scene() {
  // The village's closing also stands the protagonist back as he was before the cave ride, which
  // draws him lower than he stands.
  return closing_scene({{"Yeska", kClosingFirstActor, 820}, {"Pimbrel", kClosingSecondActor, 980}},
                       {kVillageClosingLines[0], kVillageClosingLines[1]}, {"do:zero", "goroom"});
}

SceneFileWriter street_closing_scene() {
  return closing_scene({{"Sumira", kClosingFirstActor, 820}, {"Varrowyn", kClosingSecondActor, 980}},
                       {kStreetClosingLines[0], kStreetClosingLines[1]}, {"goroom"});
}

SceneFileWriter home_closing_scene() {
  return closing_scene({{"Yeska", kClosingFirstActor, 840}}, {kHomeClosingLines[0], kHomeClosingLines[1]}, {"goroom"});
}

SceneFileWriter pit_scene() {
  constexpr int kActor = 2, kFloorY = 1274;  // the pit's floor as its first visit lays it
  SceneFileWriter s;
  s.at(0, "set_time", {kClockStart});
  s.at(0, "make_character", {"Pimbrel", "Sprites", kPitActorX, kFloorY, kActor});
  s.at(0, "create_demo", {"Sprites", kPitActorX, kFloorY, "#id," + std::to_string(kActor) + ",#uid,-1"});
  int tick = 0;
  s.at(tick += kPlaceholderCueSpacing, "hash", {"accept_pimbrel2", "=", 1});
  for (const char* key : {"buum", "buum2", "alarm"}) s.at(tick += kPlaceholderCueSpacing, "temp", {key, "=", 0});
  s.at(tick += kPlaceholderCueSpacing, "temp", {"alarm2", "=", -50});
  s.at(tick += kPlaceholderCueSpacing, "temp", {"alarm3", "=", 0});
  s.at(tick += kPlaceholderCueSpacing, "temp", {"bossy", "=", 0});
  tick += kPlaceholderCueSpacing;
  s.at(tick, "unlock").at(tick, "end");
  return s;
}

SceneFileWriter boat_phase_scene() {
  // The room walks him to its end (x 4720) and holds him there while the scene runs.
  constexpr int kEndX = 4720, kFloorY = 560;
  SceneFileWriter s;
  s.at(0, "set_time", {kClockStart});
  s.at(kPlaceholderCueSpacing, "temp", {"roofie", "=", 0});
  s.at(2 * kPlaceholderCueSpacing, "temp", {"boatfloat", "=", 0});
  s.at(3 * kPlaceholderCueSpacing, "temp", {"makewaves", "=", 0});
  s.span(kBoatDeckTick - kPlaceholderCueSpacing, kBoatDropTick, "pos", {"tavik", kEndX, kFloorY, kEndX, kBoatLiftY});
  s.at(kBoatDeckTick, "temp", {"smasho", "=", 0});
  s.at(kBoatDeckTick + kPlaceholderCueSpacing, "temp", {"smasho2", "=", 0});
  s.at(kBoatPhaseEndTick, "unlock").at(kBoatPhaseEndTick, "end");
  return s;
}

std::vector<SceneFileWriter> demo_scene_files() {
  return {demo_scene(),      hunter_scene(),          cave_boss_scene(), white_scene(),
          white_end_scene(), station_meeting_scene(), pit_scene(),       boat_phase_scene(),
          village_closing_scene(), street_closing_scene(), home_closing_scene()};
}

bool write_demo_scenes(const std::string& content_dir) {
  if (!demo_scene().write(content_dir, kDemoSceneName)) return false;
  if (!warp_departure_scene().write(content_dir, kWarpDepartureSceneName)) return false;
  if (!warp_scene().write(content_dir, kWarpSceneName)) return false;
  if (!hunter_scene().write(content_dir, kHunterSceneName)) return false;
  if (!hunt_end_scene().write(content_dir, kHuntEndSceneName)) return false;
  if (!cave_boss_scene().write(content_dir, kCaveBossSceneName)) return false;
  if (!white_scene().write(content_dir, kWhiteSceneName)) return false;
  if (!white_end_scene().write(content_dir, kWhiteEndSceneName)) return false;
  if (!station_meeting_scene().write(content_dir, kStationMeetingSceneName)) return false;
  if (!pit_scene().write(content_dir, kPitSceneName)) return false;
  if (!boat_phase_scene().write(content_dir, kBoatPhaseSceneName)) return false;
  if (!village_closing_scene().write(content_dir, kVillageClosingSceneName)) return false;
  if (!street_closing_scene().write(content_dir, kStreetClosingSceneName)) return false;
  if (!home_closing_scene().write(content_dir, kHomeClosingSceneName)) return false;
  for (const PlaceholderScene& scene : placeholder_scenes()) {
    if (!placeholder_scene_file(scene).write(content_dir, scene.name)) return false;
  }
  return true;
}
