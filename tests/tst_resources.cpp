// The generated icon file and the compiled resource script, read back.
#include "icon_checks.h"
#include "version_checks.h"

#include <QProcess>
#include <QTemporaryDir>

namespace {

// Returns an empty array when the file cannot be opened, so the comparison that follows fails
// rather than the test crashing.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class ResourcesTest : public QObject {
    Q_OBJECT

private slots:
    void iconFile()
    {
        const QByteArray ico = readAll(QStringLiteral(ORSAVEL_ICON_DIR "/orsavel.ico"));
        ByteReader in(ico);
        QCOMPARE(in.u16(), 0);
        QCOMPARE(in.u16(), 1); // an icon
        QCOMPARE(in.u16(), 2); // two images
        const int sizes[] = {32, 16};
        const quint32 bytes[] = {744, 296};
        // The first image follows the 6-byte header and two 16-byte directory entries: 6 + 2 * 16
        // = 38. The second starts at 38 + 744 = 782, and the total, 1078, must equal the file's
        // size.
        quint32 offset = 6 + 2 * 16;
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(in.u8(), sizes[i]);
            QCOMPARE(in.u8(), sizes[i]);
            QCOMPARE(in.u8(), 16);
            QCOMPARE(in.u8(), 0);
            QCOMPARE(in.u16(), 1);
            QCOMPARE(in.u16(), 4);
            QCOMPARE(in.u32(), bytes[i]);
            QCOMPARE(in.u32(), offset);
            checkIconImage(ico.mid(offset, bytes[i]), sizes[i]);
            offset += bytes[i];
        }
        QCOMPARE(qsizetype(offset), ico.size());
    }

    // The 16-pixel map holds exactly two 'O' cells. Counting from the slice starts, they fall at
    // column 11 of row 11 and column 10 of row 12.
    void smallImageHasTheOlivePixelsOfTheSmile()
    {
        const QStringList map = iconMap(16);
        QCOMPARE(map.join("").count('O'), 2);
        QCOMPARE(map[11].mid(4, 8), QStringLiteral(".KYYYYKO"));
        QCOMPARE(map[12].mid(5, 6), QStringLiteral(".KKKKO"));
    }

    // windres compiles the resource script into a file in a temporary directory, with up to 60000
    // ms to finish. On failure its standard error becomes the message.
    void compiledResourceScript()
    {
        QTemporaryDir dir;
        const QString res = dir.filePath("orsavel.res");
        QProcess windres;
        windres.start(QStringLiteral(ORSAVEL_WINDRES),
                      {"-O", "res", "-i", QStringLiteral(ORSAVEL_RC), "-o", res});
        QVERIFY(windres.waitForFinished(60000));
        QVERIFY2(windres.exitCode() == 0, windres.readAllStandardError().constData());
        const QList<WinResource> resources = readResFile(readAll(res));
        checkIconResources(resources);
        // Stops at the first failing check, so later checks never look for entries that are
        // missing.
        if (QTest::currentTestFailed())
            return;
        checkVersionRecord(resources);
        QCOMPARE(resources.size(), 4); // nothing else
    }
};

QTEST_APPLESS_MAIN(ResourcesTest)
#include "tst_resources.moc"
