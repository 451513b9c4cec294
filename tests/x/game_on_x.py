"""The installed game on a real X server (Xvfb), played with real X input.

Shared by every program in this folder: an X server of its own on a free
display, and a player who reads the window's pixels, presses keys through the
X server's XTEST extension (xdotool) and closes the window as a window
manager's close box does.
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

try:
    from Xlib import X, display, error, protocol
except ImportError:
    sys.exit("python3-xlib is missing: run scripts/install-deps.sh")

# The client area: 4410 x 4125 twips at 15 twips a pixel.
CLIENT_SIZE = (294, 275)
CAPTION = "ザンヴィク"
BOX_TITLE = "GAME OVER"
# "START" and "遊び方" in pixels (left, top, width, height).
START_RECT = (216, 224, 65, 33)
# Rows of the car body's top (Top 3000 twips): only the player's car is pure red there.
CAR_ROWS = range(200, 205)
CAR_RED = (255, 0, 0)
ENEMY_BLUE = (0, 0, 255)
# Below the score bar.
ROAD_TOP = 29
# The X server's screen, unless a test asks for another.
SCREEN = "640x480"


def step(message):
    print(f"[{time.strftime('%H:%M:%S')}] {message}", flush=True)


def wait_for(what, probe, timeout=10.0, interval=0.02):
    """Polls probe until it returns something true; fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"gave up after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


def require(condition, message):
    if not condition:
        raise AssertionError(message)


class XServer:
    """Xvfb on the first free display, which it reports itself."""

    def __init__(self, screen=SCREEN):
        self.screen = screen

    def __enter__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.screen}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        require(number.isdigit(), "Xvfb reported no display")
        self.name = f":{number}"
        self.connection = display.Display(self.name)
        return self

    def __exit__(self, *exc):
        self.connection.close()
        self.process.terminate()
        self.process.wait(timeout=10)

    def atom(self, name):
        return self.connection.intern_atom(name)


