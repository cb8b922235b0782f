#pragma once

#include <string>

/// Runs the program's own start (window offscreen, real network, Link on) with the data folder the environment
/// names, and drives its window a command a line; every answer ends with a "." line.
int drive_program_window(int argc, char** argv, const std::string& name);
