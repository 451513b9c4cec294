#pragma once

#include "replay/Command.h"
#include "replay/ScriptParser.h"

#include <vector>

class Form1;

// The exit code of a replay whose script cannot run: a bad line, or no
// script at all.
constexpr int BadScript = 2;

// A reader of scripts for the controls and client area of form.
ScriptParser scriptParserFor(const Form1& form);

// Reads and checks the whole script from the file at path, or from standard
// input when path is null, for the controls and client area of form. False,
// with the reason on standard error, when the script cannot run.
bool readReplayScript(const char* path, const Form1& form, std::vector<Command>& commands);
