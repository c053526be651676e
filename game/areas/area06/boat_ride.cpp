// The boat ride's root: the Omega Eye's rig built on request, the ride's keys kept as numbers,
// the eye's spin and motion, then each section's group behind its section test, the boat pieces
// and the rig placed from the keys.

#include "game/areas/area06/area06.h"

#include "game/kit/event_kit.h"
#include "game/kit/event_sounds.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "game/objects/alterable_names/world_objects.h"
#include "runtime/platform/channels.h"
#include "runtime/platform/log.h"
#include "runtime/scene/hashtable.h"
#include "runtime/scene/sprite.h"

namespace {

namespace O = alt::BossPart::Omega;

bool is_boat_piece(FrameObject& o) { return sprite_of(o).animation_is("Random"); }
bool is_rig_piece(FrameObject& o) { return !is_boat_piece(o); }

double section(GameFrame& f) { return scene_number(f, HT_SLOT(), "section"); }
bool in_section(GameFrame& f, RideSection s) { return section(f) == static_cast<int32_t>(s); }

void init_boat_ride_keys(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  s.set_double_if_absent_cached(HT_SLOT(), "o_x", 640);
  s.set_double_if_absent_cached(HT_SLOT(), "o_y", 1558);
  create_omega_rig(f);
  s.set_string_if_absent_cached(HT_SLOT(), "butts", "lots");
  s.set_double_if_absent_cached(HT_SLOT(), "spinspeed", 0);
  s.set_double_if_absent_cached(HT_SLOT(), "spin", 0);
  s.set_double_if_absent_cached(HT_SLOT(), "spinaccel", 0);
  s.set_double_if_absent_cached(HT_SLOT(), "movespeed", 0);
  s.set_double_if_absent_cached(HT_SLOT(), "move", 0);
  s.set_double_if_absent_cached(HT_SLOT(), "moveaccel", 0);
  s.set_double_if_absent_cached(HT_SLOT(), "movedir", -kQuarterTurn);
  s.set_double_if_absent_cached(HT_SLOT(), "section", 0);
  s.set_double_if_absent_cached(HT_SLOT(), "behave", 0);
  s.set_double_if_absent_cached(HT_SLOT(), "behave2", 0);
}

// Every key the ride does arithmetic on holds a number from here on (a key holding text becomes
// its number; an absent key stays absent).
void normalise_ride_keys(GameFrame& f) {
  Hashtable& s = *f.scene_variables();
  for (std::string_view key : {"o_x", "o_y", "spinspeed", "spinaccel", "spin", "movespeed", "moveaccel", "move",
                               "movedir", "boat_x", "boat_y", "boat_a", "boat_dir", "boat_move"}) {
    s.set_double(key, s.get_number(key));
  }
}

}  // namespace

const std::string& ride_number_text(GameFrame& f, int i, double x) {
  return number_to_string_into(x, f.state<Area06State>().ride_texts.at(static_cast<size_t>(i)));
}

void play_tuned_channel(GameFrame& f, int sound, int channel, bool loop, double frequency, double base_db) {
  play_sound_by_index(sound, channel, loop);
  mark_channel(channel);
  if (frequency >= 0) set_channel_frequency(channel, frequency);
  const double setting = f.settings() != nullptr ? f.settings()->get_number_cached(HT_SLOT(), "setting3") : 0;
  set_channel_volume(channel, static_cast<float>(base_db) - effects_attenuation_db(setting));
}

bool boat_ride_on(GameFrame& f) { return f.state<Area06State>().boat_ride; }

void set_boat_ride_on(GameFrame& f, bool on) {
  Area06State& area = f.state<Area06State>();
  if (area.boat_ride && !on) {
    // The hum loops on its own channel until something pauses it: the ride's end does.
    pause_channel(omega_ride::hum_channel);
    if (Hashtable* s = f.scene_variables()) s->remove("trainy2");
  }
  area.boat_ride = on;
}

void run_boat_ride_group(GameFrame& f) {
  Hashtable* table = f.scene_variables();
  if (table == nullptr) return;
  Hashtable& s = *table;
  // A request builds a rig only when none stands: a second request would lay a second set of
  // pieces over the first.
  if (s.has_cached(HT_SLOT(), "make_controller")) {
    s.remove("make_controller");
    if (count_where(f, type_id::BossPart, SelectionStart::select_all, is_rig_piece) == 0) {
      init_boat_ride_keys(f);
    } else {
      log_write_cstring("Omega rig requested while one stands: the standing rig is kept\n");
    }
  }
  normalise_ride_keys(f);
  update_omega_spin(f);
  update_omega_motion(f);
  if (section(f) >= as_number(RideSection::climb_low) &&
      section(f) <= as_number(RideSection::climb_high)) {
    with_kept(f, type_id::ObstacleBox, SelectionStart::select_all,
              [](FrameObject& o) { return value(o, alt::ObstacleBox::wall_id) == omega_ride::floor_marker; },
              [&](InstanceList&) { run_climb_section(f); });
  }
  for_each_instance(f, type_id::FirstAreaEnemyBody,
                    [](FrameObject& o) { value(o, alt::FirstAreaEnemyBody::variant) = 0; });
  if (in_section(f, RideSection::chase)) run_chase_section(f);
  if (section(f) >= as_number(RideSection::chase)) rock_omega_eye(f);
  if (in_section(f, RideSection::boat_fight)) run_boat_fight_section(f);
  with_kept(f, type_id::BossPart, SelectionStart::select_all, is_boat_piece,
            [&](InstanceList&) { move_boat_pieces(f); });
  if (in_section(f, RideSection::escape)) run_escape_section(f);
  with_kept(f, type_id::BossPart, SelectionStart::select_all, is_rig_piece,
            [&](InstanceList&) { sync_omega_ring_pieces(f); });
  with_kept(f, type_id::BossPart, SelectionStart::select_all,
            [](FrameObject& o) { return is_rig_piece(o) && value(o, O::debris) == 1; },
            [&](InstanceList& debris) {
              int n = 0;
              for_each_selected(debris, [&](FrameObject& piece) {
                f.loop_index = ++n;
                move_omega_debris(f, piece);
              });
            });
}
