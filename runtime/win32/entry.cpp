/*
 * Win32 entry point: builds the backend, the system generator and the application, runs it, and
 * turns a RuntimeError escaping any of them into an error box with no owner and exit code 1.
 */
#include "runtime/entry.h"

#include "runtime/application.h"
#include "runtime/errors.h"
#include "runtime/generator.h"
#include "win32_backend.h"

namespace orsavel::runtime {

int run(const ProjectHeader& header, int, char*[])
{
    try {
        win32::Win32Backend backend;
        SystemGenerator generator;
        Application program(header, backend, generator);
        return program.run();
    } catch (const RuntimeError& error) {
        // Before the first window: nothing of the program ran yet.
        const String title(header.title);
        MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(unhandledErrorMessage(error).c_str()),
                    reinterpret_cast<const wchar_t*>(title.c_str()), MB_ICONERROR);
        return 1;
    }
}

} // namespace orsavel::runtime
