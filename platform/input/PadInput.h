#pragma once

#include <array>
#include <cstdint>

namespace platform {

// One pad in the standard layout, as a backend reads it.
struct PadState {
    // The d-pad's left and right.
    bool left = false;
    bool right = false;
    // The bottom face button (A, ✕), the right one (B, ○), and Start.
    bool a = false;
    bool b = false;
    bool start = false;
    // The left stick across, from -1 (full left) to 1 (full right).
    double stickX = 0;
};

// A pad held like a second keyboard: each change of what it holds becomes
// the key down or up a keyboard would give, for the backend to hand to the
// window's input as it hands a key. The d-pad and the stick hold ← and →;
// A and Start hold Enter; B asks for the window's back button.
class PadInput {
public:
    struct Change {
        enum class Kind : std::uint8_t { KeyDown, KeyUp, Back };
        Kind kind = Kind::KeyUp;
        std::int16_t keyCode = 0;
    };
    // At most one change for each key the pad holds and one for B.
    class Changes {
    public:
        const Change* begin() const { return all_.data(); }
        const Change* end() const { return all_.data() + count_; }
        std::size_t size() const { return count_; }
        void add(Change change) { all_[count_++] = change; }

    private:
        std::array<Change, 4> all_{};
        std::size_t count_ = 0;
    };

    // The stick holds a key once past half its travel, and lets it go only
    // back inside this, so that a stick resting at the edge does not chatter.
    static constexpr double StickPress = 0.5;
    static constexpr double StickRelease = 0.4;

    // What changed since the pad was last read. Keys let go come before
    // keys pressed, so that rolling the stick across in one reading ends
    // steering the new way, not straight.
    Changes read(const PadState& pad);
    // The pad is gone: every key it held is let go.
    Changes unplugged() { return read(PadState{}); }

private:
    enum Held : std::uint8_t { Left, Right, Enter, Count };
    bool stick(bool held, double toward) const;

    std::array<bool, Held::Count> held_{};
    bool stickLeft_ = false;
    bool stickRight_ = false;
    bool back_ = false;
};

} // namespace platform
