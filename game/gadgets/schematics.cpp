// Schematics (Gadget kind 54): collectable blueprints that hop and sparkle until the protagonist
// touches one. Collecting marks the room's schematic as found, makes its crafting components
// known, marks the room's map cell, raises the area's loot counters and opens the notice page that
// names the find.

#include <algorithm>
#include <cctype>
#include <string>

#include "game/kit/event_kit.h"
#include "game/kit/function_groups.h"
#include "game/gadgets/gadget_steps.h"
#include "game/gadgets/gadgets.h"
#include "runtime/platform/tokens.h"
#include "runtime/scene/array_object.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

using namespace alt::Gadget::Schematic;

// The parameter string: token 1 the name's text id, tokens 2 to 5 the components it lists.
constexpr int kNameToken = 1;
constexpr int kFirstComponentToken = 2;
constexpr int kLastComponentToken = 5;
// CraftTable columns of a component's row: offered as a recipe (4) and known (5).
constexpr int kKnownColumn = 5;
// The notice page's messages: a new schematic, or one listing a component already had.
constexpr double kNewSchematicText = 3704;
constexpr double kKnownSchematicText = 4154;
// The component the prologue's schematic lists: that one does not count as loot.
constexpr int kUncountedComponent = 28;
// Each counted schematic is worth two loot points.
constexpr double kLootPoints = 2;
// The touch box: 32 pixels either side of the schematic, from 16 above its box to 68 below its y.
constexpr double kReachX = 32;
constexpr double kReachAbove = 16;
constexpr double kReachBelow = 68;
// The found sound: sound 34 at three times its frequency, -8 dB, unpanned.
constexpr double kFoundFrequency = 3;
constexpr double kFoundVolume = -8;
// The hop: 16 pixels high, half a turn of the phase per hop, two hops a second.
constexpr double kHopHeight = 16;
constexpr double kPhasePerSecond = 360;
constexpr double kHopPhase = 180;
// The sparkle a landing leaves, 40 pixels above the schematic.
constexpr double kSparkleAbove = 40;
constexpr const char* kSparkle = "AnimFrame,7,Width*,0.35,Height*,0.35,#Resize,50,#SubOpacity,350";

int token_int(const std::string& list, int n) { return string_to_int(get_token_default(list, n)); }

// "schematic_" + area key + "_" + room string: the room's collected flag.
// Stored lower-cased, as the save keeps it.
std::string room_key(GameFrame& f) {
  FrameObject& location = *first_of(f, type_id::LocationObject);
  std::string key =
      "schematic_" + text(location, alt::LocationObject::area) + "_" + text(location, alt::LocationObject::room);
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return key;
}

bool components_void(GameFrame& f, const std::string& key) {
  Hashtable* story = f.story_flags();
  return story != nullptr && story->has(key + "_null");
}

double known(Array* craft, int n) { return craft != nullptr ? craft->get2(kKnownColumn, n).as_number() : 0; }

// The first new schematic's list chooses the look of every new one.
void choose_look(GameFrame& f, InstanceList& fresh, bool void_components) {
  for_each_selected(fresh, [](FrameObject& g) { value(g, look_chosen) = 1; });
  if (void_components) return;
  Array* craft = f.first_data<Array>(type_id::CraftTable);
  const std::string& list = text(*first_selected(fresh), params);
  for (int token = kFirstComponentToken; token <= kLastComponentToken; ++token) {
    const int n = token_int(list, token);
    if (n > 0 && known(craft, n) != 0) {
      for_each_selected(fresh, [](FrameObject& g) { sprite_of(g).set_animation("Schematic 2"); });
    }
  }
}

bool touches(const FrameObject& mother, const FrameObject& g) {
  return mother.exact_x >= g.exact_x - kReachX && mother.exact_x <= g.exact_x + kReachX &&
         mother.exact_y >= g.get_box_edge(BoxEdge::top) - kReachAbove && mother.exact_y <= g.exact_y + kReachBelow;
}

