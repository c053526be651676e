// The room events' root and the room-event dispatcher: the demo's hooks, the current area's room
// group chosen by the area key, and the steps that run in every area.

#include <array>

#include "game/areas/area01/area01.h"
#include "game/areas/area02/area02.h"
#include "game/areas/area03/area03.h"
#include "game/areas/area04/area04.h"
#include "game/areas/area05/area05.h"
#include "game/areas/area06/area06.h"
#include "game/areas/area07/area07.h"
#include "game/areas/area08/area08.h"
#include "game/areas/area09/area09.h"
#include "game/areas/area10/area10.h"
#include "game/areas/extra/extra.h"
#include "game/areas/home/home.h"
#include "game/areas/home/home_rooms.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// The area keys in the order they are tested; each test is on its own, so a group that rewrites
// the area key lets a later row run in the same update. The summon step sits between "tower" and
// "mountain" (a null group).
struct AreaRooms {
  const char* area;
  void (*group)(GameFrame&);
  // Text added to the area group trace when the row's group runs.
  const char* name;
};
// Order matters when a group changes the area key. If "wood" switches to "city", the "city" row
// runs later in the same pass; if "city" switches to "wood", that row has already gone by and
// waits for the next call.
constexpr std::array<AreaRooms, 14> kAreaRooms = {{
    {"blocky", run_section1_room_events, "run_section1_room_events"},
    {"house", run_home_room_events, "run_home_room_events"},
    {"desert", run_section2_room_events, "run_section2_room_events"},
    {"vesh", run_section3_room_events, "run_section3_room_events"},
    {"strait", run_strait_room_events, "run_strait_room_events"},
    {"wood", run_section4_room_events, "run_section4_room_events"},
    {"tower", run_section5_room_events, "run_section5_room_events"},
    {nullptr, nullptr, nullptr},
    {"mountain", run_section6_room_events, "run_section6_room_events"},
    {"veldrane", run_section7_room_events, "run_section7_room_events"},
    {"veldraneb", run_section9_room_events, "run_section9_room_events"},
    {"city", run_section8_room_events, "run_section8_room_events"},
    {"midway", run_section10_station_room_events, "run_section10_station_room_events"},
    {"descent", run_section10_descent_room_events, "run_section10_descent_room_events"},
}};

// The intro steps run while "startdemo" is below this: 8999 still runs them, 9000 does not.
constexpr double kStartDemoDone = 9000;
constexpr int kBannerActorId = 1986;
constexpr int kAdrovnaId = 447;
constexpr int kBannerQuestEndStage = 6;
constexpr double kTavikIdleRaised = 10;

// In a cutscene, the N_Pimbrel playing "Summon" give off sparkles.
void summon_step(GameFrame& f) {
  SelectionGuard guard(f, type_id::N_Pimbrel, SelectionStart::keep);
  if (value(*first_of(f, type_id::Mother), alt::Mother::cutscene) != 1) return;
  InstanceList& summoners = f.instances(type_id::N_Pimbrel);
  const std::string summon = "Summon";
  // Narrows the selection to the summoning instances. spawn_summon_sparkles takes its source from
  // that selection, so it has to be called while the narrowing stands.
  if (keep_selected(summoners, [&](FrameObject& o) {
        Sprite* s = as_sprite(&o);
        return s != nullptr && s->animation_is(summon);
      }) == 0) {
    return;
  }
  spawn_summon_sparkles(f);
}

void after_steps(GameFrame& f) {
  Hashtable* story = f.story_flags();
  // Taken once, so the entry step at the top and the quest steps at the bottom agree on whether
  // this is the room's first update.
  const bool starting = home::room_starts(f);
  if (starting) {
    global_number(f, global_value::scratch_angle) = 0;
    // Has to come before the quest steps below: it can raise "sannivet_banner" and set
    // "sannivet_nobanner", and both are tested again in this same update.
    run_banner_room_entry(f);
  }
  if (story_has(f, HT_SLOT(), story_flag::bossrush)) {
    global_number(f, global_value::scratch_angle) = 0;
    keep_boss_rush_music(f);
  }
  if (story_has(f, HT_SLOT(), "-midway")) {
    double& idle = value(*first_of(f, type_id::Tavik), alt::Tavik::idle);
    // Only a zero is raised, to 10; an idle value of 3 stays 3.
    if (idle == 0) idle = kTavikIdleRaised;
  }
  with_kept(
      f, type_id::Demo, SelectionStart::select_all,
      [](FrameObject& o) { return value(o, alt::Demo::id) == kAdrovnaId; },
      [&](InstanceList&) { run_adrovna_events(f); });
  if (starting && story_number(f, HT_SLOT(), "sannivet_nobanner") == 1) release_banner_actor(f);
  // The null test must come first, as the later conditions call through story. "sannivet_done"
  // closes the block for good: at stage 6 both keys are inserted, and on later first updates
  // neither is touched.
  if (starting && story != nullptr && !story->has_cached(HT_SLOT(), "sannivet_done") &&
      story->get_number_cached(HT_SLOT(), "sannivet_banner") >= kBannerQuestEndStage) {
    story->set_int_if_absent_cached(HT_SLOT(), "sannivet_done", 1);
    story->set_int_if_absent_cached(HT_SLOT(), "-obrenn_path", 1);
  }
}

}  // namespace

