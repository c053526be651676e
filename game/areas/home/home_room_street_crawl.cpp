// The street's ("2+") stealth passage while "village17" is 10: the protagonist crawls behind the
// seated villagers (actors 26 and 27), who chat in speech bubbles. A crawl is heard on some of its
// frames; heard while the group is attentive, he is caught: a short reaction, the villagers' line,
// a fade, and he is back at the start with "village17" at 8. Past x 4536 he is safe.

#include <algorithm>

#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/areas/home/home_story_rooms.h"
#include "game/common/player_hold.h"
#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/scenery.h"
#include "game/objects/alterable_names/world_objects.h"
#include "game/objects/kinds.h"
#include "game/objects/move_states.h"

namespace {

namespace C = alt::StreetCrawl;

// The talk clock (ViewAnchor `talk_clock`, in ticks) and what its values mean.
enum class TalkPhase : int {
  line_opens = 5,     // from just above 0 a new line opens and the clock jumps here
  line_ends = 500,    // above this the line has run its time
  caught = 700,       // caught: the reaction runs
  caught_line = 730,  // the villagers' line (held at 735)
  caught_line_shown = 735,
  reset = 860,        // the fade and the reset
};

// The village's progress ("village17") when caught.
enum class CrawlStage : int {
  back_at_start = 8,
};

constexpr double kGroupTalker = 26, kGroupAche = 27;
// The noisy stretch, 3584 up to 4576, lies wholly inside the talk range that ends at 4578. So
// run_group_talk still advances the clock in any pass where he can be caught.
constexpr double kTalkStart = 3424, kCrawlQuiet = 3584, kCrawlLoud = 4576, kTalkEnd = 4578, kSafeX = 4536;
constexpr double kPastGroup = 4608;
constexpr float kCrawlSpeed = 15, kQuietCrawlSpeed = 7;
constexpr double kCrawlSpeedLimit = 65;
constexpr double kLaughText = 195, kFirstLineText = 196, kCaughtText = 4020;
constexpr int kLastLine = 5;
constexpr int kBandFrame = 3;
constexpr double kSkyBandGround = 1;
constexpr int kMarkFrame = 25;
constexpr double kResetX = 5469, kResetY = 192, kResetScroll = 5792;
constexpr double kBubbleDx = 150;

double clock_of(FrameObject& v) { return value(v, C::talk_clock); }
bool clock_below(FrameObject& v, TalkPhase p) { return clock_of(v) < static_cast<int>(p); }

bool is_actor(const FrameObject& d, double id) { return value(d, alt::Demo::id) == id; }
bool bubble_with(GameFrame& f, auto keep) {
  return count_where(f, type_id::MenuElement, SelectionStart::select_all, keep) > 0;
}

Sprite& bubble(GameFrame& f, double x, double y, double text_id) {
  Sprite& b = new_sprite(f, type_id::MenuElement, x, y, level_layer::hud);
  value(b, alt::MenuElement::text_id) = text_id;
  return b;
}

// The actors of one id whose animation is not `pose` take it; returns the first of them.
FrameObject* pose_actors(GameFrame& f, double id, const char* pose, auto also) {
  // Stays null when the actors already hold the pose, which lets a caller that runs in every pass
  // tell the moment of change from the passes after it.
  FrameObject* first = nullptr;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (!is_actor(d, id) || text(d, alt::Demo::animation) == pose) return;
    text(d, alt::Demo::animation) = pose;
    value(d, alt::Demo::nextanim) = 0;
    also(d);
    if (first == nullptr) first = &d;
  });
  return first;
}

void make_noise(GameFrame& f, FrameObject& box, double pitch) {
  play_sound_call(f, sound_id::crawl_scrape, pitch, box.exact_x, -4);
  value(*first_of(f, type_id::ViewAnchor), C::heard) = 1;
}

