#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class CommandButton;
class Form;
class Image;
class Timer;

// What a recorder and a playback learn from the game itself, and nowhere
// else: which rules of the game it plays, the button that starts a game,
// what a new game carries over from the last, and the score its end shows.
class RunGame {
public:
    virtual ~RunGame() = default;

    virtual Form& form() = 0;
    // Changes whenever a run recorded before would play out differently.
    virtual std::uint32_t rules() const = 0;
    // Its click starts a game: a run goes from there to the game's end.
    virtual CommandButton& start() = 0;
    // What the next game inherits, in the game's own order.
    virtual std::vector<std::int32_t> carried() const = 0;
    // Sets what a game inherits; false, and nothing set, for values that no
    // game of these rules could have carried over.
    virtual bool carry(const std::vector<std::int32_t>& values) = 0;
    // The Timer whose ticks are the game's.
    virtual Timer& clock() = 0;
    // The Images that show the player's car, the lowest first.
    virtual std::vector<const Image*> car() const = 0;
    // The score the game's end shows.
    virtual std::int32_t score() const = 0;
    // Ends a game under way with no end of its own, no box and no score,
    // and brings the window back to its title screen through its own reset;
    // nothing while an event procedure is still running.
    virtual void abandon() = 0;
    // Another game of the same rules, on its title screen in a window that
    // no one sees: no screen, no box, no trace, no recorder. A run played
    // there tells how it ends, or races as a ghost beside this game, and
    // touches nothing here. Null where the game makes none.
    virtual std::unique_ptr<RunGame> unseen() const { return nullptr; }
};

} // namespace platform
