#include "tools/content/demo_game_lines.h"

#include <string>
#include <utility>

#include "tools/content/dialogue_file_writer.h"

namespace {

struct Line {
  int id;
  const char* text;
};
struct Spoken {
  int id;
  const char* speaker;
  const char* text;
};

// What the characters say in the fights and the rooms: bubbles over their heads.
constexpr Line kSpeech[] = {
    // The village street: the villager's answers to his question, the group's talk, the crawl's end.
    {119, "Right, the usual then."}, {116, "Suit yourself."}, {118, "Ha! I knew it."}, {245, "Well, off you go."},
    {196, "Did you hear about the well?"}, {198, "They say it never runs dry."}, {200, "Until last week, that is."},
    {202, "Somebody should look into it."}, {204, "Not me, I've got a bad back."}, {206, "Don't look at me either."},
    {4020, "Got you! No sneaking past me."},
    // The first area's arena: the companion's hints.
    {219, "Aim first, then let go!"}, {220, "Its soft spot is showing. Shoot it now!"},
    {1120, "Over here!"},
    // The sniper duel: the sniper's bubbles.
    {996, "Down there! I see you!"}, {997, "Hold still..."}, {998, "Command, I have the target in sight."},
    {999, "Time to find some cover."},
    // The desert: the camp's box puzzle comments, the room of the talking soldier, the burrowing
    // fight's summon hint.
    {291, "Wrong box! Try again."}, {292, "Careful, the boss is watching."}, {293, "Faster! More boxes are coming."},
    {294, "Right box, wrong way. It still counts."}, {296, "Not that one, the top one!"},
    {297, "Wrong floor! The whole camp is going up!"}, {298, "Faster still!"}, {299, "That's the last box. Well done."},
    {367, "Halt! This camp is off limits."}, {337, "Call me with the beam, I'll charge it!"},
    // The train ride and the helicopter: Grask calls it in and takes his blows; its pilot's words.
    {442, "Up here! Get him off my train!"}, {444, "Ow! That stings."}, {445, "Is that all you've got?"},
    {446, "That bomb rattled my teeth!"}, {447, "Hey, watch the wrench!"},
    {448, "There you are! Nowhere to run on that roof!"}, {450, "Go on, throw that one back!"},
    {451, "Argh! A direct hit!"}, {454, "Too low! Pull up, pull up!"}, {453, "Get me out of this wreck!"},
    {452, "Eat this beam!"}, {455, "Up we go again!"},
    // The island town: answers, the night's line and the key hand-overs.
    {549, "Let's go, then."}, {566, "No? Oh well."}, {610, "It's getting dark. Stay close."},
    {689, "Here, take this key."}, {682, "You'll need this key."}, {677, "One more key for you."},
    // The forest caves: the house seen from above, the companion's first shot.
    {1142, "So that's the house from up here."}, {1214, "Nice shot! Keep it up."},
    // The mountain's rising pit.
    {1874, "The floor is moving!"}, {1875, "Keep climbing!"}, {1876, "Faster, it's catching up!"},
    {1877, "Almost at the top!"}, {1878, "We made it out."},
    // The hunt: the hunter's words.
    {2127, "Caught you!"}, {2128, "What was that noise?"}, {2129, "I heard something."}, {2130, "Who's there?"},
    {2131, "There you are!"}, {2132, "I see you!"}, {2133, "No hiding from me!"},
    {2134, "Something's in the grass..."}, {2135, "I can see you moving."}, {2136, "The grass won't save you."},
    {2137, "I'm done waiting!"}, {2138, "Enough of this game."}, {2139, "Crawling won't help you."},
    {2140, "Now where did it go?"}, {2141, "Time for a walk."}, {2142, "Let's try over here."},
    {2144, "Lucky shot."}, {2145, "Now I'm angry!"}, {2146, "Ow! What a shock!"},
    {2147, "Fully charged, here I come!"}, {2150, "I'll go easy on you."}, {4169, "Behind you! Turn around!"},
    // The city: the gates' bubble, the creature fight's seeds.
    {2624, "The bird has landed at the gates."}, {2743, "My seeds reached the rider!"},
    {2745, "The first seed is planted!"},
    // The second fortress's bosses and the storm.
    {3023, "The fire is out..."}, {3049, "Ugh... too much gas."}, {3059, "Psst... the sword boss is ahead."},
    {3182, "The glass is cracking!"}, {3183, "Hit the glass again!"}, {3184, "One more hit and it breaks!"},
    {3185, "Ugh, I feel sick..."}, {3192, "Got you in my grip!"}, {3206, "I'm with you! Let's take it down."},
    {3210, "That's the last of them!"},
    // The station, the nightmare (Dunmo's words as the dream ends, each chosen by a reply to his
    // questions: in love or not, 3470 and 3471; not staying the week; a mechanic or not, 3475 and
    // 3476, then 3481 and 3482), the fortresses' and the mass fighters' last words.
    {3377, "Eek! Something is wriggling in there!"},
    {3470, "Never been in love, you said. Then who are you fighting for?"},
    {3471, "You loved someone once. Hold on to that."}, {3474, "Staying the week, are we?"},
    {3475, "No mechanic, you said. You'd fix it all yourself."}, {3476, "You needed a mechanic. I'm right here."},
    {3481, "You'd rather be alone down here."}, {3482, "You're not alone down here."},
    {3636, "The door is open now."}, {4023, "Wuggel says hello."}, {3738, "And stay out!"},
    // The village: Adrovna's answers.
    {3965, "Thank you, dear."}, {3968, "Oh, never mind then."},
    // The desert camp's reward: the item zone its scene makes (the bombs). The island laboratory's
    // hand-over: the item zone its room makes (the upgraded wrench).
    {3590, "Bombs: the gun's second bullet kind."},
    {3587, "Upgraded wrench: two spins charge the arm."},
};

// The sword boss's taunts, one after each hit he takes: spoken by him (the fight's actor 1), so
// that the box stands over his head, where the fight places it, and not at the view's middle
// among the other lines.
constexpr Line kSwordBossTaunts[] = {
    {3087, "Too slow!"}, {3089, "Over here!"}, {3091, "Missed me!"}, {3093, "Is that your best?"},
    {3095, "Try to keep up!"}, {3097, "My blade is faster."}, {3099, "Still standing?"},
    {3100, "You'll tire before I do."}, {3101, "Enough games!"}, {3102, "Now you'll see my real speed!"},
};

// The talk zones the rooms' code writes: what each character says when the protagonist talks to
// them there.
constexpr Spoken kTalks[] = {
    {54, "Wenzi", "Lovely day for a walk."}, {92, "Wenzi", "Did you find what you were looking for?"},
    {72, "Brindox", "Step right up, friend."}, {88, "Sumira", "I keep watch over the street."},
    {89, "Klemmet", "Mind the steps, they're slippery."},
    {305, "Soldier", "Keep moving, the boxes won't carry themselves."}, {306, "Soldier", "No talking on duty."},
    {307, "Soldier", "Another day in the sand."},
    {570, "Mirrowen", "Have you thought about my question?"}, {3662, "Mirrowen", "Thank you again."},
    {3673, "Mirrowen", "Come back any time."}, {3658, "Mirrowen", "The shop is open."},
    {3660, "Mirrowen", "Welcome back to my shop."}, {3666, "Mirrowen", "Looking for something?"},
    {3671, "Mirrowen", "Everything must go!"},
    {712, "Lorcanzo", "White went that way."}, {713, "Lorcanzo", "Be careful in there."},
    {715, "Scientist", "The lab is this way."}, {804, "Scientist", "Fascinating specimen."},
    {805, "Scientist", "Don't touch anything."}, {914, "Scientist", "Rest now, you had quite a fall."},
    {1698, "Scientist", "Our work here is nearly done."}, {1699, "Scientist", "Thank you for your help."},
    {941, "Soldier", "The town is safe for now."}, {3682, "Soldier", "Move along."},
    {3687, "Soldier", "Orders are orders."},
    {1703, "Yeska", "Quick, get these seeds to the cells!"},
    {1984, "Plimsey", "Sit with me a while."}, {1985, "Fulgo", "Big night tonight, eh?"},
    {2032, "Sumira", "The square is that way."}, {2038, "Dremond", "The market is closed today."},
    {2039, "Nesrelle", "Have you seen my cat?"}, {2045, "Tulvo", "Welcome to the island."},
    {3932, "Varrowyn", "Hello there!"}, {3957, "Varrowyn", "Did you bring the pastries?"},
    {3980, "Varrowyn", "Thanks for the pastries!"}, {3988, "Varrowyn", "Sorry I'm late."},
    {4003, "Varrowyn", "Come on, the others are waiting."},
    {3960, "Adrovna", "Could you run an errand for me?"}, {3974, "Adrovna", "Is it done yet?"},
};

// The objectives the pause page shows: what to do next where the story stands.
constexpr Line kObjectives[] = {
    {1726, "Go outside and look around the village."},
    {1727, "Find Varrowyn in the village."},
    {1728, "Follow Varrowyn to the square."},
    {1740, "Win the fight in the square."},
    {1744, "Get out of the square."},
    {1741, "Meet the others at the village."},
    {1742, "Look for Harrik in the town."},
    {1743, "Talk to Kestil at the bar."},
    {2015, "Head back to the street."},
    {3603, "See the banner in the street."},
    {1729, "Find out where you are."},
    {1730, "Solve the camp's box puzzle."},
    {1731, "Escape from the desert camp."},
    {1732, "Look around the island town."},
    {1733, "Follow the music through the night."},
    {1734, "Find White."},
    {1735, "Deal with the shock machine."},
    {1736, "Catch up with the companion."},
    {1737, "Move the boxes out of the way."},
    {1738, "Leave the island."},
    {1739, "Find the lab."},
    {1745, "Explore the forest."},
    {2143, "Survive the hunt."},
    {2179, "Go through the doorway."},
    {2063, "Find the doctor."},
    {1746, "Get out of the cells."},
    {1747, "Escape from the tower."},
    {1748, "Climb the mountain."},
    {1766, "Get to the watch's end."},
    {1941, "Meet up in Veldrane."},
    {2191, "Reach the camp."},
    {1955, "Say goodbye."},
    {2558, "Head deeper into the fortress."},
    {2589, "Get into the city."},
    {2801, "Deal with the creature."},
    {2919, "Find the father."},
    {3004, "Reach the top of the fortress."},
    {3308, "Get to the station."},
    {3396, "Go home."},
};

// The pause pages' texts: the tweaks' names and descriptions, the crafting texts, the key items'
// names, the rewards and their notices.
constexpr Line kPageTexts[] = {
    // The tweak table: the header row's texts, then each tweak's name and description.
    {3513, "Fit tweaks into your stack slots."},
    {3499, "Spring Coil"}, {3502, "Jump a little higher."},
    {3500, "Iron Plate"}, {3503, "Take less damage."},
    {3501, "Quick Grip"}, {3504, "Swing the wrench faster."},
    {3505, "Long Fuse"}, {3508, "Bombs roll farther."},
    {3506, "Magnet Clip"}, {3509, "Loot comes to you."},
    {3637, "Steady Hand"}, {3638, "Shots fly straighter."},
    {3639, "Deep Lungs"}, {3640, "Hold your breath longer."},
    {3507, "Heart Bolt"}, {3510, "Heal a little over time."},
    {3514, "Heavy Head"}, {3515, "The wrench hits harder."},
    {3641, "Light Step"}, {3642, "Walk faster."},
    {3643, "Second Wind"}, {3644, "Recover faster after a hit."},
    {3645, "Sharp Eye"}, {3646, "See hidden loot."},
    {3647, "Thick Skin"}, {3648, "Spikes hurt less."},
    {3649, "Hot Barrel"}, {3650, "Shoot more often."},
    {3651, "Lucky Charm"}, {3652, "Find more loot."},
    {3653, "Odd Gear"}, {3654, "Nobody knows what this does."},
    {3511, "Tweaks"},
    {3517, "Make this tweak?"},
    {3519, "Nothing to make yet."},
    // The key items' names.
    {3560, "Rusty Key"}, {3561, "Blue Keycard"}, {3562, "Battery"}, {3563, "Shock Coil"},
    {3564, "Old Map"}, {3565, "Lamp Oil"}, {3566, "Bag of Seeds"}, {3567, "Pastry Box"},
    {3568, "Letter"}, {3661, "Shop Token"}, {3740, "Red Gem"}, {3741, "Green Gem"}, {3742, "Blue Gem"},
    {3743, "Crown"}, {3933, "Pastries"}, {3958, "Flower"}, {3959, "Ticket"},
    // The rewards and finds of the notice page: the name, then what it means.
    {3579, "A new stack slot!"}, {3580, "Fit one more tweak at a statue."},
    {3597, "You found some components."},
    {3704, "A new schematic: its parts can now be crafted."},
    {4154, "A schematic you already knew some of."},
    {3705, "Schematic: Quick Grip"},
    {3707, "Mirrowen's Gift"}, {3708, "The Soldiers' Reward"}, {3981, "Varrowyn's Thanks"},
    // The boss rush results: a best time.
    {4231, "New record!"},
};

// Who says the fights' bubbles: the scene actor (a Demo's id) the box stands over, or the speaker
// number the fight's own code places it by and closes it by, as each fight tests its lines'
// speaker. A speaker says one line at a time (game/dialogue): the next waits for the one on screen.
// The timed ones are taunts and calls that close by themselves a few seconds after they are read,
// so the next comes without the player's press.
struct SpeechSpeaker {
  int first, last;
  int speaker;
  bool timed;
};
constexpr SpeechSpeaker kSpeechSpeakers[] = {
    // The sniper duel: every bubble of the sniper's is speaker 3's, whose line on screen stops his
    // radio's clock and is closed before his next one.
    {996, 999, 3, false},
    // The train ride: Grask (actor 1) on the car, whose lines go when the helicopter comes and
    // when he is knocked down; the helicopter's calls beside it (actor 3, on its side), which go
    // with each strafing run and each hit. (Its pilot, actor 2 in the seat, says none: while he
    // talks the helicopter comes down to hover.)
    {442, 447, 1, false},
    {448, 455, 3, false},
    // The rising pit: Pimbrel, the pit scene's actor 2, calls out as the floor climbs.
    {1874, 1878, 2, true},
    // The hunt: its lines stand where the hunt opens them, high in the view's middle, one at a
    // time: the speaker without a marker (a marker over the hunter's actor would be one more
    // effect in its clearing, whose walk points come at random).
    {2127, 2150, 825, false},
    // Its hint of a hit from behind, which it opens at the same place: without the speaker it stood
    // at the view's middle, over the protagonist.
    {4169, 4169, 825, false},
    // The city creature's fight: the companion (14) over her figure.
    {2743, 2745, 14, false},
    // The storm's brawler: his taunts over him (actor 2 stays on the boss), and the ally's lines.
    {3182, 3192, 2, true},
    {3206, 3210, 0, true},
};
constexpr const char* kTimedSpeech = "{life015}";

const SpeechSpeaker* speech_speaker(int id) {
  for (const SpeechSpeaker& s : kSpeechSpeakers) {
    if (id >= s.first && id <= s.last) return &s;
  }
  return nullptr;
}

}  // namespace