void check_crawl_noise(GameFrame& f, Sprite& hero, FrameObject& box) {
  double& speed = value(box, alt::Mother::speed);
  speed = std::clamp(speed, -kCrawlSpeedLimit, kCrawlSpeedLimit);
  HomeStoryRoomsState& st = f.state<HomeStoryRoomsState>();
  const int pass = f.frame_counter;
  // starts_run is reached just in passes that show the frame, and gets the pass number to tell a
  // new showing from a continuing one. A frame held for several passes is meant to sound once, not
  // in each of them.
  if (hero.get_frame() == 1 && st.crawl_frame_1.starts_run(pass)) make_noise(f, box, 1.2);
  if (hero.get_frame() == 5 && st.crawl_frame_5.starts_run(pass)) make_noise(f, box, 1.35);
  if (hero.animation_is("Dive") && hero.get_frame() > 6 && st.crawl_dive.starts_run(pass)) {
    make_noise(f, box, 1.35);
    hero.force_frame(11);
  }
}

// The bubbles stay above the villager who speaks them.
void keep_bubbles_on_speakers(GameFrame& f, FrameObject& v) {
  SelectionGuard guard(f, {type_id::Demo, type_id::MenuElement}, SelectionStart::select_all);
  InstanceList& demos = f.instances(type_id::Demo);
  InstanceList& bubbles = f.instances(type_id::MenuElement);
  int i = 0;
  // Each actor is compared with the one bubble that paired returns for its index, not with all
  // bubbles, and stays selected if its id is that bubble's speaker.
  const int speakers = keep_selected(demos, [&](FrameObject& d) {
    FrameObject* b = bubbles.paired(i++);
    return b != nullptr && value(d, alt::Demo::id) == value(*b, alt::MenuElement::speaker);
  });
  if (speakers == 0) return;
  // The actor list is narrowed by now, so the index counts speakers alone. A speaker at x 4200
  // puts the bubble at 4050.
  for_each_selected(bubbles, [&](FrameObject& b, int n) {
    if (FrameObject* d = demos.paired(n)) b.set_x(d->exact_x - kBubbleDx);
  });
  for_each_selected(bubbles, [&](FrameObject& b) { value(b, alt::MenuElement::offset_x) = b.exact_x - v.exact_x; });
}

void reset_group_poses(GameFrame& f, FrameObject& v) {
  // The counter moves on as a line opens: 0 gives text 196, 1 gives 198, and 5 gives 206. After
  // that sixth line it is 6, and it wraps here once the line has ended.
  if (value(v, C::lines) > kLastLine) value(v, C::lines) = 0;
  pose_actors(f, kGroupTalker, "Group", [](FrameObject&) {});
  pose_actors(f, kGroupAche, "Sit Ache", [](FrameObject& d) {
    value(d, alt::Demo::animstart) = 3;
    value(d, alt::Demo::animend) = 4;
    value(d, alt::Demo::shake) = 0;
  });
}

void run_group_talk(GameFrame& f, FrameObject& v, Sprite& hero, FrameObject& box) {
  if (value(v, C::camera_held) == camera_control::follow) value(v, C::camera_held) = camera_control::slide;
  FrameObject* talker = nullptr;
  for_each_instance(f, type_id::Demo, [&](FrameObject& d) {
    if (talker == nullptr && is_actor(d, kGroupTalker)) talker = &d;
  });
  if (box.exact_x >= kTalkStart && talker != nullptr) {
    FrameObject& scroll = *first_of(f, type_id::Scroll);
    const double middle = static_cast<float>(hero.exact_x + talker->exact_x) * 0.5f;
    // Covers dt() * 10 of the remaining distance: from 4000 toward 4100 at a dt() of 1/60 the step
    // is 16.67, and the scroll lands on 4017. A gap of 2 gives 0.33, which rounds away, so the
    // scroll comes to rest.
    const double x = round_half_up(scroll.exact_x + (middle - scroll.exact_x) * dt() * 10);
    scroll.set_x(x);
    value(scroll, alt::Scroll::gox) = x;
    value(scroll, alt::Scroll::x) = x;
  }
  // This also drives the caught sequence: from 700 the same addition carries the clock to 730 and
  // on to 860.
  value(v, C::talk_clock) += dt() * 60;
  // A clock at exactly 0 opens nothing; the addition above has to lift it first. The jump to 5
  // then closes this condition, so one pass opens the line and later ones just count.
  if (clock_of(v) > 0 && clock_below(v, TalkPhase::line_opens)) {
    value(v, C::talk_clock) = static_cast<int>(TalkPhase::line_opens);
    const double x = static_cast<float>(global_number(f, global_value::view_width)) * 0.5f + v.exact_x - 172;
    bubble(f, x, v.exact_y + 330, value(v, C::lines) * 2 + kFirstLineText);
    value(v, C::lines) += 1;
  }
}

