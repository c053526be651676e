// The demo: the controller prompts follow the pad family, the protagonist drops into the first
// room with a landing show and an introduction text, and a story scene's "enddemo" fades the
// screen to black and returns to the title.

#include <array>

#include "game/areas/home/home.h"
#include "game/areas/home/home_internal.h"
#include "game/common/player_hold.h"
#include "game/kit/fight_tools.h"
#include "game/kit/spawners.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

namespace Dust = alt::Randoms::Generator::DustPuffs;

// The intro's clock ("startdemo", in ticks): each step jumps the clock past its window.
constexpr int sound_at = 50, fall_at = 60, landed = 150, item_pose_at = 200, item_pose_done = 210, idle_at = 300,
              idle_done = 310, text_shown = 320, free_at = 350, over = 9000;

// The fall starts from this height and ends at the one saved in "startdemo2".
constexpr double kDropStartY = -16;
// Scaled by the time step: at 60 updates a second it comes to 30 pixels each, so a drop from -16
// to 400 takes 14 updates.
constexpr double kFallPixelsPerSecond = 1800;
// Added to both x and y of the view anchor, so the text box keeps its place on the screen wherever
// the room is scrolled.
constexpr double kIntroTextOffset = 120;
constexpr int kEndDemoTicks = 150;
constexpr double kLandingShake = 10;
constexpr double kLandingShakeVelocity = 15;
constexpr double kLandingDustDivisor = 1;

struct PromptSwap {
  int kind;
  const char* from;
  const char* to;
};
// Within one kind no target is also a source, so a prompt is swapped at most once per call and the
// order of the rows does not matter. A new row that breaks this would chain swaps. Kinds and
// animations without a row are left as they are.
constexpr std::array<PromptSwap, 4> kPromptSwaps = {{
    {1, "kb", "ps"},
    {1, "xb", "ps"},
    {0, "kb", "xb"},
    {0, "ps", "xb"},
}};

// The parameter count lives in the shared frame state, so it is reset before each of the two
// calls; otherwise the second could see a count left by the first. The intro's last step undoes
// the lock in the same way.
void hold_player(GameFrame& f) {
  f.params.count = 0;
  zero_player_state(f);
  f.params.count = 0;
  lock_player(f);
}

// Called once per intro, because the caller moves the clock to 150 first. It also returns Tavik to
// the sprites layer, from which start_demo_intro had raised him to the front for the fall.
void play_demo_landing(GameFrame& f) {
  Sprite& tavik = sprite_of(*first_of(f, type_id::Tavik));
  FrameObject& mother = *first_of(f, type_id::Mother);
  tavik.set_layer(level_layer::sprites);
  tavik.set_animation("Smackland");
  tavik.restart_animation();
  play_sound_call(f, sound_id::thump, 0.8, mother.exact_x, 0);
  play_sound_call(f, sound_id::crash, 1.5, mother.exact_x, 0);
  FrameObject& scroll = *first_of(f, type_id::Scroll);
  shake_view(scroll, kLandingShake, kLandingShakeVelocity);
  Sprite* dust = make_random(f, trunc_i32(mother.exact_x), trunc_i32(mother.exact_y), level_layer::sprites);
  value(*dust, alt::Randoms::type) = random_type::generator;
  value(*dust, alt::Randoms::Generator::kind) = generator_kind::dust_puffs;
  value(*dust, Dust::divisor) = kLandingDustDivisor;
}

void finish_demo_intro(GameFrame& f) {
  if (home::area_key(f) == "desert" && home::room_key(f) == "23+1") {
    constexpr double kDemoArmBullet = 2;
    value(*first_of(f, type_id::PlayerArm), alt::PlayerArm::bullet_type) = kDemoArmBullet;
  }
  // The demo page is requested only while no pause page is open, and a "newpause" request already
  // waiting is not replaced.
  if (global_number(f, global_value::pause_menu_code) == pause_page::none) {
    if (Hashtable* scene = f.scene_variables()) scene->set_int_if_absent_cached(HT_SLOT(), "newpause", pause_page::demo);
  }
}

}  // namespace

void sync_demo_button_prompts(GameFrame& f) {
  const double kind = global_number(f, global_value::pad_prompt_kind);
  for (const PromptSwap& swap : kPromptSwaps) {
    if (kind != swap.kind) continue;
    const std::string from = swap.from;
    const std::string to = swap.to;
    for_each_where(
        f, type_id::ButtonPrompt, SelectionStart::select_all,
        [&](FrameObject& p) { return sprite_of(p).animation_is(from); },
        [&](FrameObject& p) { sprite_of(p).set_animation(to); });
  }
}