void add_game_lines(DialogueFileWriter& dia) {
  for (const Line& l : kSpeech) {
    const SpeechSpeaker* who = speech_speaker(l.id);
    const std::string timed = who != nullptr && who->timed ? kTimedSpeech : "";
    const std::string commands = who != nullptr && who->speaker > 0 ? "whotalk\\" + std::to_string(who->speaker) : "";
    dia.line(l.id, "", timed + l.text, commands);
  }
  for (const Line& l : kSwordBossTaunts) dia.line(l.id, "", l.text, "whotalk\\1");
  for (const Spoken& s : kTalks) dia.line(s.id, s.speaker, s.text);
  // The texts of the pause pages take the menu pages' bubble style.
  for (const Line& l : kObjectives) dia.line(l.id, "", std::string("{bub03}") + l.text);
  for (const Line& l : kPageTexts) dia.line(l.id, "", std::string("{bub03}") + l.text);
}

namespace {

// The credits' headings and the lines under them, in the list's order.
constexpr Line kCredits[] = {
    {4034, "Quorvane"}, {4035, "A game of wrenches and wonder"},
    {4036, "Made by"}, {4037, "The Quorvane team"},
    {4038, "Music"}, {4039, "The Quorvane band"},
    {4144, "Sound"}, {4200, "Every clank and boom by the team"},
    {4042, "Thanks to"},
    {4201, "Our families"}, {4183, "Our friends"}, {4194, "The play testers"},
    {4184, "Everyone who lent a hand"}, {4185, "Everyone who lent an ear"}, {4186, "The cat"},
    {4187, "The coffee machine"}, {4188, "The night shift"}, {4189, "The morning shift"},
    {4190, "The early fans"}, {4191, "The late fans"}, {4192, "The forum regulars"},
    {4193, "The bug hunters"}, {4222, "And you, for playing"},
    {4043, "Also"}, {4199, "No wrenches were harmed"}, {4195, "in the making of this game"},
    // The two blocks shown with Japanese text.
    {4202, "Japanese edition"}, {4203, "Translation"}, {4212, "The translation team"},
    {4213, "Text"}, {4204, "The text team"}, {4214, "Editing"}, {4205, "The editing team"},
    {4215, "Checking"}, {4206, "The checking team"}, {4216, "Fonts"}, {4207, "The font team"},
    {4217, "Thank you, Japan"},
    {4208, "Publishing"}, {4209, "Producer"}, {4218, "The producer"}, {4210, "Marketing"},
    {4219, "The marketing team"}, {4211, "Support"}, {4220, "The support team"}, {4221, "And everyone else"},
    // The cast: the headings over the portraits.
    {4044, "The cast"}, {4130, "And the foes"},
    {4142, "Thank you for playing"}, {4143, "See you next time"},
};

}  // namespace

void add_credit_lines(DialogueFileWriter& dia) {
  auto credit = [&dia](int id, const std::string& text) { dia.line(id, "", "{bub03}" + text); };
  for (const Line& l : kCredits) credit(l.id, l.text);
  // The names under the portraits: the friends of portraits 1 to 57 (texts 4045 to 4074 for the
  // first 30, 4132 for the 31st, 4075 to 4099 for the 32nd to the 56th and 4100 for the 57th), the
  // foes of portraits 58 to 85 (texts 4102 to 4129) and the places of the last eight pictures
  // (texts 4133 to 4140).
  auto friend_no = [&](int id, int portrait) { credit(id, "Friend no. " + std::to_string(portrait)); };
  for (int n = 1; n <= 30; ++n) friend_no(4044 + n, n);
  friend_no(4132, 31);
  for (int n = 32; n <= 56; ++n) friend_no(4043 + n, n);
  friend_no(4100, 57);
  for (int id = 4102; id <= 4129; ++id) credit(id, "Foe no. " + std::to_string(id - 4101));
  for (int id = 4133; id <= 4140; ++id) credit(id, "Place no. " + std::to_string(id - 4132));
}
