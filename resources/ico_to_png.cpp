// Writes each image of an icon file as a PNG named after its size:
//   ico_to_png ICON OUTDIR   ->   OUTDIR/32x32.png, OUTDIR/16x16.png
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QImageReader>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: ico_to_png ICON OUTDIR\n", stderr);
        // Exit status 2 marks a usage error, and 1 marks a failure.
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    const QDir out(QString::fromLocal8Bit(argv[2]));
    int written = 0;
    // Reads before asking for the next image, so a one-image file is written once; a null image
    // ends the loop, and a file that yields none is reported below.
    do {
        const QImage image = reader.read();
        if (image.isNull())
            break;
        // Two images of the same size share a name, so the later one overwrites the earlier.
        const QString name = QStringLiteral("%1x%2.png").arg(image.width()).arg(image.height());
        if (!image.save(out.filePath(name))) {
            std::fprintf(stderr, "ico_to_png: cannot write %s\n", qPrintable(out.filePath(name)));
            return 1;
        }
        ++written;
    } while (reader.jumpToNextImage());
    if (written == 0) {
        std::fprintf(stderr, "ico_to_png: no image in %s\n", argv[1]);
        return 1;
    }
    return 0;
}
