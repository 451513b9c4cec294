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

Then a game of the player's own, steered with real X keys into the enemy:
Ctrl+C copies its run code to the X clipboard, and the code plays to the
same end (tick and score) in zanvik-replay and again in the window.

Usage: watch_on_x.py INSTALLED_ZANVIK ZANVIK_REPLAY
"""

import json
import os
import subprocess
import time

import end_to_end as visit
import game_on_x as gx

TESTS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCRIPT = os.path.join(TESTS, "replays", "run-code.script")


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


def played_and_copied(server, binary, scratch):
    """A game played with X keys to its box, then copied with Ctrl+C."""
    game = gx.Game(server, binary, scratch)
    try:
        look = visit.title_look(game)
        visit.start_race(game, look)
        visit.hold_left_until_the_car_moves(game)
        box = visit.drive_into_the_enemy(game)
        code = visit.copied_after_the_box(game, box, look)
        visit.closes_cleanly(game, "after copying the run")
        return code
    finally:
        game.kill()


def plays_in_the_replay(replay, code):
    """zanvik-replay plays the run to its box, or says where it went otherwise."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    done = subprocess.run([replay], input=f"play {code}\ndismiss\n", env=env,
                          capture_output=True, text=True)
    gx.require(done.returncode == 0, f"zanvik-replay could not play it: {done.stderr}")
    box = [json.loads(line)["msgbox"] for line in done.stdout.splitlines() if '"msgbox"' in line]
    gx.require(len(box) == 1, f"the played run opened {len(box)} boxes")
    return box[0]["prompt"]


def run(binary, scratch, replay):
    code = run_code(replay)
    gx.step(f"run-code.script's game: {code}")
    with gx.XServer() as server:
        watch(server, binary, scratch, code)
        watch(server, binary, scratch, "https://example.org/zanvik/#run=" + code)
        played = played_and_copied(server, binary, scratch)
        gx.step(f"a game played with X keys, copied by Ctrl+C: {played}")
        score = plays_in_the_replay(replay, played)
        gx.step(f"zanvik-replay plays it to its box as recorded: {score}")
        watch(server, binary, scratch, played)


if __name__ == "__main__":
    gx.main(run, extra=("ZANVIK_REPLAY",))
