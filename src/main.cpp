#include "lib/app/program_entry.h"

int main(int argc, char** argv)
{
    return lib::run_program(argc, argv);
}
