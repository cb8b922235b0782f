#pragma once

class QProcess;

namespace core
{

/// Makes the program that `process` starts end when this program ends, however it ends (a kill included), so a
/// copy it ran never goes on alone writing files nobody will finish or remove. Call before `start`. Nothing on
/// systems without a parent-death signal.
void end_with_this_program(QProcess& process);

} // namespace core
