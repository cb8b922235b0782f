#pragma once

namespace lib
{

/// The whole main program: reads the command line, runs an acting option or a normal start, and gives the
/// process's exit code.
[[nodiscard]] int run_program(int argc, char** argv);

} // namespace lib
