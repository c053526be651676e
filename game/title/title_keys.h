#pragma once
// The title's scene keys (the title screen, its pages and lists, the logos and the intro, the
// death screen, the start frame), named as written: the row chosen "selection" and the page's
// rows "menu2", "menu4pos", the slides "slides", "slidesx", "slidesy", ...; a page's answers
// "confirm", "deny", "applied"; the logos' and the intro's clocks. The pause pages' "newpause" and
// "endpause", the choice lists' "choiceback" and the music's keys are the game's, not the title's.

#include "game/kit/fight_keys.h"

namespace title_keys {
enum class Key : int {
  applied, applythings, changepad, choices0, choices1, choices13, choices2, choices3, choices4, choices5, choices8,
  choices9, chosen, cog, cog_shake, cog_shake2, cog_speed, confirm, confirmdeny, deny, exit, exit2, intro,
  intro_skipped, loadchallenge, logos, logos2, logos_count, logos_num, logos_order, make_a_setting, make_a_setting2,
  make_a_setting_pad, make_menu, menu2, menu4pos, playthedamnmusic, ready_to_set, savedselection, selection,
  selectionx, shakesing, skippinahead, slides, slidesx, slidesx2, slidesy, slidesy2, slot, startpoint, title, udead,
  updatetime, x, y,
  count
};
const fight_keys::FightKey& key_entry(Key k);
using fight_keys::add;
using fight_keys::get;
using fight_keys::has;
using fight_keys::insert;
using fight_keys::insert_text;
using fight_keys::remove;
using fight_keys::set;
using fight_keys::set_text;
using fight_keys::text;
}  // namespace title_keys

using TitleKey = title_keys::Key;
