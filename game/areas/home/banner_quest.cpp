// The banner quest, the boss-rush music and the boss rush's hand-over at a fight's end: steps the
// room events run in every area.

#include "game/areas/extra/extra.h"
#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace B = alt::Gadget::Banner;

constexpr int kBannerActorId = 1986;
constexpr double kBannerRaised = 2;
constexpr double kCoverFadePerSecond = 800;

bool is_banner(const FrameObject& g) { return value(g, alt::Gadget::kind) == gadget_kind::banner; }

// On the raised banners selected: the first one's number (above 1) moves the next number past it.
void record_banner_number(GameFrame& f) {
  // Keeps the selection the caller has already narrowed to raised banners; starting from all
  // gadgets would let banners not yet raised count too.
  SelectionGuard guard(f, type_id::Gadget, SelectionStart::keep);
  InstanceList& banners = f.instances(type_id::Gadget);
  if (keep_selected(banners, [](FrameObject& g) { return value(g, B::number) > 1; }) == 0) return;
  const double number = value(*first_selected(banners), B::number);
  Hashtable* story = f.story_flags();
  // Repeating this is harmless. With 3 stored, banner 3 stores 4; on the next call 3 is below 4
  // and nothing changes. A lower banner never moves the number back.
  if (story != nullptr && number >= story->get_number_cached(HT_SLOT(), "sannivet_banner2")) {
    story->set_double_cached(HT_SLOT(), "sannivet_banner2", number + 1);
  }
}

// On the caller's selection of banner actors.
void hide_banner_actor(GameFrame& f) {
  bool raised_seen = false;
  {
    SelectionGuard guard(f, type_id::Gadget, SelectionStart::select_all);
    InstanceList& gadgets = f.instances(type_id::Gadget);
    // The kind is filtered first, so the banner slot "raised" is read only on gadgets that are
    // banners. If no banner is left, the second filter does not run.
    if (keep_selected(gadgets, is_banner) > 0 &&
        keep_selected(gadgets, [](FrameObject& g) { return value(g, B::raised) == kBannerRaised; }) > 0) {
      raised_seen = true;
      record_banner_number(f);
    }
  }
  auto remove_actors = [&] {
    for_each_selected(f.instances(type_id::Demo), [](FrameObject& d) { value(d, alt::Demo::destroy) = 1; });
  };
  if (!raised_seen) remove_actors();
  // The actor stays only if a raised banner is in the room and this flag is not 1. Both tests may
  // mark the same actors, which merely sets the same value twice.
  if (story_number(f, HT_SLOT(), "sannivet_nobanner") == 1) remove_actors();
}

}  // namespace

// The order matters: the stage is brought up to date before the actors are judged, so a
// "sannivet_nobanner" set here already counts for them in the same call.
void run_banner_room_entry(GameFrame& f) {
  // When the room is entered in a cutscene, a black cover the size of the view is laid over it and
  // given a fade rate of 800 per second.
  if (value(*first_of(f, type_id::Mother), alt::Mother::cutscene) == 1) {
    FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
    Sprite* cover = make_effect(f, trunc_i32(anchor.exact_x), trunc_i32(anchor.exact_y), level_layer::top);
    cover->force_frame(effect_frame::screen_overlay);
    value(*cover, alt::Effects::type) = effect_kind::front_effect;
    value(*cover, alt::Effects::subopacity) = kCoverFadePerSecond;
    cover->set_width(static_cast<float>(global_number(f, global_value::view_width)));
    cover->set_height(static_cast<float>(global_number(f, global_value::view_height)));
    home::tint_keeping_alpha(*cover, 0, 0, 0);
  }
  const bool banner_room = count_where(f, type_id::Gadget, SelectionStart::select_all, is_banner) > 0;
  Hashtable* story = f.story_flags();
  // The stage catches up only in a room without banners, so it does not change around a banner
  // just raised. With banner 3 raised, "sannivet_banner2" is 4; the next room without a banner
  // copies the 4 and holds the actor back until release_banner_actor clears the flag.
  if (!banner_room && story != nullptr &&
      story->get_number_cached(HT_SLOT(), "sannivet_banner") < story->get_number_cached(HT_SLOT(), "sannivet_banner2")) {
    story->set_double_cached(HT_SLOT(), "sannivet_banner", story->get_number_cached(HT_SLOT(), "sannivet_banner2"));
    story->set_int_cached(HT_SLOT(), "sannivet_nobanner", 1);
  }
  with_kept(
      f, type_id::Demo, SelectionStart::select_all, [](FrameObject& d) { return value(d, alt::Demo::id) == kBannerActorId; },
      [&](InstanceList&) {
        hide_banner_actor(f);
      });
}

