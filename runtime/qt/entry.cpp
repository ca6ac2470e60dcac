#include "entry.h"

#include "runtime/entry.h"

#include "qt_backend.h"
#include "runtime/application.h"
#include "runtime/errors.h"
#include "runtime/generator.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>

namespace orsavel::runtime::qt {

namespace {

constexpr char noDisplay[] =
    "orsavel: no graphical display to open (DISPLAY is not set or cannot be reached); "
    "start it from a desktop, or on a virtual display: xvfb-run ./build/orsavel\n";

bool starting = true;

// While the toolkit starts, its complaints about the display give way to one
// clear line, and a display it cannot open ends the process without a crash.
void startupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fputs(noDisplay, stderr);
        std::_Exit(EXIT_FAILURE);
    }
    if (starting && QByteArray(context.category).startsWith("qt.qpa"))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

bool displayNamed()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

} // namespace

void installProgramIcon()
{
    // Every image of the icon file, both sizes, goes into the windows' icon.
    QIcon icon;
    QImageReader icons(QStringLiteral(":/orsavel/orsavel.ico"));
    do {
        const QImage image = icons.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    } while (icons.jumpToNextImage());
    QApplication::setWindowIcon(icon);
}

} // namespace orsavel::runtime::qt

namespace orsavel::runtime {

int run(const ProjectHeader& header, int argc, char* argv[])
{
    using namespace qt;
    if (!displayNamed()) {
        std::fputs(noDisplay, stderr);
        return EXIT_FAILURE;
    }
    qInstallMessageHandler(startupMessages);
    // The program takes no command line: the toolkit sees only its name.
    static char fallbackName[] = "orsavel";
    static char* fallbackArgv[] = {fallbackName, nullptr};
    if (argc < 1 || !argv) {
        argv = fallbackArgv;
    }
    int toolkitArgc = 1;
    QApplication application(toolkitArgc, argv);
    starting = false;
    qInstallMessageHandler(nullptr);

    QApplication::setApplicationName(QStringLiteral("orsavel"));
    QApplication::setDesktopFileName(QStringLiteral("example.orsavel.Orsavel"));
    installProgramIcon();

    try {
        QtBackend backend;
        SystemGenerator generator;
        Application program(header, backend, generator);
        return program.run();
    } catch (const RuntimeError& error) {
        // Before the first window: nothing of the program ran yet.
        std::fprintf(stderr, "orsavel: %s\n", error.what());
        return EXIT_FAILURE;
    }
}

} // namespace orsavel::runtime
