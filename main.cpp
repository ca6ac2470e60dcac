/*
 * Runs the project on the runtime, whose exit status becomes the process's; on Windows no
 * arguments are passed.
 */
#include "forms/project.h"
#include "runtime/entry.h"

#ifdef _WIN32
// The Unicode entry point.
int wmain()
{
    return orsavel::runtime::run(orsavel::forms::project());
}
#else
int main(int argc, char* argv[])
{
    return orsavel::runtime::run(orsavel::forms::project(), argc, argv);
}
#endif
