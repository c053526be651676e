#include "game/dialogue/dialogue.h"
#include "game/frames/event_kit.h"

// Least body: the full behaviour (one typewriter step per character, the markup codes applied)
// comes with the dialogue subsystem, which replaces this file's body in place.
void skip_text_body(GameFrame& f) {
  value(*first_of(f, type_id::DialogueText), alt::DialogueText::read_position) = 0;
  FrameObject& anchor = *first_of(f, type_id::ViewAnchor);
  text(anchor, alt::ViewAnchor::dialogue_text_processed) = text(anchor, alt::ViewAnchor::dialogue_text);
}
