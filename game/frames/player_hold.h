#pragma once
// Holding and releasing the protagonist: function groups that scripted sequences, room events,
// bosses and menus call to take the protagonist out of the player's hands and give it back. All
// three are gated by the Level's function-groups flag (a closed gate makes a call a no-op).

class GameFrame;

// Mother anilock, dirlock and stop := 1; Tavik shooting := 0.
void lock_player(GameFrame& f);
// Mother anilock, dirlock and stop := 0.
void unlock_player(GameFrame& f);
// Back to a neutral state (zero_player_state_body, with the rest of the holding code).
void zero_player_state(GameFrame& f);