class Game:
    """One run of the game on the X server, from start to exit."""

    def __init__(self, server, binary, scratch, wrapper=(), args=()):
        self.server = server
        self.x = server.connection
        home = tempfile.mkdtemp(prefix="home-", dir=scratch)
        runtime = tempfile.mkdtemp(prefix="runtime-", dir=scratch)
        os.chmod(runtime, 0o700)
        # A plain desktop session's environment, in an empty home: no session
        # manager, no X authority file, nothing of the machine's own desktop;
        # the sanitizers' settings for a sanitizer build.
        passed_on = ("LC_", "ASAN_", "LSAN_", "UBSAN_")
        env = {name: value for name, value in os.environ.items()
               if name in ("PATH", "LANG") or name.startswith(passed_on)}
        env.update(DISPLAY=server.name, QT_QPA_PLATFORM="xcb", HOME=home,
                   XDG_RUNTIME_DIR=runtime)
        self.cwd = tempfile.mkdtemp(prefix="cwd-", dir=scratch)
        self.stderr_path = os.path.join(scratch, f"stderr-{os.getpid()}-{time.monotonic_ns()}")
        self.stdout_path = self.stderr_path.replace("stderr-", "stdout-")
        self.xdo_env = env
        with open(self.stderr_path, "wb") as stderr, open(self.stdout_path, "wb") as stdout:
            self.process = subprocess.Popen([*wrapper, binary, *args], cwd=self.cwd, env=env,
                                            stdin=subprocess.DEVNULL,
                                            stdout=stdout, stderr=stderr)
        try:
            self.window = wait_for("the game's window to map", self.first_window, 20)
        except BaseException:
            self.kill()
            raise

    def first_window(self):
        require(self.running(), "the game ended before its window showed")
        return self.viewable(CAPTION)

    # The X side -------------------------------------------------------------

    def viewable(self, title):
        """The mapped top-level window with that title, or None."""
        net_name = self.server.atom("_NET_WM_NAME")
        utf8 = self.server.atom("UTF8_STRING")
        for window in self.x.screen().root.query_tree().children:
            try:
                if window.get_attributes().map_state != X.IsViewable:
                    continue
                name = window.get_full_property(net_name, utf8)
            except error.XError:
                continue
            if name and name.value.decode("utf-8") == title:
                return window
        return None

    def caption(self):
        prop = self.window.get_full_property(self.server.atom("_NET_WM_NAME"),
                                             self.server.atom("UTF8_STRING"))
        return prop.value.decode("utf-8") if prop else None

    def client_size(self):
        geometry = self.window.get_geometry()
        return (geometry.width, geometry.height)

    def size_hints(self):
        hints = self.window.get_wm_normal_hints()
        return ((hints.min_width, hints.min_height), (hints.max_width, hints.max_height))

    def shot(self):
        """The client area's pixels as the screen shows them."""
        width, height = CLIENT_SIZE
        image = self.window.get_image(0, 0, width, height, X.ZPixmap, 0xFFFFFFFF)
        require(len(image.data) == width * height * 4, "expected 32-bit pixels from Xvfb")
        return Shot(image.data, width, height)

    def xdo(self, *args):
        subprocess.run(["xdotool", *args], env=self.xdo_env, check=True,
                       stdout=subprocess.DEVNULL)

    def focus(self, window):
        """Gives a window the keyboard, as a window manager does on a click."""
        self.xdo("windowfocus", "--sync", str(window.id))

    def has_focus(self, window):
        return self.x.get_input_focus().focus.id == window.id

    def press(self, key):
        self.xdo("key", key)

    def hold(self, key):
        self.xdo("keydown", key)

    def release(self, key):
        self.xdo("keyup", key)

    def close(self):
        """Sends WM_DELETE_WINDOW, the request behind a window manager's close box."""
        message = protocol.event.ClientMessage(
            window=self.window, client_type=self.server.atom("WM_PROTOCOLS"),
            data=(32, [self.server.atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        self.window.send_event(message, event_mask=X.NoEventMask)
        self.x.sync()

    # The process side -------------------------------------------------------

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=10):
        try:
            code = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise AssertionError(f"the game was still running {timeout} s after closing")
        with open(self.stderr_path, "rb") as stderr:
            return code, stderr.read().decode("utf-8", "replace")

    def kill(self):
        if self.running():
            self.process.kill()
            self.process.wait()


class Shot:
    """A grab of the client area, pixel by pixel."""

    def __init__(self, data, width, height):
        self.data, self.width, self.height = data, width, height

    def pixel(self, x, y):
        i = (y * self.width + x) * 4
        return (self.data[i + 2], self.data[i + 1], self.data[i])

    def region(self, rect):
        left, top, width, height = rect
        return [self.pixel(x, y) for y in range(top, top + height)
                for x in range(left, left + width)]

    def car_left(self):
        """The leftmost pixel of the player's red car body, or None."""
        xs = [x for y in CAR_ROWS for x in range(self.width) if self.pixel(x, y) == CAR_RED]
        return min(xs) if xs else None

    def enemy_centre(self):
        """The middle of the blue enemy car's columns on the road, or None."""
        xs = [x for y in range(ROAD_TOP, self.height, 2) for x in range(self.width)
              if self.pixel(x, y) == ENEMY_BLUE]
        return (min(xs) + max(xs)) / 2 if xs else None


def likeness(a, b):
    """The share of pixels two regions have alike."""
    return sum(1 for p, q in zip(a, b) if p == q) / max(len(a), 1)


def scratch_dir():
    return tempfile.mkdtemp(prefix="zanvik-x-")


def remove(path):
    shutil.rmtree(path, ignore_errors=True)


def main(run, extra=()):
    """Runs a test function on the installed game named on the command line,
    and on the programs named after it, as many as extra names."""
    if len(sys.argv) != 2 + len(extra):
        sys.exit(f"usage: {sys.argv[0]} INSTALLED_ZANVIK {' '.join(extra)}".rstrip())
    binary = sys.argv[1]
    if not os.access(binary, os.X_OK):
        sys.exit(f"no installed game at {binary}")
    scratch = scratch_dir()
    try:
        run(binary, scratch, *sys.argv[2:])
    except AssertionError as failure:
        print(f"FAIL: {failure}", flush=True)
        sys.exit(1)
    finally:
        # Whatever happened, nothing of the run stays behind in /tmp.
        remove(scratch)
    print("PASS")
