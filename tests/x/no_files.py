#!/usr/bin/python3
"""The game reads and writes no files of its own.

A whole game of the installed binary runs under strace on a real X server:
the title screen, a race, a crash into the enemy, the GAME OVER box, its
dismissal and the close. Every file that the process opens must belong to the
system: shared libraries and Qt's plugins, fonts, locale data, the X server's
keyboard and cursor data, and /proc, /sys and /dev. Nothing may be opened for
writing or created, renamed or removed, and no picture file is opened at all:
the pictures live in the program. A path is judged as the game named it, not
where the system's links lead: a font folder may hold links into another
package's data.

Usage: no_files.py INSTALLED_ZANVIK
"""

import glob
import os
import re
import shutil

import end_to_end as e2e
import game_on_x as gx

# Where the system keeps what any Qt program on X reads as it runs.
SYSTEM_PREFIXES = (
    "/etc/ld.so.cache", "/lib/", "/lib64/", "/usr/lib/",        # libraries, plugins, locales
    "/etc/fonts/", "/usr/share/fonts/", "/usr/local/share/fonts/",
    "/usr/share/fontconfig/", "/var/cache/fontconfig/",         # fonts
    "/usr/share/X11/", "/usr/share/locale/", "/usr/share/icons/",  # X locale, cursors
    "/etc/locale.alias", "/etc/passwd", "/etc/nsswitch.conf",
    "/etc/localtime", "/usr/share/zoneinfo/",
    "/etc/machine-id", "/var/lib/dbus/machine-id",              # the session's identity
    "/proc/", "/sys/", "/dev/",
)
PICTURE_FILE = re.compile(r"\.(png|bmp|gif|jpe?g|ico|xpm|svgz?)$", re.IGNORECASE)
WRITING = re.compile(r"O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND")
CHANGES = ("creat", "mkdir", "mkdirat", "rename", "renameat", "renameat2", "unlink",
           "unlinkat", "link", "linkat", "symlink", "symlinkat", "truncate", "rmdir")
OPENS = ("open", "openat", "openat2")
# One successful call per line, as strace -y writes it: the fd's path follows the result.
CALL = re.compile(r"^(\w+)\((.*)\)\s+=\s+(\d+)(?:<(.*)>)?")
# The path an open names, after the folder that a relative one starts from.
NAMED = re.compile(r'^(?:(?:AT_FDCWD|-?\d+)<(?P<folder>[^>]*)>, )?"(?P<path>[^"]*)"')


def traced_calls(trace_prefix):
    for path in glob.glob(trace_prefix + ".*"):
        with open(path, encoding="utf-8", errors="replace") as trace:
            for line in trace:
                match = CALL.match(line)
                if match:
                    yield match.groups()


def named_path(args):
    """The path an open asked for, made absolute without following links."""
    match = NAMED.match(args)
    if not match:
        return ""
    return os.path.normpath(os.path.join(match["folder"] or "/", match["path"]))


def faults(calls):
    found = []
    opened = 0
    for name, args, _result, _fd_path in calls:
        if name in CHANGES:
            found.append(f"changed the file system: {name}({args})")
        elif name in OPENS:
            opened += 1
            path = named_path(args)
            # A folder's own path has no slash at its end.
            if not (path + "/").startswith(SYSTEM_PREFIXES):
                found.append(f"opened a file outside the system: {path or args}")
            elif WRITING.search(args) and not path.startswith("/dev/"):
                found.append(f"opened for writing: {path}")
            elif PICTURE_FILE.search(path):
                found.append(f"opened a picture file: {path}")
    return found, opened


def run(binary, scratch):
    gx.require(shutil.which("strace"), "strace is missing: run scripts/install-deps.sh")
    trace_prefix = os.path.join(scratch, "trace")
    strace = ["strace", "-f", "-ff", "-qq", "-z", "-y", "-o", trace_prefix,
              "-e", "trace=" + ",".join(OPENS + CHANGES)]
    with gx.XServer() as server:
        game = gx.Game(server, binary, scratch, wrapper=strace)
        try:
            look = e2e.title_look(game)
            e2e.start_race(game, look)
            box = e2e.drive_into_the_enemy(game)
            e2e.dismiss_with_enter(game, box)
            gx.wait_for("START to come back", lambda: e2e.start_shown(game, look), 5)
            e2e.closes_cleanly(game, "after a whole game under strace")
        finally:
            game.kill()
    found, opened = faults(traced_calls(trace_prefix))
    gx.require(opened > 0, "strace saw no file opened at all: is it tracing?")
    gx.require(not found, "\n".join(["the game touched files of its own:", *found]))
    gx.step(f"{opened} files opened, all of them the system's, none for writing")


if __name__ == "__main__":
    gx.main(run)