// The presence of "startdemo" is the guard against a second intro, whatever its value; the key
// stays in the story at 9000 when the intro is over, so later rooms return here at once.
void start_demo_intro(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr || story->has_cached(HT_SLOT(), "startdemo")) return;
  hold_player(f);
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  text(anchor, alt::ViewAnchor::newsong) = text(anchor, alt::ViewAnchor::autoplay);
  FrameObject& mother = *first_of(f, type_id::Mother);
  story->set_int_if_absent_cached(HT_SLOT(), "startdemo", 0);
  // The resting height must be saved before the drop height overwrites it below, or the fall would
  // have nowhere to end.
  story->set_double_if_absent_cached(HT_SLOT(), "startdemo2", value(mother, alt::Mother::y));
  story->set_string_cached(HT_SLOT(), story_flag::party, "");
  value(mother, alt::Mother::y) = kDropStartY;
  value(mother, alt::Mother::multiy) = 0;
  value(mother, alt::Mother::cutscene) = 1;
  Sprite& tavik = sprite_of(*first_of(f, type_id::Tavik));
  constexpr int kSmackdownFrame = 9;
  tavik.set_animation("Smackdown");
  tavik.force_frame(kSmackdownFrame);
  tavik.resume_animation();
  tavik.set_layer(level_layer::front);
  // The distance from the protagonist to the middle of the view, whose sign gives the facing. With
  // a view 1280 wide, the anchor at 0 and the protagonist at 300 it is 640 - 300 = 340, so she
  // faces 1; exactly in the middle gives 0.
  const double to_centre =
      static_cast<double>(static_cast<float>(global_number(f, global_value::view_width)) * 0.5f) + anchor.exact_x -
      mother.exact_x;
  value(mother, alt::Mother::direction) = to_centre > 0 ? 1 : (to_centre < 0 ? -1 : 0);
}

void run_demo_intro_steps(GameFrame& f) {
  Hashtable* story = f.story_flags();
  if (story == nullptr) return;
  // Read afresh by every step, so a jump made by one is seen by the next in the same call: the
  // sound step sets 60, and the fall begins at once.
  auto clock = [&] { return story->get_number_cached(HT_SLOT(), "startdemo"); };
  auto set_clock = [&](double t) { story->set_double_cached(HT_SLOT(), "startdemo", t); };
  const double ticks = frame_units();
  story->add_double_cached(HT_SLOT(), "startdemo", ticks);
  // An open text box takes back the ticks just added, so the clock stands still: 160 stays 160.
  // Only the clock is held; a fall already under way does not depend on its ticks and goes on.
  if (count_where(f, type_id::MenuElement, SelectionStart::select_all,
                  [](FrameObject& m) { return value(m, alt::MenuElement::element_id) > 0; }) > 0) {
    story->sub_double_cached(HT_SLOT(), "startdemo", ticks);
  }
  FrameObject& mother = *first_of(f, type_id::Mother);
  if (clock() >= sound_at && clock() < fall_at) {
    play_sound_call(f, sound_id::wind_up, 1.5, mother.exact_x, -6);
    set_clock(fall_at);
  }
  if (clock() >= fall_at && clock() < landed) {
    value(mother, alt::Mother::y) += dt() * kFallPixelsPerSecond;
    place_at(mother, mother.exact_x, value(mother, alt::Mother::y));
    const double rest_y = story->get_number_cached(HT_SLOT(), "startdemo2");
    // The last step usually overshoots, so the height is set back to the saved one: in steps of 30
    // from -16 the fall reaches 404 and is put at 400. Setting the clock to 150 closes the fall's
    // window.
    if (mother.exact_y >= rest_y) {
      value(mother, alt::Mother::y) = rest_y;
      place_at(mother, mother.exact_x, rest_y);
      set_clock(landed);
      play_demo_landing(f);
    }
  }
  Sprite& tavik = sprite_of(*first_of(f, type_id::Tavik));
  if (clock() >= item_pose_at && clock() < item_pose_done) {
    tavik.set_animation("Item");
    tavik.restart_animation();
    set_clock(item_pose_done);
  }
  // Jumps to 320, past the end of its own window, so only one box is created. While that box
  // counts as open the clock is held, and the player is freed only after it has run on to 350.
  if (clock() >= idle_at && clock() < idle_done) {
    tavik.set_animation("Idle");
    tavik.restart_animation();
    set_clock(text_shown);
    FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
    Sprite& box = new_sprite(f, type_id::MenuElement, anchor.exact_x + kIntroTextOffset,
                             anchor.exact_y + kIntroTextOffset, level_layer::text);
    value(box, alt::MenuElement::text_id) = story->get_number_cached(HT_SLOT(), "startdemotext");
  }
  // This test has no upper end, so a call with the clock already at 9000 would pass it again;
  // ending the steps is up to the caller.
  if (clock() >= free_at) {
    set_clock(over);
    value(mother, alt::Mother::cutscene) = 0;
    f.params.count = 0;
    zero_player_state(f);
    f.params.count = 0;
    unlock_player(f);
    finish_demo_intro(f);
  }
}

// The value of "enddemo" is both the stage and the timer: 0 means the ending has yet to begin, and
// from 150 on the restart is requested.
void run_end_demo_events(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  if (scene == nullptr) return;
  if (scene->get_number_cached(HT_SLOT(), "enddemo") == 0) {
    hold_player(f);
    value(*first_of(f, type_id::Mother), alt::Mother::anilock) = 0;
    FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
    spawn_effect_call(f, "Top", anchor.exact_x, anchor.exact_y,
                      "AnimFrame,23,Width,1280,Height,720,#Type,16,Opacity,0,#Opacity,0,#SubOpacity,-120,Filter,0");
  }
  // Tested before this pass's ticks are added, so at one tick per pass the request comes on the
  // 151st.
  if (scene->get_number_cached(HT_SLOT(), "enddemo") >= kEndDemoTicks) {
    global_number(f, global_value::restart_request) = 1;
    global_number(f, global_value::restart_param) = 0;
    f.pending_frame_index = kStartFrameIndex;
  }
  // Added last, so that the first pass still finds 0 and later ones do not, which keeps the hold
  // and the black cover to a single time.
  scene->add_double_cached(HT_SLOT(), "enddemo", frame_units());
}