// Lifts the hold that run_banner_room_entry sets. Stages 2, 3 and 6 each wait for a story flag of
// their own, 4 and 5 need none, and at any other stage the hold stays as it is.
void release_banner_actor(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  const double stage = story->get_number_cached(HT_SLOT(), "sannivet_banner");
  auto release = [&] { story->set_int_cached(HT_SLOT(), "sannivet_nobanner", 0); };
  if (story->has_cached(HT_SLOT(), "vesh") && stage == 2) release();
  if (story->has_cached(HT_SLOT(), "-mountyeska") && stage == 3) release();
  if (stage >= 4 && stage <= 5) release();
  if (story->has_cached(HT_SLOT(), "-midway") && stage == 6) release();
}

void keep_boss_rush_music(GameFrame& f) {
  const std::string& area = home::area_key(f);
  const std::string& room = home::room_key(f);
  const bool own_music_room =
      (area == "house" && room == "19+") || (area == "house" && room == "50+") || (area == "descent" && room == "10+");
  if (!own_music_room) {
    // The key is added only if absent, so a value already there is kept. This function does not
    // test for the boss rush itself; that is left to its caller.
    if (Hashtable* scene = f.scene_variables()) scene->set_int_if_absent_cached(HT_SLOT(), "preventmusic", 0);
  }
}

namespace {

// Back to the boss rush's hub after a fight.
constexpr const char* kBossRushHubRequest = "1,house,50+,1,1,1";
constexpr double kBossRushHitStop = 100;

// Returns false with nothing changed when no boss rush is running. The flag's presence is what
// counts, not its number, so a rush at 0 is running too.
bool boss_rush_hand_over(GameFrame& f, bool also_waitrush) {
  Hashtable* story = f.story_flags();
  if (story == nullptr || !story->has_cached(HT_SLOT(), story_flag::bossrush)) return false;
  global_number(f, global_value::hit_stop_timer) = kBossRushHitStop;
  // The flag doubles as the rush's counter and goes up by one for each fight handed over.
  story->add_int_cached(HT_SLOT(), story_flag::bossrush, 1);
  if (Hashtable* scene = f.scene_variables()) {
    scene->set_int_if_absent_cached(HT_SLOT(), "newpause", pause_page::room_change);
    scene->set_int_if_absent_cached(HT_SLOT(), "transitype", 0);
    scene->remove("Skippo2");
    if (also_waitrush) scene->remove("Waitrush");
  }
  home::request_room_behind_cover(f, kBossRushHubRequest);
  return true;
}

}  // namespace

bool end_fight_for_boss_rush(GameFrame& f, level_flag::LevelGroupFlag own_flag) {
  // Tested before the fight's own flag is touched: outside the rush the fight stays switched on,
  // and false tells the caller that nothing was handed over.
  if (!story_has(f, HT_SLOT(), story_flag::bossrush)) return false;
  set_level_flag(f, own_flag, false);
  return boss_rush_hand_over(f, false);
}

// The same steps for a fight whose switch is a plain bool, with the choice of dropping the scene
// key "Waitrush" as well.
bool end_fight_for_boss_rush(GameFrame& f, bool& own_group, bool also_waitrush) {
  if (!story_has(f, HT_SLOT(), story_flag::bossrush)) return false;
  own_group = false;
  return boss_rush_hand_over(f, also_waitrush);
}
