/*
 * Turns successive pad readings into key changes by comparing each with the state kept from the
 * last. Several inputs share a key, so it goes up only once all of them have let go.
 */
#include "platform/input/PadInput.h"

#include "platform/input/KeyCode.h"

namespace platform {

bool PadInput::stick(bool held, double toward) const
{
    // A stick at 0.45 keeps a key already held but does not press a new one, which takes more than
    // 0.5.
    return toward > (held ? StickRelease : StickPress);
}

PadInput::Changes PadInput::read(const PadState& pad)
{
    stickLeft_ = stick(stickLeft_, -pad.stickX);
    stickRight_ = stick(stickRight_, pad.stickX);
    const std::array<bool, Held::Count> now{pad.left || stickLeft_, pad.right || stickRight_,
                                            pad.a || pad.start};
    static constexpr std::array<std::int16_t, Held::Count> keys{KeyCode::Left, KeyCode::Right,
                                                                KeyCode::Enter};
    using Kind = Change::Kind;
    Changes changes;
    for (bool pressing : {false, true})
        for (int key = 0; key < Held::Count; ++key)
            if (now[key] != held_[key] && now[key] == pressing)
                changes.add({pressing ? Kind::KeyDown : Kind::KeyUp, keys[key]});
    held_ = now;
    // Only the press counts: B held over many readings gives one Back, and letting it go gives
    // none.
    if (pad.b && !back_)
        changes.add({Kind::Back, 0});
    back_ = pad.b;
    return changes;
}

} // namespace platform
