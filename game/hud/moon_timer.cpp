// The moon timer: a clock at the top centre of the view. In story play it counts down from 3:29
// once an event has started it ("moontime" inserted) and reports when it runs out; in the boss
// rush it counts the elapsed time up from the time carried between its rooms, until the rush is
// over. The display slides up from the middle of the view to its place near the top.

#include <cmath>

#include "game/common/event_helpers.h"
#include "game/hud/hud.h"
#include "game/hud/hud_groups.h"
#include "game/hud/hud_pieces.h"
#include "game/objects/factories.h"
#include "runtime/scene/hashtable.h"
#include "game/objects/alterable_names/interface.h"
#include "game/objects/alterable_names/level.h"
#include "game/objects/alterable_names/player_objects.h"
#include "game/objects/alterable_names/projectiles.h"
#include "game/objects/alterable_names/world_objects.h"

namespace {

// The clock: an intro of 100/60 s (three times as fast in the boss rush), 209 seconds to count
// down, a ceiling of 999 minutes.
constexpr double kIntroLength = 100;
constexpr double kBossRushIntroExtra = 120;
constexpr double kStoryTime = 209;
constexpr double kLongestTime = 59940;
constexpr double kSecondsPerMinute = 60;
constexpr float kSecondsPerMinuteF = 60.0f;

// The display rises from 320 to 80 pixels below the view's top at 100 px/s (400 in the boss rush).
constexpr double kStartY = 320;
constexpr double kTopY = 80;
constexpr double kRiseSpeed = 100;
constexpr double kBossRushExtraRise = 300;

// Digit boxes (Textbox value 2) and their places from the display's centre.
constexpr double kHundredthsBox = -1004;
constexpr double kSecondsBox = -1005;
constexpr double kMinutesBox = -1006;
constexpr double kHundredthsX = 92;
constexpr double kSecondsX = 14;
constexpr double kMinutesX = -64;
constexpr double kBoxParkedX = -111;
constexpr double kBoxParkedY = 68;
constexpr double kBoxSpacing = 2;
constexpr double kBoxFont = 1;

// The display's Effects pieces (kind -3225): value 13 the x offset, value 14 which pad or panel.
constexpr double kPieceParkedY = 40;
constexpr double kPiecesX = 40;
constexpr double kPanelId = 3;
constexpr double kHundredthsPad = 1;
constexpr double kSecondsPad = 2;
constexpr double kMinutesPad = 30;
constexpr double kLongMinutesPad = 40;
constexpr double kPanelAbove = 42;
constexpr double kBossRushShift = 20;
constexpr double kBossRushPanelShift = -22;
constexpr double kBossRushPanelWidth = 262;

struct DisplayPiece {
  double x_offset;
  double id;
  const char* animation;  // null: the effect's own animation
  int frame;
  Color colour;
  double width, height;  // 0 keeps the image size
};
constexpr DisplayPiece kPanel{-154, kPanelId, nullptr, 23, {0, 0, 0, 178}, 234, 48};
constexpr DisplayPiece kStoryPieces[] = {
    kPanel,
    {0, 0, "Default3", 17, kWhite, 0, 0},
    {-78, 0, "Default3", 17, kWhite, 0, 0},
    {26, kHundredthsPad, "Default3", 16, kWhite, 0, 0},
    {-52, kSecondsPad, "Default3", 16, kWhite, 0, 0},
};
constexpr DisplayPiece kBossRushPads[] = {
    {-130, kMinutesPad, "Default3", 16, {192, 192, 192, 255}, 0, 0},
    {-156, kLongMinutesPad, "Default3", 16, {192, 192, 192, 255}, 0, 0},
};

bool is_display_piece(FrameObject& o) { return value(o, alt::Effects::type) == effect_kind::digit_piece; }

void create_display_piece(GameFrame& f, const DisplayPiece& p) {
  Sprite* piece = create_object_as<Sprite>(type_id::Effects, trunc_i32(kBoxParkedX), trunc_i32(kPieceParkedY));
  f.create_object(piece, level_layer::hud);
  value(*piece, alt::Effects::type) = effect_kind::digit_piece;
  value(*piece, alt::Effects::variable) = p.x_offset;
  value(*piece, alt::Effects::variable2) = p.id;
  if (p.animation != nullptr) piece->set_animation(p.animation);
  piece->force_frame(p.frame);
  piece->color = p.colour;
  if (p.width > 0) piece->set_width(static_cast<float>(p.width));
  if (p.height > 0) piece->set_height(static_cast<float>(p.height));
}

void create_moon_timer_boxes(GameFrame& f) {
  for (double id : {kHundredthsBox, kSecondsBox, kMinutesBox}) {
    Sprite* box = create_object_as<Sprite>(type_id::Textbox, trunc_i32(kBoxParkedX), trunc_i32(kBoxParkedY));
    f.create_object(box, level_layer::hud);
    value(*box, alt::Textbox::text_id) = 0;
    value(*box, alt::Textbox::spacing) = kBoxSpacing;
    value(*box, alt::Textbox::digit_font) = kBoxFont;
    value(*box, alt::Textbox::numbered) = 1;
    value(*box, alt::Textbox::refresh) = 1;
    value(*box, alt::Textbox::box_id) = id;
  }
}

// One digit box: its number and place, then its leading-zero pads shown below 10 (or 100).
template <class Pads>
void update_box(GameFrame& f, double id, double number, double x, double y, Pads pads) {
  with_kept(
      f, type_id::Textbox, SelectionStart::keep, [id](FrameObject& o) { return value(o, alt::Textbox::box_id) == id; },
      [&](InstanceList& boxes) {
        hud::each(boxes, [&](FrameObject& o) {
          value(o, alt::Textbox::text_id) = number;
          o.set_position(x, y);
        });
        pads(boxes);
      });
}

// With the box selected: the pads of this id are hidden, then shown when the box's number is below
// the limit.
void show_pads_below(GameFrame& f, double pad, double limit) {
  with_kept(
      f, type_id::Effects, SelectionStart::keep,
      [pad](FrameObject& o) { return is_display_piece(o) && value(o, alt::Effects::variable2) == pad; },
      [&](InstanceList& pads) {
        hud::each(pads, [](FrameObject& o) { o.set_visible(false); });
        show_effects_when_text_below(f, limit);
      });
}

}  // namespace

