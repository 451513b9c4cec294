#!/usr/bin/python3
"""Today's course in the installed game on a real X server.

`zanvik --today` is started with Enter, left to draw its next enemy once the
first has passed, then steered with real X keys into the enemy; its run is
copied with Ctrl+C. The run's draws, as zanvik-replay plays its code, are
the draws of the course of the day in UTC, as the replay's `today DAY`
gives them, for as long as both games last: the day went from the desktop's
clock through the game's reset into its course.

Usage: today_on_x.py INSTALLED_ZANVIK ZANVIK_REPLAY
"""

import datetime
import json
import os
import subprocess
import time

import end_to_end as visit
import game_on_x as gx


def utc_day():
    return datetime.datetime.now(datetime.timezone.utc).date().isoformat()


def draws_of(replay, script):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    done = subprocess.run([replay], input=script, env=env, capture_output=True, text=True)
    gx.require(done.returncode == 0, f"zanvik-replay refused the script: {done.stderr}")
    return [json.loads(line)["random"] for line in done.stdout.splitlines()
            if line.startswith('{"random"')]


def played_today(server, binary, scratch):
    game = gx.Game(server, binary, scratch, args=("--today",))
    try:
        look = visit.title_look(game)
        visit.start_race(game, look)
        # Unsteered, the first enemy passes the car, and the next one is drawn.
        time.sleep(1)
        box = visit.drive_into_the_enemy(game)
        code = visit.copied_after_the_box(game, box, look)
        visit.closes_cleanly(game, "after a game of today's course")
        return code
    finally:
        game.kill()


def run(binary, scratch, replay):
    before = utc_day()
    with gx.XServer() as server:
        code = played_today(server, binary, scratch)
    # A game played across midnight (UTC) may have either day's course.
    days = sorted({before, utc_day()})
    played = draws_of(replay, f"play {code}\n")
    gx.require(played, "the run drew nothing")
    gx.step(f"a game of --today, copied by Ctrl+C, drew {len(played)} times")
    for day in days:
        course = draws_of(replay, f"today {day}\nclick Command1\ntick 100000\n")
        both = min(len(played), len(course))
        if played[:both] == course[:both]:
            gx.step(f"its draws are the course of {day} ({both} compared)")
            return
    raise AssertionError(f"the run's draws are not the course of {' or '.join(days)}")


if __name__ == "__main__":
    gx.main(run, extra=("ZANVIK_REPLAY",))
