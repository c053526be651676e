// The title menu's rows: page N reads the comma list "choices" N of dialogue text ids (0 a row
// without text). Written once per title visit, after choosing which title groups open it.

#include <string>

#include "game/title/title_keys.h"
#include "game/title/title_support.h"
#include "runtime/scene/number_text.h"

namespace {

// The options page lists 77 consecutive text ids after its header rows.
constexpr int kOptionsFirstText = 3843;
constexpr int kOptionsTextCount = 77;

// The pages a return opens: the demo's end on page 2, the boss rush on page 13 with row 4.
constexpr int kDemoReturnPage = 2;
constexpr int kBossRushPage = 13;
constexpr int kBossRushRow = 4;

void open_title_menu_directly(GameFrame& f) {
  StartGroupFlags& flags = f.state<StartGroupFlags>();
  flags.logos_group_on = 0;
  flags.intro_state_group_on = 1;
  flags.title_menu_group_on = 1;
}

void replace_string(const GameTable& scene, std::string_view key, const std::string& text) {
  if (scene.has(key)) scene.set_string(key, text);
}

}  // namespace

void init_title_choice_lists(GameFrame& f) {
  const GameTable scene = scene_table(f);
  const bool challenge = settings_table(f).has_cached(HT_SLOT(), "challenge");
  if (global_number(f, global_value::restart_request) == 0) {
    StartGroupFlags& flags = f.state<StartGroupFlags>();
    flags.logos_group_on = 1;
    flags.intro_state_group_on = 0;
    flags.title_menu_group_on = 0;
  }
  if (global_number(f, global_value::demo_mode) == 1) {
    open_title_menu_directly(f);
    if (has(f, TitleKey::menu2)) set(f, TitleKey::menu2, kDemoReturnPage);
    insert(f, TitleKey::playthedamnmusic, 0);
  }
  double& boss_rush_return = global_number(f, global_value::boss_rush_state2);
  if (boss_rush_return == 1) {
    open_title_menu_directly(f);
    boss_rush_return = 0;
    if (has(f, TitleKey::menu2)) set(f, TitleKey::menu2, kBossRushPage);
    if (has(f, TitleKey::selection)) set(f, TitleKey::selection, kBossRushRow);
    insert(f, TitleKey::playthedamnmusic, 0);
  }

  insert_text(f, TitleKey::choices0, "3817,3818,3819,3820");
  if (challenge) replace_string(scene, "choices0", "3817,3818,4224,3819,3820");
  insert_text(f, TitleKey::choices1, "3817,3823,3822,4156,3828");
  insert_text(f, TitleKey::choices2, "3824,3825,3826");
  insert_text(f, TitleKey::choices3, "3839,0,0,3831,3832,0,3833,3834,0,3836,3837,3838,4174,0,3828");

  double& counter = global_number(f, global_value::scratch_counter);
  counter = kOptionsFirstText;
  if (!has(f, TitleKey::choices4)) {
    std::string options = "3842,0,0,";
    for (int i = 0; i < kOptionsTextCount; ++i) {
      options += number_to_string(counter);
      options += ',';
      counter += 1;
    }
    options += "0,3828";
    insert_text(f, TitleKey::choices4, options);
  } else {
    counter += kOptionsTextCount;
  }

  insert_text(f, TitleKey::choices8, "3927,3817,3820");
  if (global_number(f, global_value::boss_rush_state) > boss_rush_course::none) replace_string(scene, "choices8", "3927,3820");
  insert_text(f, TitleKey::choices5, "4223,3548,3549,3828");
  if (challenge) replace_string(scene, "choices5", "4223,3548,3549,3550,3828");
  insert_text(f, TitleKey::choices13, "4225,4226,4227,4230,3828");
  insert_text(f, TitleKey::choices9, "4157,0,0,4164,4165,4166,4167,4159,4158,4160,4161,4162,0,4168,3828");
  scene.set_string_if_absent_cached(
      HT_SLOT(), "choices12", "4173,0,0,4164,4165,4166,4167,4159,4158,4160,4161,4162,4175,0,4164,4165,4166,4167,4159,4160,0,4168,3828");
}