// The first schematic's touch collects the room's schematic: its list is granted, and every
// schematic of the room goes.
void collect(GameFrame& f, InstanceList& schematics, const std::string& key, bool void_components) {
  Hashtable* story = f.story_flags();
  Hashtable* scene = f.scene_variables();
  const std::string& list = text(*first_selected(schematics), params);
  if (story != nullptr) story->set_double_if_absent(key, 1);
  if (scene != nullptr) {
    scene->remove("GotElse1");
    scene->remove("GotElse2");
    scene->set_double_if_absent_cached(HT_SLOT(), "gotelse1", token_int(list, kNameToken));
    scene->set_double_if_absent_cached(HT_SLOT(), "gotelse2", kNewSchematicText);
    scene->set_double_if_absent_cached(HT_SLOT(), "newpause", pause_page::result_notice);
  }
  Array* craft = f.first_data<Array>(type_id::CraftTable);
  if (!void_components && craft != nullptr) {
    for (int token = kFirstComponentToken; token <= kLastComponentToken; ++token) {
      const int n = token_int(list, token);
      if (n > 0 && known(craft, n) != 0 && scene != nullptr) {
        scene->set_double_cached(HT_SLOT(), "gotelse2", kKnownSchematicText);
      }
      if (n > 0 && known(craft, n) == 0) {
        craft->set_double2(craft_table_column::offered, n, 1);
        craft->set_double2(kKnownColumn, n, 1);
      }
    }
  }
  gadget_steps::mark_room_map_cell(f);
  play_sound_call(f, sound_id::discovery, kFoundFrequency, 0, kFoundVolume, {type_id::Gadget});
  for_each_selected(schematics, [](FrameObject& g) { g.destroy(); });
  const std::string loot = text(*first_of(f, type_id::LocationObject), alt::LocationObject::area) + "_loot";
  if (story == nullptr || !story->has(loot)) return;
  bool counted = false;
  for_each_selected(schematics, [&](FrameObject& g) {
    counted = counted || token_int(text(g, params), kFirstComponentToken) != kUncountedComponent;
  });
  if (counted) {
    story->add_double(loot, kLootPoints);
    story->add_double_cached(HT_SLOT(), "all_schematics", kLootPoints);
  }
}

}  // namespace

void schematic_group(GameFrame& f) {
  // The room's keys are made only on a pass that chooses a look or collects, so a hopping
  // schematic costs no allocation.
  std::string key;
  bool void_components = false;
  auto room_keys = [&] {
    if (!key.empty()) return;
    key = room_key(f);
    void_components = components_void(f, key);
  };
  with_kept(f, type_id::Gadget, SelectionStart::keep, [](FrameObject& g) { return value(g, look_chosen) == 0; },
            [&](InstanceList& fresh) {
              room_keys();
              choose_look(f, fresh, void_components);
            });

  // Only the first schematic is tested.
  InstanceList& schematics = f.instances(type_id::Gadget);
  FrameObject* first = first_selected(schematics);
  if (first != nullptr && touches(*first_of(f, type_id::Mother), *first)) {
    room_keys();
    collect(f, schematics, key, void_components);
  }

  // The schematics collected in this pass still hop, and may leave their sparkle.
  const double dt = frame_units() / 60.0;
  FrameObject* landed = nullptr;
  for_each_selected(schematics, [&](FrameObject& g) {
    if (value(g, rest_y) == 0) value(g, rest_y) = g.exact_y;
    double& phase = value(g, hop_phase);
    phase += kPhasePerSecond * dt;
    g.set_y(value(g, rest_y) - kHopHeight * sin_deg(phase));
    if (phase >= kHopPhase) {
      phase -= kHopPhase;
      if (landed == nullptr) landed = &g;
    }
  });
  if (landed != nullptr) {
    spawn_effect_call(f, "Back", landed->exact_x, landed->exact_y - kSparkleAbove, kSparkle, {type_id::Gadget});
  }
}
