// Screen tremors: after a quiet wait a tremor starts, rumbles once, shakes the view in pulses and
// scatters particles over the visible area for its length, then the wait starts again. The story
// flags hold the clock and its settings, so tremors carry over saves.
//
// T = "tremors" is the clock in frame units: the quiet phase while T <= W ("tremors_wait"), the
// tremor while W < T <= W + L ("tremors_last"). The pulse and particle clocks keep their
// remainders between tremors.

#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/function_groups.h"
#include "game/world/world.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"

namespace {

// The quiet clock stands still in this room and in this area.
constexpr const char* kStillArea = "house";
constexpr const char* kStillRoom = "22+";
constexpr const char* kNoTremorArea = "midway";

// The rumble, played once at the start of each tremor.
constexpr double kRumbleFrequency = 1;
constexpr double kRumbleVolume = -8;
// A shake pulse every 10 frame units, a particle every 8.
constexpr double kPulsePeriod = 10;
constexpr double kParticlePeriod = 8;
// The view's shake request of a pulse; its strength is "tremors_severity".
constexpr double kShakeRequest = 3;
// Particle speeds are 50 .. 250 pixels per second.
constexpr int kParticleMinSpeed = 50;
constexpr int kParticleSpeedRange = 201;
constexpr const char* kParticleList = "AnimFrame,23,#Angle,300,#Opacity,150,#SubOpacity,200,#MoveDir,-90,#MoveSpeed,";

bool prevented(Hashtable& story) { return trunc_i32(story.get_number_cached(HT_SLOT(), "tremors_prevent")) == 1; }

double clock(Hashtable& story) { return story.get_number_cached(HT_SLOT(), "tremors"); }
double wait(Hashtable& story) { return story.get_number_cached(HT_SLOT(), "tremors_wait"); }
double length(Hashtable& story) { return story.get_number_cached(HT_SLOT(), "tremors_last"); }

void spawn_particle(GameFrame& f) {
  const int speed = kParticleMinSpeed + random_int(kParticleSpeedRange);
  const int oy = random_int(trunc_i32(global_number(f, global_value::view_height)));
  const int ox = random_int(trunc_i32(global_number(f, global_value::view_width)));
  const FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  std::string& list = f.state<WorldState>().particle_list;
  list = kParticleList;
  list += int_to_text(speed);
  spawn_effect_call(f, "Collisions", anchor.exact_x + ox, anchor.exact_y + oy, list);
}

}  // namespace

void cut_off_tremor(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  if (prevented(*story)) story->set_int_cached(HT_SLOT(), "tremors", 0);
  if (story->has_cached(HT_SLOT(), story_flag::bossrush)) story->set_int_cached(HT_SLOT(), "tremors", 0);
}

bool mark_tremor_free_room(GameFrame& f) {
  const FrameObject& location = *first_of(f, type_id::LocationObject);
  const bool still = text(location, alt::LocationObject::area) == kStillArea &&
                     text(location, alt::LocationObject::room) == kStillRoom;
  if (still) global_number(f, global_value::scratch_toggle) = 1;
  return still;
}

void run_tremors_group(GameFrame& f) {
  Hashtable* story = f.story_flags();
  Hashtable* scene = f.scene_variables();
  if (story == nullptr || scene == nullptr) return;
  const double step = frame_units();

  if (clock(*story) > wait(*story)) cut_off_tremor(f);

  global_number(f, global_value::scratch_toggle) = 0;
  const bool still_room = mark_tremor_free_room(f);
  const FrameObject& location = *first_of(f, type_id::LocationObject);
  if (!still_room && wait(*story) > 0 && length(*story) > 0 && !prevented(*story) && clock(*story) <= wait(*story) &&
      value(*first_of(f, type_id::Mother), alt::Mother::cutscene) != 1 &&
      text(location, alt::LocationObject::area) != kNoTremorArea) {
    story->add_double_cached(HT_SLOT(), "tremors", step);
  }

  if (scene->has_cached(HT_SLOT(), "tremors_sound") && wait(*story) > clock(*story)) scene->remove("tremors_sound");

  if (clock(*story) > wait(*story)) {
    story->add_double_cached(HT_SLOT(), "tremors", step);
    story->add_double_cached(HT_SLOT(), "tremors_count", step);
    story->add_double_cached(HT_SLOT(), "tremors_particles", step);
    if (!scene->has_cached(HT_SLOT(), "tremors_sound")) {
      scene->set_int_if_absent_cached(HT_SLOT(), "tremors_sound", 0);
      play_sound_call(f, sound_id::rumble, kRumbleFrequency, 0, kRumbleVolume);
    }
  }

  if (story->get_number_cached(HT_SLOT(), "tremors_count") > 0) {
    story->sub_int_cached(HT_SLOT(), "tremors_count", trunc_i32(kPulsePeriod));
    FrameObject& scroll = *first_of(f, type_id::Scroll);
    shake_view(scroll, kShakeRequest, trunc_i32(story->get_number_cached(HT_SLOT(), "tremors_severity")));
  }

  if (story->get_number_cached(HT_SLOT(), "tremors_particles") > 0) {
    story->sub_int_cached(HT_SLOT(), "tremors_particles", trunc_i32(kParticlePeriod));
    spawn_particle(f);
  }

  // The tremor ends once the clock passes W + L; the next quiet phase starts with the remainder.
  // A remainder still above W (always when W is 0, or after a clock far beyond the cycle) would
  // start the next tremor at once and, with W at 0, never let it end: the quiet phase then starts
  // at its end instead.
  const double cycle = wait(*story) + length(*story);
  if (clock(*story) > cycle) {
    const double rest = clock(*story) - cycle;
    story->set_double_cached(HT_SLOT(), "tremors", rest > wait(*story) ? wait(*story) : rest);
  }
}
