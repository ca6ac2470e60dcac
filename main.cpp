#include "forms/project.h"
#include "runtime/qt/entry.h"

int main(int argc, char* argv[])
{
    return orsavel::runtime::qt::run(argc, argv, orsavel::forms::project());
}
