#!/usr/bin/python3
"""A run watched in the installed game on a real X server.

zanvik-replay plays run-code.script and prints its game's run code, as a
player's Ctrl+C would copy it. `zanvik --watch CODE` then plays that run by
itself: START goes without a key, and the GAME OVER box comes up, with
nothing said on standard error, which is where the game would say that the
run ended at another tick or score than its code says. The player holds
Right all the while, and the run plays out as recorded all the same: the
player's keys do not steer it. Once the box is closed with Enter the title
screen is back, Enter starts a race of the player's own and Left steers it.

Usage: watch_on_x.py INSTALLED_ZANVIK ZANVIK_REPLAY
"""

import json
import os
import subprocess
import time

import end_to_end as visit
import game_on_x as gx

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "replays", "run-code.script")


def run_code(replay):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    out = subprocess.run([replay, SCRIPT], env=env, check=True, capture_output=True,
                         text=True).stdout
    return next(json.loads(line)["lastrun"] for line in out.splitlines() if '"lastrun"' in line)


def watch(server, binary, scratch, code):
    game = gx.Game(server, binary, scratch, args=("--watch", code))
    try:
        game.focus(game.window)
        game.hold("Right")
        try:
            box = gx.wait_for("the run to reach its GAME OVER box",
                              lambda: game.viewable(gx.BOX_TITLE), 20)
        finally:
            game.release("Right")
        visit.check_box(game, box)
        gx.step("the run played by itself to its GAME OVER box, Right held all the while")
        visit.dismiss_with_enter(game, box)
        look = visit.title_look(game)
        gx.step("Enter closed the box: the title screen is back")
        visit.start_race(game, look)
        before, after = visit.hold_left_until_the_car_moves(game)
        gx.step(f"a race of the player's own: Left moved the car from x {before} to x {after}")
        visit.closes_cleanly(game, "after watching a run")
    finally:
        game.kill()


def run(binary, scratch, replay):
    code = run_code(replay)
    gx.step(f"run-code.script's game: {code}")
    with gx.XServer() as server:
        watch(server, binary, scratch, code)
        watch(server, binary, scratch, "https://example.org/zanvik/#run=" + code)


if __name__ == "__main__":
    gx.main(run, extra=("ZANVIK_REPLAY",))
