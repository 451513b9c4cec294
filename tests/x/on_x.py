#!/usr/bin/python3
"""Runs a test program on an X server of its own (Xvfb), shown through X11.

Usage: on_x.py [--screen WIDTHxHEIGHT] PROGRAM [ARGUMENT...]
"""

import os
import subprocess
import sys

import game_on_x as gx

command = sys.argv[1:]
screen = gx.SCREEN
if command[:1] == ["--screen"]:
    screen, command = command[1], command[2:]
with gx.XServer(screen) as server:
    env = dict(os.environ, DISPLAY=server.name, QT_QPA_PLATFORM="xcb")
    sys.exit(subprocess.run(command, env=env, check=False).returncode)
