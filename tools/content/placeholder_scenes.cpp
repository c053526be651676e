// The placeholder scene files: one line per scene file the game names, with the cue keys its room
// or scene code waits for, in the order the real script writes them (the format of a cue is in
// scene_file_writer.h). Add a scene here when code that loads it arrives:
//
//   {"tower_yeskatulvo2", {"yeskatulvo_walk", "story:blacktower2=6"}},

#include "game/objects/kinds.h"
#include "tools/content/scene_file_writer.h"

namespace {
// "crushing" is a cue the room only removes: it spaces the masher's release after the slam (about
// nine seconds) and the completion after the goop.
std::vector<std::string> masher_ending_cues() {
  std::vector<std::string> cues = {"cockblock", "demo_666_5", "demo_666_6"};
  cues.insert(cues.end(), 20, "crushing");
  cues.emplace_back("seeeed");
  cues.insert(cues.end(), 24, "crushing");
  cues.emplace_back("completion");
  return cues;
}
// The nightmare's keys, about four seconds of it (spaced by "crushing"), then the rider's fight.
std::vector<std::string> rider_fight_cues() {
  std::vector<std::string> cues = {"digital", "digital2", "digital3", "digitalrate", "digisounds"};
  cues.insert(cues.end(), 8, "crushing");
  cues.emplace_back("digino");
  cues.emplace_back("cockfight");
  return cues;
}
// The brawler's fall: the goo spills for about three seconds, the tree grows out of him and sinks
// (it is gone once "treeee" reaches 1000, five seconds on), then the west wall opens. The repeated
// "blackmove" spaces the cues (it moves only his actor, which a real script places).
std::vector<std::string> fallen_brawler_cues() {
  std::vector<std::string> cues = {"darkening", "blackmove=0", "bluegoo1=20", "bluegoo2=0"};
  cues.insert(cues.end(), 6, "blackmove=0");
  cues.insert(cues.end(), {"bluegone", "tree", "blackmove=0", "treeee=0"});
  cues.insert(cues.end(), 11, "blackmove=0");
  cues.emplace_back("wall");
  return cues;
}
std::vector<std::string> boatfly_cues() {
  std::vector<std::string> cues(12, "boatflying");
  cues.insert(cues.end(), {"crash", "quad", "partytime", "blownaway=0"});
  cues.insert(cues.end(), 24, "boatflying");
  cues.insert(cues.end(), {"deletion", "story:omegaboat=1"});
  return cues;
}
// The blade machine's ending runs on the scene's clock: the ally runs off at the first cue, the
// machine topples from tick 300 ("butts2" at 330), rises from 835 (the props go at "butts3", 870)
// and is taken away once the launch is over ("butts4", 1050). The repeated "carverclock" only
// spaces the cues.
std::vector<std::string> carver_ending_cues() {
  std::vector<std::string> cues = {"butts"};
  cues.insert(cues.end(), 9, "carverclock");
  cues.emplace_back("butts2");
  cues.insert(cues.end(), 17, "carverclock");
  cues.emplace_back("butts3");
  cues.insert(cues.end(), 5, "carverclock");
  cues.insert(cues.end(), {"butts4", "story:forest_carver3=1"});
  return cues;
}
// The cave ride: the six gadgets travel for about four and a half seconds before "silencing" ends
// the ride, and the cracks spread for three before the room moves on. The repeated "ridetime", a
// key nothing reads, only spaces the cues.
std::vector<std::string> cave_ride_cues() {
  std::vector<std::string> cues(8, "ridetime");
  cues.insert(cues.end(), {"silencing", "cracks2=0"});
  cues.insert(cues.end(), 5, "ridetime");
  cues.insert(cues.end(), {"stopnoise", "goroom"});
  return cues;
}
}  // namespace