void play_group_laugh(GameFrame& f) {
  // A non-null result means the talker has just begun to laugh, so the sound plays once although
  // this runs in every pass while the laugh text is up.
  if (FrameObject* d = pose_actors(f, kGroupTalker, "Group Laugh", [](FrameObject&) {})) {
    play_sound_call(f, sound_id::reel, 1, d->exact_x, 4, {type_id::MenuElement, type_id::Demo});
  }
  pose_actors(f, kGroupAche, "Sit Shake", [](FrameObject& d) {
    value(d, alt::Demo::shake) = 2;
    value(d, alt::Demo::animstart) = 0;
  });
}

void start_caught_reaction(GameFrame& f) {
  for (double x : {4194.0, 3680.0}) {
    Sprite& mark = *make_effect(f, kParkedX, kParkedX, level_layer::collisions);
    value(mark, alt::Effects::type) = effect_kind::alert_mark;
    mark.force_frame(kMarkFrame);
    mark.stop_animation();
    value(mark, alt::Effects::x) = x;
    value(mark, alt::Effects::y) = 412;
  }
  pose_actors(f, kGroupTalker, "Group", [](FrameObject&) {});
  pose_actors(f, kGroupAche, "Sitting", [](FrameObject& d) { value(d, alt::Demo::forceframe2) = 1; });
}

void caught(GameFrame& f, FrameObject& v, Sprite& hero, FrameObject& box) {
  // Clearing the flag and moving the clock to 700 ends the ordinary talk: the caller wants a clock
  // below 700 before it moves bubbles, ends a line or catches him, so the reaction does not start
  // twice.
  value(v, C::heard) = 0;
  value(v, C::talk_clock) = static_cast<int>(TalkPhase::caught);
  for_each_instance(f, type_id::MenuElement, [](FrameObject& b) {
    value(b, alt::MenuElement::life) = 10;
    value(b, alt::MenuElement::glyph_counter) = 2;
    value(b, alt::MenuElement::next_text_id) = 0;
  });
  // The count is cleared before both player calls, so neither finds parameters left over from an
  // earlier one.
  f.params.count = 0;
  zero_player_state(f);
  f.params.count = 0;
  lock_player(f);
  play_sound_call(f, sound_id::hurt, 1.5, 0, 0);
  shake_view(f, 30);
  value(box, alt::Mother::cutscene) = 1;
  hero.stop_animation();
  start_caught_reaction(f);
}

void finish_caught_sequence(GameFrame& f, FrameObject& v, FrameObject& box) {
  // Reached from 730 on. Speaking the line moves the clock to 735, which closes this block, so the
  // shout and the bubble come once; 125 more ticks pass before the reset.
  if (clock_below(v, TalkPhase::caught_line_shown)) {
    play_sound_call(f, sound_id::warning_shout, 1, 0, 4);
    value(v, C::talk_clock) = static_cast<int>(TalkPhase::caught_line_shown);
    const double x = static_cast<float>(global_number(f, global_value::view_width)) * 0.5f + v.exact_x - 82;
    bubble(f, x, v.exact_y + 300, kCaughtText);
  }
  if (clock_below(v, TalkPhase::reset)) return;
  value(v, C::talk_clock) = 0;
  value(v, C::lines) = 0;
  value(v, C::safe) = 0;
  Sprite& fill = *make_effect(f, 0, 0, level_layer::hud);
  fill.force_frame(effect_frame::screen_overlay);
  fill.set_width(static_cast<float>(global_number(f, global_value::screen_width)));
  fill.set_height(static_cast<float>(global_number(f, global_value::screen_height)));
  value(fill, alt::Effects::type) = effect_kind::front_effect;
  value(fill, alt::Effects::opacity) = 110;
  value(fill, alt::Effects::subopacity) = 250;
  f.params.count = 0;
  zero_player_state(f);
  value(box, alt::Mother::x) = kResetX;
  value(box, alt::Mother::y) = kResetY;
  // The position is held twice, in the box's own values and by the instance, and both are set so
  // that they agree after the jump. The scroll below is treated alike.
  box.set_position(kResetX, kResetY);
  value(box, alt::Mother::movestate) = movestate::normal;
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  scroll.set_x(kResetScroll);
  value(scroll, alt::Scroll::x) = kResetScroll;
  value(scroll, alt::Scroll::gox) = kResetScroll;
  // Stage 8 together with the reset position meets the condition in village_story_steps that
  // starts scene 6, so the story resumes from there. Without a story table the stage is left as it
  // is.
  if (Hashtable* story = f.story_flags()) story->set_int_cached(HT_SLOT(), story_flag::village17, static_cast<int>(CrawlStage::back_at_start));
  value(v, C::camera_held) = camera_control::follow;
  for_each_instance(f, type_id::Demo, [](FrameObject& d) {
    if (value(d, alt::Demo::id) >= kGroupTalker) value(d, alt::Demo::destroy) = 1;
  });
}

}  // namespace