void run_world_events(GameFrame& f) {
  const bool demo = global_number(f, global_value::demo_mode) == 1;
  if (demo) sync_demo_button_prompts(f);
  // This switch holds back the room groups and the steps after them; the demo's own steps around
  // it still run.
  if (f.state<HomeRoomsState>().room_events_on) run_room_events(f);
  if (scene_has(f, HT_SLOT(), "enddemo")) run_end_demo_events(f);
  // The demo mode is read again instead of reusing the value from the top, so a change made by the
  // room events counts here.
  if (global_number(f, global_value::demo_mode) == 1 && home::room_starts(f)) start_demo_intro(f);
  if (story_has(f, HT_SLOT(), "startdemo") && story_number(f, HT_SLOT(), "startdemo") < kStartDemoDone) {
    run_demo_intro_steps(f);
  }
}

void run_room_events(GameFrame& f) {
  HomeRoomsState& state = f.state<HomeRoomsState>();
  for (const AreaRooms& row : kAreaRooms) {
    if (row.area == nullptr) {
      summon_step(f);
      continue;
    }
    if (home::area_key(f) != row.area) continue;
    // The trace is optional. The name is added before the group runs, so the list keeps the order
    // in which groups were entered.
    if (state.area_group_trace != nullptr) state.area_group_trace->emplace_back(row.name);
    row.group(f);
  }
  after_steps(f);
}

void spawn_summon_sparkles(GameFrame& f) {
  constexpr double kPeriod = 0.111;
  // At most one sparkle per 0.111 s: two calls at a total time of 0.2 give one, as no time has
  // passed between them.
  if (!f.state<HomeRoomsState>().summon_sparkles.due(f.total_time, kPeriod)) return;
  FrameObject* source = first_selected(f.instances(type_id::N_Pimbrel));
  // Covers a call made with nothing selected; from summon_step there is at least one selected
  // instance.
  if (source == nullptr) source = first_of(f, type_id::N_Pimbrel);
  summon_sparkle_at(f, *source, -8);
}

void summon_sparkle_at(GameFrame& f, FrameObject& source, double volume) {
  const int r1 = random_int(96);
  const int r2 = random_int(48);
  // The 24 taken off x spreads the sparkles to both sides of the source, while r1 only lowers y. A
  // source at 300, 400 with r1 = 10 and r2 = 30 gives 306, 390.
  Sprite* sparkle = make_effect(f, trunc_i32(source.exact_x - 24 + r2), trunc_i32(source.exact_y - r1),
                                level_layer::sprites);
  play_sound_call(f, sound_id::inventory_chime, 4.0, first_of(f, type_id::Demo)->exact_x, volume, {type_id::N_Pimbrel});
  constexpr int kSparkleFrame = 56;
  constexpr double kSparkleScale = 0.75;
  sparkle->force_frame(kSparkleFrame);
  value(*sparkle, alt::Effects::movedir) = -kQuarterTurn;
  value(*sparkle, alt::Effects::movespeed) = 100;
  value(*sparkle, alt::Effects::subopacity) = 100;
  value(*sparkle, alt::Effects::angle) = 200 + random_int(100);
  // Comes after the frame is forced, so that the size is worked out with that frame in place: an
  // image 40 wide gives a width of 30.
  sparkle->set_width(static_cast<float>(kSparkleScale * sparkle->image_width()));
  sparkle->set_height(static_cast<float>(kSparkleScale * sparkle->image_height()));
}
