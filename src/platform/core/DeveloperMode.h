#pragma once

namespace engine {

// Whether the game runs for a developer (`--dev`): shortcuts that skip or end play or hand out
// rewards live only then, so a stray key on a player's keyboard does nothing. Off unless the
// command line turns it on; tests turn it on where they exercise those shortcuts.
class DeveloperMode {
public:
    static bool Enabled() { return enabled_; }
    static void SetEnabled(bool value) { enabled_ = value; }

private:
    static inline bool enabled_ = false;
};

}  // namespace engine
