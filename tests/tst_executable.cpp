// The cross-built orsavel.exe read back: a 32-bit GUI program that needs
// nothing but Windows' own DLLs, with the icon and version record inside.
#include "icon_checks.h"
#include "version_checks.h"

#include <QFile>

namespace {

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

PeImage executable()
{
    return readPe(readAll(QStringLiteral(ORSAVEL_EXE)));
}

} // namespace

class ExecutableTest : public QObject {
    Q_OBJECT

private slots:
    void thirtyTwoBitGuiProgram()
    {
        const PeImage image = executable();
        QCOMPARE(image.machine, 0x014C);            // i386
        QVERIFY(image.characteristics & 0x0002);    // executable
        QVERIFY(image.characteristics & 0x0100);    // 32-bit machine
        QVERIFY(!(image.characteristics & 0x2000)); // not a DLL
        QCOMPARE(image.subsystem, 2);               // Windows GUI
    }

    void importsOnlySystemDlls()
    {
        const PeImage image = executable();
        const QStringList system{"kernel32.dll", "user32.dll", "gdi32.dll",   "comctl32.dll",
                                 "bcrypt.dll",   "msvcrt.dll", "advapi32.dll"};
        QVERIFY(!image.imports.isEmpty());
        for (const QString& dll : image.imports)
            QVERIFY2(system.contains(dll.toLower()), qPrintable(dll));
        // The C runtime starts the program through its wide-character entry.
        QVERIFY2(image.importedByName.contains("msvcrt.dll!__wgetmainargs"),
                 qPrintable(image.importedByName.filter("msvcrt").join(' ')));
        QVERIFY(image.importedByName.contains("USER32.dll!CreateWindowExW") ||
                image.importedByName.contains("user32.dll!CreateWindowExW"));
    }

    void resources()
    {
        const QList<WinResource> resources = executable().resources;
        checkIconResources(resources);
        if (QTest::currentTestFailed())
            return;
        checkVersionRecord(resources);
        if (QTest::currentTestFailed())
            return;
        // The images byte for byte as generated from the pixel maps, and nothing else.
        QCOMPARE(findResource(resources, 3, 30001)->data, readAll(ORSAVEL_ICON_DIR "/icon-30001.bin"));
        QCOMPARE(findResource(resources, 3, 30002)->data, readAll(ORSAVEL_ICON_DIR "/icon-30002.bin"));
        QCOMPARE(findResource(resources, 14, 1)->data, readAll(ORSAVEL_ICON_DIR "/icon-group.bin"));
        QCOMPARE(resources.size(), 4);
    }
};

QTEST_APPLESS_MAIN(ExecutableTest)
#include "tst_executable.moc"