void home_room_2_village17_events(GameFrame& f) {
  FrameObject& v = *first_of(f, type_id::ViewAnchor);
  FrameObject& box = *first_of(f, type_id::Mother);
  Sprite& hero = sprite_of(*first_of(f, type_id::Tavik));
  const double m = box.exact_x;
  for_each_instance(f, type_id::SkyBand, [](FrameObject& b) {
    if (value(b, alt::SkyBand::band) == kSkyBandGround) sprite_of(b).force_frame(kBandFrame);
  });
  if (hero.animation_is("Crawl")) hero.set_animation_speed(kCrawlSpeed);
  // Has to follow the general speed above, since it replaces 15 with 7 inside the range; 3584 is
  // in it, 4576 is not.
  if (m >= kCrawlQuiet && m < kCrawlLoud && hero.animation_is("Crawl")) {
    hero.set_animation_speed(kQuietCrawlSpeed);
    check_crawl_noise(f, hero, box);
  }
  if (clock_below(v, TalkPhase::caught)) keep_bubbles_on_speakers(f, v);
  if (m >= kPastGroup) {
    // Past the group a started line may run out, but a clock under 5 is held at 0, where no new
    // line opens.
    if (clock_below(v, TalkPhase::line_opens)) {
      value(v, C::talk_clock) = 0;
    } else {
      value(v, C::talk_clock) += dt() * 60;
    }
    if (value(v, C::camera_held) == camera_control::slide) value(v, C::camera_held) = camera_control::follow;
  }
  // Going back to 0 before run_group_talk lets the next line open in this same pass, as the clock
  // rises just above 0 there.
  if (clock_of(v) > static_cast<int>(TalkPhase::line_ends) && clock_below(v, TalkPhase::caught)) {
    value(v, C::talk_clock) = 0;
    reset_group_poses(f, v);
  }
  if (m < kTalkEnd) run_group_talk(f, v, hero, box);
  // run_group_talk switches follow to slide anywhere left of 4578, so this has to come after it.
  // The net effect is that slide begins at 3584, and follow returns at 4608.
  if (m < kCrawlQuiet && value(v, C::camera_held) == camera_control::slide) value(v, C::camera_held) = camera_control::follow;
  // Safety is worked out anew from 0 in each pass, and the order of the tests below decides: later
  // ones overrule earlier ones.
  value(v, C::safe) = 0;
  if (bubble_with(f, [](FrameObject& b) { return value(b, alt::MenuElement::text_id) == kLaughText; })) {
    value(v, C::safe) = 1;
    play_group_laugh(f);
  }
  const bool bubble_open = bubble_with(f, [](FrameObject& b) { return value(b, alt::MenuElement::element_id) > 0; });
  if (!bubble_open) value(v, C::safe) = 1;
  if (m >= kSafeX) value(v, C::safe) = 1;
  // Comes last to overrule the grounds for safety above. The counter is 5 from the opening of text
  // 204 until the next line opens, and a noise then counts even during a laugh.
  if (value(v, C::lines) == kLastLine) value(v, C::safe) = 0;
  if (clock_below(v, TalkPhase::caught) && value(v, C::safe) == 0 && value(v, C::heard) == 1) caught(f, v, hero, box);
  if (!clock_below(v, TalkPhase::caught_line)) finish_caught_sequence(f, v, box);
}
