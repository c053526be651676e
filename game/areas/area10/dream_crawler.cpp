// The dream creature's fourth variant, the crawler ("nmset" 4): it fades in where it stands, then
// crawls slowly to the left (the common NPC motion moves it) and hurts by touch. The only variant
// that can be hurt: 80 points of damage, or a crawl into the left 35 % of the view, start its
// defeat.

#include "game/areas/area10/dream_kit.h"
#include "game/areas/owner_bodies.h"
#include "game/kit/event_kit.h"
#include "game/kit/fight_tools.h"
#include "game/kit/state_steps.h"
#include "game/objects/alterable_names/enemy_objects.h"
#include "runtime/scene/sprite.h"

namespace {

namespace N = alt::NPC;
namespace D = alt::DreamCreatureBody;

// The crawler's state (DreamCreatureBody value 22).
enum class CrawlerState : int { crawling = 0, defeated = 4 };

constexpr double kCrawlJitter = 0.4, kDefeatHealth = 1000, kLeftEdge = 0.35;
const char* const kCrawlerWeaknesses = "1,1,1,1,1,1,100,1,1,1,1";

void end_crawl(FrameObject& npc, FrameObject& body) {
  start_dream_defeat(body);
  body.color.a = kOpaque;
  text(npc, N::weaknesses).clear();
}

void run_dream_crawl(GameFrame& f, FrameObject& npc, FrameObject& body) {
  if (value(body, D::state_timer) < kDreamFadedIn && fade_in_dream_body(body)) {
    value(body, D::state_timer) = kDreamFadedIn;
    value(npc, N::seeme) = 1;
    text(npc, N::weaknesses) = kCrawlerWeaknesses;
  }
  if (npc.exact_x <= global_number(f, global_value::view_width) * kLeftEdge) end_crawl(npc, body);
  if (value(npc, N::health) <= kDefeatHealth) end_crawl(npc, body);
}

void crawling_step(GameFrame& f, FrameObject& npc, FrameObject& body) {
  value(npc, N::moving) = 1;
  value(body, D::state_timer) += frame_units();
  value(body, D::jitter_amplitude) = kCrawlJitter;
  run_dream_crawl(f, npc, body);
}

using CrawlerStep = void (*)(GameFrame&, FrameObject& npc, FrameObject& body);
constexpr StateStep<CrawlerState, CrawlerStep> kCrawlerSteps[] = {
    {CrawlerState::crawling, crawling_step},
};

}  // namespace

void run_dream_variant4(GameFrame& f, FrameObject& npc, FrameObject& body) {
  run_state_step(kCrawlerSteps, state_in<CrawlerState>(value(body, D::state)), f, npc, body);
  if (value(body, D::state) != kDreamDefeated && value(body, D::state_timer) >= kDreamFadedIn && npc.overlaps(protagonist(f))) {
    dream_contact_box(f);
  }
}
