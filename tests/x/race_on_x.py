#!/usr/bin/python3
"""A run raced in the installed game on a real X server.

zanvik-replay plays run-code.script and prints its game's run code.
`zanvik --race CODE` then gives the player that run's course: Enter starts
the race, real X keys hold the car clear for a while and then steer it into
the enemy, and after the GAME OVER
box the result is on standard output and in a small window of its own below
the game's, which leaves the game's caption alone; Ctrl+C copies the
player's run as a link to race. The copied run has the raced run's course:
zanvik-replay races it against the first and plays it to its box. A code
that cannot be raced is refused with one line on standard error and exit
status 2, before any window shows.

Usage: race_on_x.py INSTALLED_ZANVIK ZANVIK_REPLAY
"""

import json
import os
import re
import subprocess
import time

import end_to_end as visit
import game_on_x as gx
import watch_on_x as watched

RESULT = re.compile(r"^(you lasted longer than the run, by \d+ ticks?|"
                    r"the run lasted longer than you, by \d+ ticks?|"
                    r"you and the run lasted just as long): you \d+ ticks?, the run \d+ ticks?$")


def refused(server, binary, code):
    env = dict(os.environ, DISPLAY=server.name, QT_QPA_PLATFORM="xcb")
    done = subprocess.run([binary, "--race", code], env=env, capture_output=True, text=True,
                          timeout=20)
    gx.require(done.returncode == 2, f"--race {code!r} exited {done.returncode}")
    lines = done.stderr.splitlines()
    gx.require(len(lines) == 1 and lines[0].startswith("zanvik: "),
               f"--race {code!r} said: {done.stderr!r}")
    gx.step(f"--race {code[:40]!r}... refused: {lines[0]}")


def raced(server, binary, scratch, code):
    game = gx.Game(server, binary, scratch, args=("--race", code))
    try:
        look = visit.title_look(game)
        visit.start_race(game, look)
        # Right keeps the car clear of the first enemy, past the course's
        # first draws; then it is steered into the next.
        game.hold("Right")
        time.sleep(0.5)
        game.release("Right")
        box = visit.drive_into_the_enemy(game)
        visit.dismiss_with_enter(game, box)
        gx.wait_for("the race's result to show below the game",
                           lambda: game.viewable(gx.CAPTION + " race"), 5)
        gx.require(game.caption() == gx.CAPTION, f"the game's caption is {game.caption()!r}")
        gx.step("the result shows in a window of its own; the game's caption is as ever")
        game.focus(game.window)
        game.press("ctrl+c")
        link = gx.wait_for("Ctrl+C to put the race link on the clipboard", lambda: subprocess.run(
            ["xclip", "-o", "-selection", "clipboard"], env=game.xdo_env, capture_output=True,
            text=True).stdout, 5)
        gx.require("#race=" in link, f"Ctrl+C copied {link!r}")
        visit.closes_cleanly(game, "after a race")
        with open(game.stdout_path, encoding="utf-8") as out:
            said = out.read().splitlines()
        gx.require(len(said) == 1 and RESULT.match(said[0]), f"standard output said {said!r}")
        gx.step(f"standard output: {said[0]}")
        return link
    finally:
        game.kill()


def races_in_the_replay(replay, first, link):
    """The copied run and the first, played: the same draws while both last."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    traces = []
    # A script's # starts a comment: the link's code alone.
    copied = link.split("#race=")[-1]
    for script in (f"play {first}\ndismiss\n", f"play {copied}\ndismiss\n"):
        done = subprocess.run([replay], input=script, env=env, capture_output=True, text=True)
        gx.require(done.returncode == 0, f"zanvik-replay: {done.stderr}")
        traces.append([json.loads(line) for line in done.stdout.splitlines()])
    draws = [[line["random"] for line in trace if "random" in line] for trace in traces]
    common = min(len(draws[0]), len(draws[1]))
    gx.require(common > 0 and draws[0][:common] == draws[1][:common],
               "the raced game's draws are not the run's")
    gx.step(f"the copied run draws the run's draws: {common} in common")


def run(binary, scratch, replay):
    code = watched.run_code(replay)
    with gx.XServer() as server:
        refused(server, binary, code[:-1] + ("A" if code[-1] != "A" else "B"))
        refused(server, binary, "https://example.org/#race=<script>")
        link = raced(server, binary, scratch, "https://example.org/zanvik/#race=" + code)
    races_in_the_replay(replay, code, link)


if __name__ == "__main__":
    gx.main(run, extra=("ZANVIK_REPLAY",))
