#!/usr/bin/python3
"""The installed game made bigger, on a real X server of 1920 x 1080.

`zanvik --scale 9` asks for more than the screen holds and gets the most it
does, 3; Ctrl and - takes it a step down, and a real click at START's place
at scale 2 starts the race. `zanvik --fullscreen` fills the screen with the
game at scale 3, centred, black around it: clicks at 遊び方's and 戻る's
places there open and close the panel, F11 brings the window back and takes
the whole screen again, and closing it from there exits 0.

Usage: zoom_on_x.py INSTALLED_ZANVIK
"""

from Xlib import X

import end_to_end as visit
import game_on_x as gx

SCREEN = (1920, 1080)
# The panel's 戻る, inside its edge; 遊び方 below it, START at the bottom.
BACK_CENTRE = (250, 170)
HOW_TO_PLAY_CENTRE = (248, 200)
START_CENTRE = (248, 240)
CYAN = (0x80, 0xFF, 0xFF)


def scaled(rect, scale, origin=(0, 0)):
    left, top, width, height = rect
    return (origin[0] + left * scale, origin[1] + top * scale, width * scale, height * scale)


def pixels(game, rect):
    """A rectangle of the window's pixels, read alone: a whole screen is slow to read."""
    left, top, width, height = rect
    image = game.window.get_image(left, top, width, height, X.ZPixmap, 0xFFFFFFFF)
    return gx.Shot(image.data, width, height).region((0, 0, width, height))


def click(game, point, scale, origin=(0, 0)):
    """A real click at the middle of a form pixel's block."""
    x = origin[0] + point[0] * scale + scale // 2
    y = origin[1] + point[1] * scale + scale // 2
    game.xdo("mousemove", "--window", str(game.window.id), str(x), str(y), "click", "1")


def sized(game, size):
    return gx.wait_for(f"the window to be {size[0]} x {size[1]}",
                       lambda: game.client_size() == size, 5)


def settled(game, rect):
    def look():
        first = pixels(game, rect)
        second = pixels(game, rect)
        return first if first == second and len(set(first)) > 2 else None
    return gx.wait_for("the window to paint", look)


def whole_screen_look(game, origin):
    """Black around the game, the score bar at scale 3 where it should be."""
    def look():
        around = ((0, 0), (518, 500), (1401, 500), (500, 110), (960, 126), (1450, 150),
                  (960, 952), (1919, 1079))
        bar = scaled((140, 19, 20, 2), 3, origin)
        return (all(pixels(game, (x, y, 1, 1)) == [(0, 0, 0)] for x, y in around)
                and set(pixels(game, bar)) == {CYAN})
    gx.wait_for("black around the game and its score bar at scale 3", look, 5)


def scale_asked_too_large(server, binary, scratch):
    game = gx.Game(server, binary, scratch, args=("--scale", "9"))
    try:
        sized(game, (882, 825))
        gx.step("--scale 9 on a 1920 x 1080 screen: the window is 3 times the game's size")
        game.focus(game.window)
        game.press("ctrl+minus")
        size = (588, 550)
        sized(game, size)
        start = scaled(gx.START_RECT, 2)
        look = settled(game, start)
        gx.step("Ctrl and - took it to twice the game's size")
        click(game, START_CENTRE, 2)
        gx.wait_for("a click at START's place to start the race", lambda: gx.likeness(
            pixels(game, start), look) < 0.5, 5)
        gx.step("a click at START's place at scale 2 started the race")
        visit.closes_cleanly(game, "at scale 2 mid-race")
    finally:
        game.kill()


def whole_screen(server, binary, scratch):
    game = gx.Game(server, binary, scratch, args=("--fullscreen",))
    try:
        sized(game, SCREEN)
        origin = (519, 127)
        start = scaled(gx.START_RECT, 3, origin)
        look = settled(game, start)
        whole_screen_look(game, origin)
        gx.step("--fullscreen: the game at scale 3 in the middle of the screen, black around it")
        click(game, HOW_TO_PLAY_CENTRE, 3, origin)
        gx.wait_for("a click at 遊び方's place to open the panel over START", lambda: gx.likeness(
            pixels(game, start), look) < 0.5, 5)
        click(game, BACK_CENTRE, 3, origin)
        gx.wait_for("a click at 戻る's place to close the panel", lambda: gx.likeness(
            pixels(game, start), look) > 0.9, 5)
        gx.step("clicks at 遊び方's and 戻る's places at scale 3 opened and closed the panel")
        game.focus(game.window)
        game.press("F11")
        sized(game, gx.CLIENT_SIZE)
        game.press("F11")
        sized(game, SCREEN)
        settled(game, start)
        whole_screen_look(game, origin)
        gx.step("F11 brought the window back, and F11 took the whole screen again")
        visit.closes_cleanly(game, "from the whole screen")
    finally:
        game.kill()


def run(binary, scratch):
    with gx.XServer(f"{SCREEN[0]}x{SCREEN[1]}") as server:
        scale_asked_too_large(server, binary, scratch)
        whole_screen(server, binary, scratch)


if __name__ == "__main__":
    gx.main(run)
