#!/usr/bin/env python3
"""The builds CMakePresets.json names, for the scripts that need their folders.

  presets.py folders    every build's folder, relative to the source: each
                        configure preset's, and the page's site
  presets.py machines   the determinism matrix, one machine a line: its name
                        (its build preset is determinism-NAME), "own" if the
                        matrix configures it too or "shared" if it is a build
                        that another stage makes, and its folder
"""
import json
import sys
from pathlib import Path

root = Path(__file__).resolve().parent.parent
presets = json.loads((root / 'CMakePresets.json').read_text())
configure = {preset['name']: preset for preset in presets['configurePresets']}


def field(name, key):
    """A configure preset's field, its own or inherited, as CMake reads it."""
    preset = configure[name]
    if key in preset:
        return preset[key]
    parents = preset.get('inherits', [])
    for parent in [parents] if isinstance(parents, str) else parents:
        value = field(parent, key)
        if value is not None:
            return value
    return None


def folder(name, path):
    return path.replace('${sourceDir}/', '').replace('${presetName}', name)


def folders():
    for name, preset in configure.items():
        if not preset.get('hidden'):
            yield folder(name, field(name, 'binaryDir'))
    yield folder('page', field('page', 'cacheVariables')['ZANVIK_SITE'])


def machines():
    prefix = 'determinism-'
    for build in presets['buildPresets']:
        name = build['name']
        if name.startswith(prefix):
            made = build['configurePreset']
            yield ' '.join([name[len(prefix):], 'own' if made == name else 'shared',
                            folder(made, field(made, 'binaryDir'))])


if __name__ == '__main__':
    lists = {'folders': folders, 'machines': machines}
    if len(sys.argv) != 2 or sys.argv[1] not in lists:
        sys.exit(f'usage: {sys.argv[0]} folders|machines')
    print('\n'.join(lists[sys.argv[1]]()))
