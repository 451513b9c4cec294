#!/usr/bin/env python3
"""The include check catches an arrow against the house, in a small tree of its own.

Each row plants one include into an otherwise clean tree and names the file
and line the check must report; a check that passed everything would fail here.
"""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_includes.py")

CLEAN = {
    "platform/forms/Form.h": '#include "platform/forms/Rect.h"\n',
    "platform/forms/Rect.h": "#pragma once\n",
    "platform/input/WindowInput.h": '#include "platform/forms/Form.h"\n',
    "platform/runs/RunCode.h": '#include "platform/input/WindowInput.h"\n',
    "platform/painter/Compositor.h": '#include "platform/forms/Form.h"\n',
    "platform/qt/QtFormWindow.h": '#include <QWidget>\n#include "platform/runs/RunCode.h"\n',
    "platform/web/WebRuntime.cpp": '#include <emscripten.h>\n#include "platform/painter/Compositor.h"\n',
    "game/Form1.h": '#include "platform/forms/Form.h"\n#include "pictures/Pictures.h"\n',
    "game/pictures/Pictures.h": "#pragma once\n",
    "app/main.cpp": '#include <QApplication>\n#include "game/Form1.h"\n',
    "tools/Tool.h": "#pragma once\n",
    "tests/support/Fixture.h": '#include "tools/Tool.h"\n',
}

# (what is planted, file, line added to it, the line's number in the report)
PLANTED = [
    ("forms includes runs", "platform/forms/Form.h", '#include "platform/runs/RunCode.h"', 2),
    ("input includes painter", "platform/input/WindowInput.h",
     '#include "platform/painter/Compositor.h"', 2),
    ("platform includes the game", "platform/qt/QtFormWindow.h", '#include "game/Form1.h"', 3),
    ("a relative include into the game", "platform/forms/Rect.h", '#include "../../game/Form1.h"', 2),
    ("the shipped game includes tests", "app/main.cpp", '#include "tests/support/Fixture.h"', 3),
    ("the game includes tools", "game/pictures/Pictures.h", '#include "tools/Tool.h"', 2),
    ("Qt in the game", "game/Form1.h", "#include <QString>", 3),
    ("Qt in the page's backend", "platform/web/WebRuntime.cpp", "#include <QtCore/QString>", 3),
    ("emscripten on the desktop", "platform/qt/QtFormWindow.h", "#include <emscripten/html5.h>", 3),
]


def write_tree(root, files):
    for path, text in files.items():
        os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
        with open(os.path.join(root, path), "w", encoding="utf-8") as out:
            out.write(text)


def check(root):
    return subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)


class IncludeCheckTest(unittest.TestCase):
    def test_a_clean_tree_passes(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, CLEAN)
            result = check(root)
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_a_planted_include_fails_naming_its_file_and_line(self):
        for name, path, line, number in PLANTED:
            with self.subTest(name), tempfile.TemporaryDirectory() as root:
                files = dict(CLEAN)
                files[path] = files[path] + line + "\n"
                write_tree(root, files)
                result = check(root)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertEqual(result.stdout.count("\n"), 1, result.stdout)
                self.assertTrue(result.stdout.startswith(f"{path}:{number}: "), result.stdout)


if __name__ == "__main__":
    unittest.main()
