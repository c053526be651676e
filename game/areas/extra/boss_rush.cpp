// The extra section's entry (both copies of its groups) and the arming of the boss rush.

#include "game/areas/extra/boss_rush.h"
#include "game/areas/extra/extra.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/object_types.h"
#include "game/kit/event_kit.h"
#include "game/world/world.h"
#include "runtime/scene/hashtable.h"

namespace {

void traced(GameFrame& f, const char* name, void (*group)(GameFrame&)) {
  trace_world(f, name);
  group(f);
}

}  // namespace

void run_extra_groups(GameFrame& f, const ExtraFightCopies& copies) {
  ExtraSectionState& extra = f.state<ExtraSectionState>();
  if (extra.end_results) traced(f, "end_results_events", end_results_events);
  if (level_flag_on(f, level_flag::credits)) traced(f, "credits_roll_events", credits_roll_events);
  if (global_number(f, global_value::level_started) == 0) {
    extra.summoner_boss = false;
    extra.mass_attack_boss = false;
    extra.boss_rush = false;
    traced(f, "boss_rush_debug_arm", boss_rush_debug_arm);
  }
  // Each byte is read as its group is reached: a group may switch a later one.
  if (f.state<ExtraSectionState>().summoner_boss) traced(f, copies.summoner_name, copies.summoner_group);
  if (f.state<ExtraSectionState>().mass_attack_boss) traced(f, copies.mass_attack_name, copies.mass_attack_group);
  if (f.state<ExtraSectionState>().boss_rush) traced(f, "boss_rush_events", boss_rush_events);
}

// A boss rush under way (StoryFlags "bossrush", of any value) arms its group unless a fight holds
// it ("waitrush"); so does debug mode, but without writing "bossrush". The developer page's start
// points play in debug mode: a key inserted here would turn the credits' and the summoner's start
// points into boss-rush courses (the summoner's drops the protagonist into the bridge room where
// it has no floor), and, saved with the story, start a course in every later extra room of that save.
void boss_rush_debug_arm(GameFrame& f) {
  const bool debugging = global_number(f, global_value::debug_mode) == 1;
  if ((debugging || story_has(f, story_flag::bossrush)) && !scene_has(f, "waitrush")) f.state<ExtraSectionState>().boss_rush = true;
}

// The hub's first update starts or completes the course; its later updates between fights send
// the protagonist on; the results screen runs once the course is complete. The three tests are
// independent: a completion found on the first update shows the screen in the same update.
void boss_rush_events(GameFrame& f) {
  const double started = global_number(f, global_value::level_started);
  if (started == 0 && story_has(f, HT_SLOT(), story_flag::bossrush)) {
    value(*first_of(f, type_id::Mother), alt::Mother::stayroom) = 1;
    boss_rush_room_start(f);
  }
  const double phase = story_number(f, HT_SLOT(), "bossrush_go");
  if (started == 1 && phase == static_cast<int>(RushPhase::between_fights)) boss_rush_next_boss(f);
  if (story_number(f, HT_SLOT(), "bossrush_go") >= static_cast<int>(RushPhase::results)) boss_rush_results_events(f);
}