const std::vector<PlaceholderScene>& placeholder_scenes() {
  static const std::vector<PlaceholderScene> scenes = {
      // The sniper duel's room: the meeting empties the party and drops the gate (roadblock 888),
      // fences the camera and switches the duel on; the scene after the duel switches it off and
      // raises the gate, lets the camera go and carries the protagonist back to the villager's
      // room (the fence held the view right of the gate, so the room's door, left of it, could
      // not be walked to: the view's edge, an exit into the room's own cell, came first). The
      // meeting stands the speaker of the sniper's lines (actor 3) at his post on the ledge, so
      // that his words stand over it.
      {"meet_alien", {"actor:3,1840,1424", "close", "close2", "close3"}},
      {"beat_alien", {"close5", "close6", "remove:close2", "room:house,40+"}},
      // The forest (the hunter's scenes, "ashboss" and "ashboss2", are hunter_scene() and
      // hunt_end_scene()): Lorcanzo's find puts up the secret and opens it;
      // the tower's approach moves the platforms and, at the gate, sends the protagonist in.
      {"lorcanzo", {"secrets", "secrets2", "story:-theveldrane=5"}},
      {"see_tower", {"bees", "bees2"}},
      // The clearing machine's arena: the boss scene shows the machine's rear and front parts
      // (opening the floor), starts the fight's clock and brings the camera to the arena; the
      // second script, the ending, sends the ally off, topples the machine, takes the props and the
      // machine away and ends the fight; the closing scene has no cue.
      {"carverboss", {"fanny3", "fanny", "start", "fanny2"}},
      {"carverboss2", carver_ending_cues()},
      {"carverboss3", {}},
      // The mass-attack fighters' arrival in house "27+": they leap to their sides of the arena,
      // and the second cue opens the fight 30 ticks on.
      {"varnholt", {"placements", "placements2"}},
      {"into_tower", {"sakbak"}},
      // Gavrosh's house and the cave below it: the arrival leads into the house's explosion, which
      // ends in "balls"; the return shows the protagonist again; the cave's first scene ends the
      // character switch; the last cave-story scene starts the soldier fight; the scene after the
      // cave boss's fight (its opening, "yeska_caveboss", is cave_boss_scene()) plays the aftermath
      // and takes the arena's two walls down (wall id -1), so that the way to the arena's door opens.
      {"gavrosh_start", {"explodehouse"}},
      {"gavrosh_house_2", {"balls"}},
      {"gavroshhouse_return", {"lo"}},
      {"gavrosh_house_cave", {"banana"}},
      {"yeska_cave1", {}},
      {"yeska_cave2", {}},
      {"yeska_cave3", {}},
      {"yeska_cave4", {"fightor"}},
      {"yeska_caveboss2", {"blubber", "balls", "wall_down:-1"}},
      // The cave boss's opening: the fight's intro starts.
      {"mountain_klonderb", {"e_active=1"}},
      // The mountain's scene rooms: the arrival seats the actors; the silver cave's fighter freezes
      // the controllers and dashes four times; the watch end's dash, party, prop clean-up and
      // clash; the machine scene's layer change and party.
      {"mountain1", {"dunmo"}},
      {"mountain_silver", {"silverbutt", "silfver1", "silfver2", "silfver3", "silfver4"}},
      {"mountain_watchend", {"fucksilver", "partytime", "delete", "demo_1_0"}},
      {"mountain_machine", {"butt"}},
      {"mountain_machine2", {"partytime"}},
      // The pit: the first scene is pit_scene(); the second, once the floor has carried him to the
      // top, drops him into the shaft "41+"; the third, at the shaft's top, walks him out into the
      // machine room "42+", where the chase starts.
      {"mountain_pit2", {"room:mountain,41+"}},
      {"mountain_pit3", {"room:mountain,42+"}},
      // The machine room: the captain's scene walks the protagonist in and takes the key; the ride's
      // scenes clear the wall props, break the rig, bring the eye up from below the floor to roll
      // along his line (its middle at y 376, where the boat phase holds it too) and move it in,
      // which starts the chase.
      {"mountain_captain", {"story:-capmount=1", "keysteal"}},
      {"mountain_pit4", {"buttsauce", "buttspray", "o_y=376", "buttjuice=0"}},
      // The boat phase's scene is boat_phase_scene().
      // The boat crash room "44+": the boat falls and lands on the scene's own clock (ticks 300 to
      // 350, spaced by "boatflying", a key no room reads), then the crash's burst, the quads, the
      // party's change and the eye blown away; the eye is taken away once it has burst, and the
      // wreck stays in the room.
      // The boat crash may be skipped: its landing leaves the party, the quads, the eye taken away
      // and the wreck for good, as the played scene does; the crash's debris and the eye's flight
      // are what a skip leaves out.
      {"mountain_boatfly", boatfly_cues(), true, {"quad", "partytime", "deletion", "story:omegaboat=1"}},
      // The Veldrane rooms: the camp's meeting, its entry (the companion brought to the front) and
      // the farewell.
      {"mountain_veldrane", {}},
      {"enter_veldrane", {"infront"}},
      {"mountain_yeska", {}},
      // The city's room 15: the meeting's roar (the view shakes, the music changes), then it hands
      // the creature fight over, raises the creature for its first attack and starts its
      // behaviour; the end scene grows the tree, whose quake a line calls out, fires the volley and
      // leads on to the street: the fight's arena walls stay in the room, and without the room
      // change they would hold the protagonist there for good. The lines are timed, so the scenes
      // run on past them to their cues.
      {"city_mother", {"story:citytalk4=2701", "text:2710", "quaker", "oedipuss", "stones=0", "pusstime"}},
      {"city_mother2", {"tree", "text:2780", "stern", "shoot1=0", "shoot2=0", "shoot3=0", "shoot4", "tree_end", "room:city,26+"}},
      // The city's other rooms: the visit's scenes, each leaving its room where one leads on.
      {"city_orrunfeld", {}},
      {"city_orrunfeld2", {"goroom"}},
      {"city_orrunfeld_leave", {"goroom"}},
      {"city_peaceout", {"goroom"}},
      // The gates' arrival and, after the carrier's landing, the way on; room 29's father raises
      // the smoke, doubles it, bursts it and stops it, then leaves.
      {"city_gates", {}},
      {"city_gates2", {"exited"}},
      {"city_father", {"smokin=-40", "smokin_s=0", "smokin2", "smokin4", "smokin3", "goroom"}},
      // The tower's elevator room: the ride's scene sends the watchman's dash down onto the
      // elevator and starts the third fight; the guards' scene runs beside the fight, which waits
      // for none of its keys; the scene after the guards' march makes the elevator work again.
      // Yeska and Tulvo's scene, once the black tower is behind them, asks to leave the tower.
      {"silver_elevator", {"silfver", "silverstart"}},
      {"silver_elevator_guards", {}},
      {"silver_elevator2", {"badink"}},
      {"tower_yeskatulvo", {"leaved"}},
      // The tower's story rooms. The prison's opening and escape scenes and the doctor's,
      // Grask's and the argument's scenes wait for nothing. The crafter's first scene hands over
      // the electrified wrench ("elecwrench"); the theater's play fades its players in
      // ("oedipus"); the black tower's first scene answers its cues in the room's order and calls
      // the second, which dashes the watchman past and leaves for the elevator.
      {"tower_begins", {}},
      {"tower_freed", {}},
      {"tower_freedcrafter", {"elecwrench"}},
      {"tower_freedcrafter2", {}},
      {"tower_grask", {}},
      {"doctor_tower", {}},
      {"tower_argument", {}},
      {"tower_theater", {"oedipus"}},
      {"tower_black", {"tosender", "demo_7_0", "demo_8_0", "demo_8_1", "demo_4_0", "tosender2", "tosender3", "opensdoors", "tiles",
                       "story:blacktower2=1"}},
      {"tower_black2", {"demo_4_1", "silverho", "silverho2", "leave"}},
      // The storm's second scene: the goop rises, then the beast's fight begins.
      {"darkbattle3", {"goopey", "itbegins"}},
      // The sword boss's room: the arrival's scene starts the fight, the closing scene leads home;
      // the lunch scene leaves for the next room.
      {"eastcon_gorwin", {"gorwin"}},
      {"eastcon_gorwin2", {"goroom"}},
      {"eastcon_lunchroom", {"goroom"}},
      // The storm's first scene shakes the view with its timed line and starts the brawler's second
      // fight; his fall's scene spills the goo, plants and sinks the tree and opens the arena's west
      // wall; the beast's end leads on to "20+", whose launch holds the protagonist while it poses
      // the ally and rumbles, and ends there: the room it leads on to, "21+", is not in the demo,
      // so the scene gives him back in "20+", whose sides hold him.
      {"darkbattle2", {"text:3132", "rainy", "secondfight=0"}},
      {"darkbattle2end", fallen_brawler_cues()},
      {"darkbattle3end", {"rainy2", "goroom"}},
      {"launch", {"posepimbrel", "launching"}, false, {}, true},
      // The brawler's arena: the opening scene switches his fight on.
      {"darkbattle", {"trigger_black"}},
      // The elevator shaft above it: the first visit's scene; the second visit's boards the lift.
      {"darkbattle_elevator", {}},
      {"darkbattle_elevator2", {"elevate=0"}},
      // The second fortress's rooms: the story scenes, those that end by leaving their room, and
      // room 7's smoke from the dying actor, its burst and the way out.
      {"eastcon_return", {"cat"}},
      {"eastcon_splitup", {}},
      {"eastcon_splitup2", {}},
      {"eastcon_wheresharrik", {}},
      {"eastcon_machine", {}},
      {"eastcon_trio", {"goroom"}},
      {"eastcon_yeska", {}},
      {"eastcon_launchroom1", {"goroom"}},
      {"eastcon_tavik", {}},
      {"eastcon_harrikpath", {}},
      {"eastcon_grey", {"smokin=-40", "smokin_s=0", "smokin2", "smokin4", "smokin3", "goroom"}},
      // The fire fighter's arrival: he drops in, the actors are made, the fight begins.
      {"eastcon_bluvanek", {"bluv_appear", "bluv_appear2", "bluv_end"}},
      // The gas boss's room: the arrival starts the fight; the closing scene (after the fight's
      // "endit") clears the gas, shows the reward notice, saves and lets itself be skipped.
      {"eastcon_trastel", {"startit"}},
      {"eastcon_trastel2", {"gas", "passcard", "checkingpoint", "beattrastel"}},
      // The final battle: the first opening calls out the ally's covering fire (her shot's sounds),
      // and it and the resumed one hand the fight over ("gofight" makes the attack timer, which
      // opens the stage and lets the opening state end); the
      // collapse's scene that the room loads beside them runs the nightmare for a few seconds,
      // stops it and sets the rider fighting ("cockfight").
      // The dream's end scene in the village's room "22+": wind, the darkening, Dunmo's line, the choice.
      // The dream's end takes down the walls of its arena, then Dunmo speaks and the choice waits.
      {"nightmare1", {"wall_down:" + std::to_string(box_class::room_wall), "windy", "startit", "lovetext", "choice"}},
      {"nightmare0", {"text:4010", "gofight"}},
      {"nightmare2", {"gofight"}},
      {"endbattle1", rider_fight_cues()},
      {"endbattle1_alt", rider_fight_cues()},
      // The station: the arrival's scenes and room "2+"'s walk wait for nothing (the meeting in
      // room "7+" is station_meeting_scene()); the escape opens the shuttle's door and, once it has launched (three spacer cues), goes home. Home room "21+":
      // the launch poses the ally, rumbles, brings the stars and burns the rocket up before it
      // leaves; the way home brings the debris and the turn, then lands.
      {"midway", {}},
      {"midway2", {}},
      {"midway3", {}},
      {"midway_leave", {"door", "shuttle_away1", "shuttle_away2", "shuttle_away3", "goroom"}},
      {"launch2", {"posepimbrel", "launching=2", "starz", "blue", "sky", "burnup", "goroom"}},
      {"midway_leave2", {"stones", "turn", "goroom"}},
      // The battle's end scenes (the ally's score picks the second): the rider's actor stands
      // again, the boss's button masher starts and, once the boss has slammed down, is released;
      // the goop, then the battle's completion leaves for the village.
      {"endbattle2", masher_ending_cues()},
      {"endbattle2_alt", masher_ending_cues()},
      // The island town: the soldiers' fight starts its kill quota and sends the guards off; once
      // the quota has run out the two end scenes play (the quota is the town room's: three of its
      // four soldiers, as its flag triggers set it): the first takes him to the laboratory (room
      // "4+"), where it hands over the upgraded wrench, and the room then plays the second; the
      // companion's walk-in ends with the joining-up; the white scene of room "27+" starts the
      // toppling row, then the scroll. The fight's opening saves the checkpoint first, at the
      // town's door before any step in: a death in the fight tries again there, the quota and the
      // soldiers still to come.
      {"veshfight", {"checkpoint", "startfight", "story:murderrate=3", "story:murderrate2=1"}},
      {"veshfight2", {"room:vesh,4+", "place:640,508", "galvawrench"}},
      {"veshfight3", {}},
      {"tulvo_taken4", {"joinup"}},
      // The boss room "29+": the fight's opening closes the door behind; the scene of the first
      // fired drum shocks the machine, opens the arena and starts the fight; the scene after the
      // defeat ends it (the beaten flag), stands the companion's actor, takes the bar away and winds
      // the roadblocks. White's scene there starts his timer; the move to the town holds the arms,
      // lowers the body, puts it back and ends the room's story.
      {"veshboss1", {"door"}},
      {"veshboss2", {"shocking", "door2", "startsozak"}},
      {"veshboss3", {"saveit", "door3", "door4", "door5"}},
      {"veshwhite", {"white"}},
      {"veshwhite2", {}},
      {"move_calvostra", {"stop_sozak", "movetown", "stop_sozak", "movetown3", "movetown4"}},
      {"move_calvostra2", {}},
      {"veshwhite5", {"white", "white2"}},
      // The desert's soldier camp: its cutscene past the camp's gate and the soldier friend's night
      // scene wait for no cue; each ends and hands the protagonist back.
      {"desert_soldiers_grey", {}},
      {"soldier_friend", {}},
      // Room "28+": the wall, its HUD piece gone, and after the left end the way on to "27+";
      // room "20+": the wall, the gunfire's start (its clock from 0), then the wall's break.
      // The laboratory's scenes of rooms "33+" and 6 have no cue; the vine door's scene opens it.
      {"tulvo_taken", {}},
      {"tulvo_taken2", {}},
      {"tulvo_taken3", {}},
      {"vinedoor", {"story:-vinedoor=3"}},
      // Room "30+": the agents' arrival ends by sending the protagonist to the boss room.
      {"veshagents", {"endut"}},
      {"veshwhite3", {"white", "white2"}},
      {"veshwhite4", {"white3"}},
      {"veshwhite6", {"white", "white2", "white3=0"}},
      {"veshwhite7", {"white5"}},
      // The blocker's introduction in the fortress: the arena door shows.
      {"veldrane_shieldboss", {"showdoor"}},
      // The section boss's sand pit: the way in, the introduction (the ally darkened, the roar,
      // the gate closed, then the fight), its second part, the boss's fall (the view handed back
      // to the protagonist, the gate lifted), and the scene after the victory. The fight's view
      // slides between x 1168 and 1392 and can be left there with him out of it: the fall's scene
      // gives it back to him at its first cue ("toggle_scroll" with its 0, the view following
      // him), so that it has eased onto him by the end, when he would otherwise stand past the
      // view's side, a way into the pit's own cell that loads it again.
      {"veldrane_presandpit", {}},
      {"veldrane_sandpit", {"darken", "demo_4_0", "close5", "startboss"}},
      {"veldrane_sandpit2", {"do:toggle_scroll", "close6"}},
      {"veldrane_sandpit3", {"quad"}},
      // The first area's story rooms: the return's crash landing (the fall, then the craft at
      // rest), the closing scenes that leave their rooms, the stranger's and the village's scenes,
      // and the ally's farewell that records the party.
      {"end_home", {"crashland", "crashland2"}},
      // (The way home's three closing scenes are written in full: village_closing_scene() and
      // the others.) The village's other closing, for the companion's best score, and the house's
      // visit and homecoming, which the house's closing follows in the same update.
      {"avslut_house3_alt", {}},
      {"yeska_visits", {}},
      {"end_gohouse", {}},
      {"see_alien", {}},
      {"sad_tavik", {}},
      {"sad_sumira", {}},
      {"harrik_to_gavrosh", {"boobs"}},
      // The homecoming and the street: the shaking house's scene; the cave ride ends ("silencing"),
      // the cracks are silenced and the room moves on; the reforestation grows its trees, sends
      // birds, runs the backdrop montage to the figure's row, strikes the pose and leaves; the
      // street's bar and doctor scenes have no cue. The village it leaves for is "3+", which the
      // story holds for the closing's "3+1" from the station's meeting on: the demo's street leads
      // to the ride from a new game, before any meeting, so the scene keeps that hold itself.
      {"gavrosh_house", {}},
      {"avslut_cave", cave_ride_cues()},
      {"avslut_forestation",
       {"treeees", "birbs=-100", "clearing", "clearing", "clearing", "clearing", "clearing", "clearing", "clearing",
        "pride", "story:blocky_3+=1", "goroom"}},
      {"community_center", {}},
      {"17_kestil", {}},
      {"doctor_sumira", {}},
      // The village square after the return home: the sad scenes end with the party's signal
      // ("done"); the boat scene has no cue.
      {"sad_yeska", {"done"}},
      {"sad_yeska2", {"done"}},
      {"kestil_boat", {}},
      // House 5+'s helicopter ride: the helicopter's control keys, which the ride steps while the
      // helicopter tilts in (the helicopter's fight leaves them in the room).
      {"house5_heli", {"heli_gox=0", "heli_movex=0", "heli_moveangle=0", "heli_mode2=0"}},
      // The strait's arena: the intro starts the summoner boss; the closing scene moves on to "7+",
      // whose aftermath shows the rock again.
      {"zelm1", {"zelmblitz"}},
      {"zelm2", {"zelmover"}},
      {"zelm3", {"rock"}},
      // Scenes the rooms load that no route of the demo waits on: the tower village's walk with
      // Yeska and Tulvo, the boat's second trip, and the first fortress's entry, notice, ark,
      // cells, meeting, syringe and transfer rooms.
      {"tower_yeskatulvo2", {"yeskatulvo_walk", "story:blacktower2=6"}},
      {"kestil_boat2", {}},
      {"enter_veldrane2", {}},
      {"info_veldrane", {}},
      {"veldrane_ark", {}},
      {"veldrane_cell", {}},
      {"veldrane_cell2", {}},
      {"veldrane_meet", {}},
      {"veldrane_syringe", {}},
      {"veldrane_transc", {}},
  };
  return scenes;
}
