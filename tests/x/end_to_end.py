#!/usr/bin/python3
"""The installed game on a real X server with real X input.

A player's whole visit: the window maps with its caption and fixed client
size, Enter starts the race, holding Left moves the car on screen, driving
into the blue enemy brings up the GAME OVER box, Enter dismisses it and START
comes back. Closing the window ends the game with exit code 0 and nothing on
standard error in each place a player may close it: on the title screen,
mid-race, and while the GAME OVER box is open.

Usage: end_to_end.py INSTALLED_ZANVIK
"""

import subprocess
import time

import game_on_x as gx


def title_look(game):
    """START as the title screen shows it, once the window has painted."""
    def settled():
        first = game.shot().region(gx.START_RECT)
        time.sleep(0.05)
        second = game.shot().region(gx.START_RECT)
        return first if first == second and len(set(first)) > 2 else None
    return gx.wait_for("the title screen to paint", settled)


def start_shown(game, look):
    return gx.likeness(game.shot().region(gx.START_RECT), look) > 0.9


def start_race(game, look):
    game.focus(game.window)
    game.press("Return")
    gx.wait_for("Enter to start the race and hide START",
                lambda: gx.likeness(game.shot().region(gx.START_RECT), look) < 0.5, 5)


def hold_left_until_the_car_moves(game):
    before = gx.wait_for("the car on screen", lambda: game.shot().car_left(), 5)
    game.hold("Left")
    def moved():
        # Two ticks' worth at least: 100 twips, about 6.7 pixels, a tick.
        now = game.shot().car_left()
        return now if now is not None and now <= before - 13 else None

    try:
        after = gx.wait_for("the car to move left while Left is held", moved, 5)
    finally:
        game.release("Left")
    return before, after


def drive_into_the_enemy(game, timeout=60):
    """Steers at the blue car until they meet; returns the GAME OVER box."""
    held = None
    deadline = time.monotonic() + timeout
    try:
        while True:
            box = game.viewable(gx.BOX_TITLE)
            if box:
                return box
            gx.require(time.monotonic() < deadline,
                       f"no GAME OVER within {timeout} s of chasing the enemy")
            gx.require(game.running(), "the game ended while racing")
            shot = game.shot()
            car, enemy = shot.car_left(), shot.enemy_centre()
            want = None
            if car is not None and enemy is not None:
                middle = car + 15
                want = "Left" if enemy < middle - 3 else "Right" if enemy > middle + 3 else None
            if want != held:
                if held:
                    game.release(held)
                if want:
                    game.hold(want)
                held = want
    finally:
        if held:
            game.release(held)


def check_box(game, box):
    transient = box.get_wm_transient_for()
    gx.require(transient is not None and transient.id == game.window.id,
               "the GAME OVER box does not belong to the game's window")


def dismiss_with_enter(game, box):
    # The box takes the keyboard as it opens; give it a moment before
    # stepping in as a window manager would.
    try:
        gx.wait_for("the box to take the keyboard", lambda: game.has_focus(box), 2)
    except AssertionError:
        gx.step("the box did not take the keyboard by itself: focusing it")
        game.focus(box)
    game.press("Return")
    gx.wait_for("Enter to dismiss the GAME OVER box",
                lambda: game.viewable(gx.BOX_TITLE) is None, 5)


def copied_after_the_box(game, box, look):
    """Closes the GAME OVER box with Enter and copies the game's run with
    Ctrl+C on the title screen: the code or link the X clipboard then holds."""
    dismiss_with_enter(game, box)
    gx.wait_for("START to come back", lambda: start_shown(game, look), 5)
    game.focus(game.window)
    game.press("ctrl+c")
    return gx.wait_for("Ctrl+C to put the run on the clipboard", lambda: subprocess.run(
        ["xclip", "-o", "-selection", "clipboard"], env=game.xdo_env, capture_output=True,
        text=True).stdout, 5)


def closes_cleanly(game, where):
    game.close()
    code, err = game.wait_exit()
    gx.require(code == 0, f"closing {where}: exit code {code}")
    gx.require(err == "", f"closing {where}: standard error said:\n{err}")
    gx.step(f"closing {where}: exit code 0, standard error empty")


def whole_visit(server, binary, scratch):
    game = gx.Game(server, binary, scratch)
    try:
        gx.require(game.caption() == gx.CAPTION, f"caption is {game.caption()!r}")
        gx.require(game.client_size() == gx.CLIENT_SIZE,
                   f"client area is {game.client_size()}")
        gx.require(game.size_hints() == (gx.CLIENT_SIZE, gx.CLIENT_SIZE),
                   f"the window's size is not fixed: {game.size_hints()}")
        gx.step("the window maps as ザンヴィク, 294 x 275, fixed")
        look = title_look(game)
        start_race(game, look)
        gx.step("Enter started the race")
        before, after = hold_left_until_the_car_moves(game)
        gx.step(f"holding Left moved the car from x {before} to x {after}")
        box = drive_into_the_enemy(game)
        check_box(game, box)
        gx.step("the car met the enemy: GAME OVER is up")
        dismiss_with_enter(game, box)
        gx.wait_for("START to come back", lambda: start_shown(game, look), 5)
        gx.step("Enter dismissed the box and the title screen came back")
        start_race(game, look)
        gx.require(game.viewable(gx.BOX_TITLE) is None and game.running(),
                   "the second race is not on")
        closes_cleanly(game, "mid-race")
    finally:
        game.kill()


def close_on_the_title_screen(server, binary, scratch):
    game = gx.Game(server, binary, scratch)
    try:
        title_look(game)
        closes_cleanly(game, "on the title screen")
    finally:
        game.kill()


def close_while_the_box_is_open(server, binary, scratch):
    game = gx.Game(server, binary, scratch)
    try:
        start_race(game, title_look(game))
        drive_into_the_enemy(game)
        closes_cleanly(game, "while GAME OVER is up")
    finally:
        game.kill()


def run(binary, scratch):
    started = time.monotonic()
    with gx.XServer() as server:
        gx.step(f"Xvfb on display {server.name}")
        whole_visit(server, binary, scratch)
        close_on_the_title_screen(server, binary, scratch)
        close_while_the_box_is_open(server, binary, scratch)
    gx.step(f"done in {time.monotonic() - started:.1f} s")


if __name__ == "__main__":
    gx.main(run)
