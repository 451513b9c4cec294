#!/usr/bin/python3
"""Runs a test program on an X server of its own (Xvfb), shown through X11.

Usage: on_x.py PROGRAM [ARGUMENT...]
"""

import os
import subprocess
import sys

import game_on_x as gx

with gx.XServer() as server:
    env = dict(os.environ, DISPLAY=server.name, QT_QPA_PLATFORM="xcb")
    sys.exit(subprocess.run(sys.argv[1:], env=env, check=False).returncode)