void run_moon_timer(GameFrame& f) {
  Hashtable* scene = f.scene_variables();
  Hashtable* story = f.story_flags();
  if (scene == nullptr || story == nullptr) return;
  const bool boss_rush = story->has_cached(HT_SLOT(), story_flag::bossrush);
  const double dt = ::dt();
  FrameObject& mother = *first_of(f, type_id::Mother);

  if (scene->get_number_cached(HT_SLOT(), "moontime") < kIntroLength) {
    scene->add_double_cached(HT_SLOT(), "moontime", frame_units());
    if (boss_rush) scene->add_double_cached(HT_SLOT(), "moontime", kBossRushIntroExtra * dt);
  }
  if (!scene->has_cached(HT_SLOT(), "moontimey")) {
    scene->set_double_if_absent_cached(HT_SLOT(), "moontime2", kStoryTime);
    scene->set_double_if_absent_cached(HT_SLOT(), "moontime3", 1);
    scene->set_double_if_absent_cached(HT_SLOT(), "moontimey", kStartY);
    if (boss_rush) {
      scene->set_double_cached(HT_SLOT(), "moontime2", story->get_number_cached(HT_SLOT(), "bossrush_time"));
      scene->set_double_cached(HT_SLOT(), "moontime3", 0);
    }
  }
  if (!scene->has_cached(HT_SLOT(), "moontime4")) {
    scene->set_double_if_absent_cached(HT_SLOT(), "moontime4", 0);
    for (const DisplayPiece& p : kStoryPieces) create_display_piece(f, p);
    if (boss_rush) {
      for (const DisplayPiece& p : kBossRushPads) create_display_piece(f, p);
    }
  }
  if (scene->get_number_cached(HT_SLOT(), "moontime") >= kIntroLength) {
    scene->sub_double_cached(HT_SLOT(), "moontimey", kRiseSpeed * dt);
    if (boss_rush) scene->sub_double_cached(HT_SLOT(), "moontimey", kBossRushExtraRise * dt);
    if (scene->get_number_cached(HT_SLOT(), "moontimey") < kTopY) scene->set_double_cached(HT_SLOT(), "moontimey", kTopY);
  }

  auto time = [&] { return scene->get_number_cached(HT_SLOT(), "moontime2"); };
  auto fraction = [&] { return scene->get_number_cached(HT_SLOT(), "moontime3"); };
  if (!boss_rush) {
    scene->sub_double_cached(HT_SLOT(), "moontime2", dt);
    scene->sub_double_cached(HT_SLOT(), "moontime3", dt);
  }
  if (time() > kLongestTime) scene->set_double_cached(HT_SLOT(), "moontime2", kLongestTime);
  if (boss_rush && !scene->has_cached(HT_SLOT(), "bossrushend") && time() < kLongestTime) {
    scene->add_double_cached(HT_SLOT(), "moontime2", dt);
    scene->add_double_cached(HT_SLOT(), "moontime3", dt);
    for_each_where(
        f, type_id::Effects, SelectionStart::keep,
        [](FrameObject& o) { return is_display_piece(o) && value(o, alt::Effects::variable2) == kPanelId; },
        [](FrameObject& o) { sprite_of(o).set_width(static_cast<float>(kBossRushPanelWidth)); });
  }
  if (!boss_rush && fraction() < 0) scene->add_double_cached(HT_SLOT(), "moontime3", 1);
  if (boss_rush && fraction() >= 1) scene->sub_double_cached(HT_SLOT(), "moontime3", 1);
  // Run out: reported once no cutscene holds the protagonist.
  if (!boss_rush && time() < 0 && value(mother, alt::Mother::cutscene) != hud::kCutsceneRunning) {
    scene->set_double_cached(HT_SLOT(), "moontime2", 0);
    scene->set_double_cached(HT_SLOT(), "moontime3", 0);
    scene->set_double_if_absent_cached(HT_SLOT(), "moontimeend", 0);
  }

  FrameObject& a = hud::anchor(f);
  const double x0 = static_cast<double>(static_cast<float>(global_number(f, global_value::view_width)) * 0.5f) + a.exact_x;
  const double y = a.exact_y + scene->get_number_cached(HT_SLOT(), "moontimey");
  const double shift = boss_rush ? kBossRushShift : 0;

  const double hundredths = std::clamp(static_cast<double>(trunc_i32(fraction() * 100)), 0.0, 99.0);
  update_box(f, kHundredthsBox, hundredths, x0 + kHundredthsX + shift, y,
             [&](InstanceList&) { show_pads_below(f, kHundredthsPad, 10); });

  // Counting down, the seconds round up while the minutes round down (179.5 s reads 2:00); counting
  // up, both take the whole seconds and minutes counted.
  const double seconds = boss_rush ? std::fmod(static_cast<double>(trunc_i32(time())), kSecondsPerMinute)
                                   : std::fmod(std::ceil(time()), kSecondsPerMinute);
  update_box(f, kSecondsBox, std::clamp(seconds, 0.0, kSecondsPerMinute - 1), x0 + kSecondsX + shift, y,
             [&](InstanceList&) { show_pads_below(f, kSecondsPad, 10); });

  const double minutes = trunc_i32(static_cast<float>(time()) / kSecondsPerMinuteF);
  update_box(f, kMinutesBox, minutes, x0 + kMinutesX + shift, y, [&](InstanceList&) {
    if (!boss_rush) return;
    show_pads_below(f, kMinutesPad, 10);
    show_pads_below(f, kLongMinutesPad, 100);
  });

  for_each_where(f, type_id::Effects, SelectionStart::keep, is_display_piece, [&](FrameObject& o) {
    const bool panel = value(o, alt::Effects::variable2) == kPanelId;
    double x = x0 + kPiecesX + value(o, alt::Effects::variable);
    if (boss_rush) x += panel ? kBossRushPanelShift : kBossRushShift;
    o.set_position(x, panel ? y - kPanelAbove : y);
  });

  double& boxes_made = global_number(f, global_value::scratch_counter);
  boxes_made = 0;
  if (count_where(f, type_id::Textbox, SelectionStart::keep,
                  [](FrameObject& o) { return value(o, alt::Textbox::box_id) == kHundredthsBox; }) > 0) {
    boxes_made = 1;
  }
  if (value(mother, alt::Mother::cutscene) == hud::kCutsceneRunning &&
      text(*first_of(f, type_id::LocationObject), alt::LocationObject::room) == "3+") {
    boxes_made = 1;
  }
  if (boxes_made == 0) create_moon_timer_boxes(f);
}
