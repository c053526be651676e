/*
 * Runs the whole gadget root on a stage and checks which steps it takes, in which passes, and what
 * it leaves behind. Most of the evidence is the trace: when a test points GadgetState's trace at
 * its own vector, each traced group call adds its name and the distinct kinds it was given. The
 * other tests read scene keys, sounds and the gadgets' setup stage. Time moves only where a test
 * writes total_time, which lets the periodic steps be tested at exact moments.
 */
#include "game/gadgets/gadgets.h"

#include <map>
#include <set>

#include "game/gadgets/gadget_test_support.h"
#include "game/world/world.h"
#include "game/objects/alterable_names/world_objects.h"

namespace world_gadgets_test {

using gadget_test::Stage;

// The groups the root hands each kind to (registration aside), with no kind value set beyond
// the kind itself; kinds absent here get no group.
const std::map<int, std::set<std::string>> kGroupsOfKind = {
    {0, {"pulley_events", "tint_trap_switch"}},
    {3, {"rock_events"}},
    {5, {"heart_events"}},
    {7, {"roadblock_events"}},
    {8, {"key_events"}},
    {9, {"link_padlock"}},
    {10, {"puff_vent_update"}},
    {11, {"chest_events"}},
    {12, {"wheel_events"}},
    {13, {"door_opener_events"}},
    {14, {"red_block_events"}},
    {15, {"hatch_events"}},
    {17, {"blowblock_events"}},
    {18, {"run_electric_trap_group"}},
    {19, {"polarity_bar_events"}},
    {20, {"scratch_list_step"}},
    {22, {"polarity_switch_events"}},
    {23, {"tesla_coil_events"}},
    {24, {"tesla_lift_events"}},
    {25, {"elevator_events"}},
    {26, {"elevator_door_events"}},
    {27, {"spring_pad_group"}},
    {29, {"warps_group"}},
    {30, {"subtractive_light_group"}},
    {31, {"generator_events"}},
    {32, {"explosive_gadget_group"}},
    {33, {"pulley_platform_group"}},
    {34, {"gas_cloud_events"}},
    {35, {"spring_target_events"}},
    {38, {"bird_events"}},
    {40, {"carrier_box_events"}},
    {41, {"loose_block_events"}},
    {42, {"green_light_events"}},
    {44, {"trilight_gate_events"}},
    {45, {"trilight_lamp_events"}},
    {46, {"glow_fade_events"}},
    {48, {"alien_controller_events"}},
    {49, {"enemy_controller_events"}},
    {50, {"stalk_group"}},
    {51, {"forest_walker_group"}},
    {52, {"workbench_group"}},
    {53, {"help_bubble_group"}},
    {54, {"schematic_group"}},
    {58, {"guide_fly_group"}},
    {59, {"guide_fly_group", "guide_fly_hover_wrap"}},
};

// Splits a trace entry "name 3,4" into its name and kinds.
std::pair<std::string, std::vector<int>> parse(const std::string& entry) {
  // For "guide_fly_group 58,59" the position starts at the space and then moves to each comma;
  // stoi stops at the comma, so it yields 58 and then 59. An entry without a space skips the loop
  // and is returned whole as the name.
  const size_t space = entry.find(' ');
  std::vector<int> kinds;
  for (size_t at = space; at != std::string::npos && at + 1 < entry.size();) {
    kinds.push_back(std::stoi(entry.substr(at + 1)));
    at = entry.find(',', at + 1);
  }
  return {entry.substr(0, space), kinds};
}

TEST(WorldGadgets, EachKindGoesToItsOwnGroupsAloneAndUnknownKindsAreOnlySetUp) {
  Stage s;
  std::vector<Sprite*> gadgets;
  // The range runs past both ends of the table's kinds and over its gaps, so a kind that gets a
  // group without being listed shows up as a difference.
  for (int kind = 0; kind <= 61; ++kind) {
    Sprite* g = s.level.place(type_id::Gadget, 200 + 10 * kind, 300);
    s.v(g, alt::Gadget::kind) = kind;
    gadgets.push_back(g);
  }
  Sprite* unknown = s.level.place(type_id::Gadget, 50, 50);
  s.v(unknown, alt::Gadget::kind) = -3;
  // The forest walker group runs only while this key exists; without it kind 51 would be missing
  // from the result.
  s.level.scene().set_int_if_absent("freshtrees", 1);
  // Padlocks are linked only while level_started is 0, so kind 9 depends on this value.
  s.level.global(global_value::level_started) = 0;
  std::vector<std::string> trace;
  s.level.f.state<GadgetState>().trace = &trace;
  s.root();

  std::map<int, std::set<std::string>> seen;
  for (const std::string& entry : trace) {
    auto [name, kinds] = parse(entry);
    // Registration and set-up choose gadgets by setup stage and not by kind, so they take mixed
    // kinds and say nothing about the routing.
    if (name == "gadget_register" || name == "gadget_setup") continue;
    if (name == "guide_fly_group") {
      EXPECT_EQ(kinds, (std::vector<int>{58, 59})) << "kinds 58 to 59 together";
    } else {
      EXPECT_EQ(kinds.size(), 1u) << entry << ": one kind per step";
    }
    for (int k : kinds) seen[k].insert(name);
  }
  // Comparing the whole maps catches both a group that is missing and one that is handed a kind it
  // should not get.
  EXPECT_EQ(seen, kGroupsOfKind);
  double id = 0;
  for (Sprite* g : gadgets) {
    const double kind = s.v(g, alt::Gadget::kind);
    // These take a fresh number when their own group sets them up.
    if (kind == gadget_kind::trilight_gate || kind == gadget_kind::key || kind == gadget_kind::tesla_coil ||
        kind == gadget_kind::tesla_lift) {
      continue;
    }
    // At least 2, not exactly 2, because a kind's own group may move the stage further in the same
    // pass.
    EXPECT_GE(s.v(g, alt::Gadget::setup_stage), 2) << "kind " << s.v(g, alt::Gadget::kind);
    EXPECT_GT(s.v(g, alt::Gadget::id), id) << "numbered in list order";
    id = s.v(g, alt::Gadget::id);
  }
  EXPECT_EQ(s.v(unknown, alt::Gadget::setup_stage), 2) << "an unknown kind is set up and left alone";
}

TEST(WorldGadgets, StepsOnGadgetValuesNeedTheirMarks) {
  Stage s;
  Sprite* box = s.gadget(gadget_kind::box_body);
  Sprite* generator = s.gadget(gadget_kind::generator);
  s.level.commit();
  std::vector<std::string> trace;
  s.level.f.state<GadgetState>().trace = &trace;
  s.root();
  auto ran = [&](const std::string& name) {
    for (const std::string& e : trace) {
      // A match at position 0 is a prefix test, needed because the kinds follow the name in the
      // entry.
      if (e.rfind(name, 0) == 0) return true;
    }
    return false;
  };
  EXPECT_FALSE(ran("key_box_sparkles")) << "only key boxes sparkle";
  EXPECT_FALSE(ran("generator_light_link")) << "no green light in the room";

  s.v(box, alt::Gadget::BoxBody::is_keybox) = 1;
  s.v(generator, alt::Gadget::Generator::light_linked) = 2;
  s.gadget(gadget_kind::green_light);
  // The sparkle timer is tested before the key boxes are looked for, so the first pass used up its
  // firing even with no key box. One second is more than the 0.35 s period and makes it due again.
  s.level.f.total_time += 1;
  trace.clear();
  s.root();
  EXPECT_TRUE(ran("key_box_sparkles"));
  EXPECT_TRUE(ran("generator_light_link"));
}

// The stage has no gadget that would set these keys again, so a removal stays visible after the
// pass. Two of them depend on level_started: "tesla_sound" goes only while it is 0, and
// "used_elevator" only once it is above 0.
TEST(WorldGadgets, OnePassKeysAreRemovedBeforeTheirGroupsRunAgain) {
  struct Case {
    const char* key;
    double level_started;
    bool removed;
  };
  for (const Case& c : {Case{"lifted_boxkey", 1, true}, Case{"keyget", 1, true}, Case{"polarityswitch", 1, true},
                        Case{"tesla_sound", 0, true}, Case{"tesla_sound", 1, false}, Case{"used_elevator", 1, true},
                        Case{"used_elevator", 0, false}}) {
    Stage s;
    s.level.scene().set_int_if_absent(c.key, 1);
    s.level.global(global_value::level_started) = c.level_started;
    s.root();
    EXPECT_EQ(!s.level.scene().has(c.key), c.removed) << c.key << " with level_started " << c.level_started;
  }
}

// With a period of 0.35 s, the firing at 10.36 was due at 10.35 and keeps the rhythm, so the next
// are due at 10.70 and 11.05. The pass at 11.2 is too late for that and starts a new rhythm, due
// at 11.55. Had the old one held, 11.40 would have been due and the pass at 11.5 would have fired.
TEST(WorldGadgets, TimedStepsFireAtOnceThenByPeriodAndRestartAfterALatePass) {
  Stage s;
  Sprite* box = s.gadget(gadget_kind::box_body);
  s.v(box, alt::Gadget::BoxBody::is_keybox) = 1;
  std::vector<std::string> trace;
  s.level.f.state<GadgetState>().trace = &trace;
  auto fires_at = [&](double t) {
    s.level.f.total_time = t;
    // Cleared before each pass, so that an entry from an earlier pass cannot count as a firing
    // now.
    trace.clear();
    s.root();
    for (const std::string& e : trace) {
      if (e.rfind("key_box_sparkles", 0) == 0) return true;
    }
    return false;
  };
  EXPECT_TRUE(fires_at(10.0)) << "the first test after the frame start";
  EXPECT_FALSE(fires_at(10.2));
  EXPECT_TRUE(fires_at(10.36)) << "0.01 s late: the rhythm holds";
  EXPECT_TRUE(fires_at(10.71));
  EXPECT_TRUE(fires_at(11.2)) << "0.15 s late";
  EXPECT_FALSE(fires_at(11.5)) << "the rhythm restarted at 11.2";
  EXPECT_TRUE(fires_at(11.56));
}

TEST(WorldGadgets, TheElectrifiedBatteryCueWaitsForItsFifthOfASecond) {
  Stage s;
  s.level.f.total_time = 5.0;
  s.root();  // the 0.2 s step fires with nothing to play
  // The key is set after the first firing at 5.0, so the next one is due at 5.2: the pass at 5.1
  // must leave the key alone, and the one at 5.21 plays the sound and removes it.
  s.level.scene().set_double_if_absent("batteried_elec", 300);
  s.level.f.total_time = 5.1;
  s.root();
  EXPECT_TRUE(s.level.scene().has("batteried_elec")) << "the key waits";
  EXPECT_EQ(s.sounds_of(83), 0);
  s.level.f.total_time = 5.21;
  s.root();
  EXPECT_FALSE(s.level.scene().has("batteried_elec"));
  EXPECT_EQ(s.sounds_of(83), 1);
}

TEST(WorldGadgets, TheRootIsGatedByItsByteInTheWorldBranch) {
  Stage s;
  Sprite* g = s.level.place(type_id::Gadget, 100, 100);
  s.v(g, alt::Gadget::kind) = -3;  // no group of its own: the root's set-up alone shows
  s.level.f.state<WorldState>().world_gadgets_on = false;
  // The gate is a separate function that world_gadget_events does not consult itself, so this test
  // takes a full level step where the others call the root.
  s.level.step();
  EXPECT_EQ(s.v(g, alt::Gadget::setup_stage), 0);
  s.level.f.state<WorldState>().world_gadgets_on = true;
  s.level.step();
  // Registration takes stage 0 and set-up takes stage 1 right after it, so a new gadget passes
  // through both within one step.
  EXPECT_EQ(s.v(g, alt::Gadget::setup_stage), 2) << "numbered and set up in one pass";
}

}  // namespace
