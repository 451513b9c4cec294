#!/usr/bin/env python3
"""Writes a replay script for one long seeded game: TICKS ticks and more of a
single race, steered left and right a few ticks at a time over the right half
of the road. Its random draws are queued from a small generator of our own
within [0.2, 0.5): every enemy car then comes back with a drift of -30 to -1
and every bend is a gentle left one or straight, so that the enemy, which
starts each pass at 2000, only ever moves left and never reaches a car kept
right of 2400. Nothing ends the game, and far into it the score is a sum of
a hundred thousand 0.01s and the enemy car moves thousands a tick.

usage: long_game.py SEED TICKS > long.script
"""
import sys

CAR_START, LEFT_MOST, RIGHT_BOUND, RIGHT_RETURN, STEP = 2000, 2500, 4000, 3950, 100


def main():
    seed, ticks = int(sys.argv[1]), int(sys.argv[2])
    state = seed or 1

    def draw(n):
        # xorshift64: the same numbers on every machine and Python version.
        nonlocal state
        state ^= (state << 13) & 0xFFFFFFFFFFFFFFFF
        state ^= state >> 7
        state ^= (state << 17) & 0xFFFFFFFFFFFFFFFF
        return state % n

    out = [f"seed {seed}"]
    # One draw at most for each tick and each bend.
    draws = [f"0.{2000 + draw(3000)}" for _ in range(ticks + ticks // 100 + 100)]
    for i in range(0, len(draws), 100):
        out.append("random " + " ".join(draws[i : i + 100]))

    # Out of the first enemy's way at once, then wander.
    out += ["click Command1", "keydown right", "tick 10", "keyup right"]
    carx, asked = CAR_START + 10 * STEP, 10
    while asked < ticks:
        way = draw(3) - 1
        count = 1 + draw(30)
        if way < 0:
            count = min(count, (carx - LEFT_MOST) // STEP)
            if count == 0:
                continue
        for _ in range(count):
            carx += way * STEP
            if carx > RIGHT_BOUND:
                carx = RIGHT_RETURN
        key = {-1: "left", 1: "right"}.get(way)
        if key:
            out.append(f"keydown {key}")
            if draw(4) == 0:
                out.append(f"keydown {key} repeat")
        out.append(f"tick {count}")
        if key:
            out.append(f"keyup {key}")
        asked += count
    out.append("state")
    sys.stdout.write("\n".join(out) + "\n")


main()
