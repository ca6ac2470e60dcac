#pragma once

// The program icon's images checked against their pixel maps, wherever the
// images come from: the .ico file, the resource script, the executable.
#include "win_resources.h"

#include <QFile>
#include <QTest>

// The pixel map of one size, top row first.
inline QStringList iconMap(int size)
{
    QFile file(QStringLiteral(ORSAVEL_SOURCE_DIR "/resources/icon/orsavel-%1.txt").arg(size));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList rows;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.isEmpty() && !line.startsWith('#'))
            rows << QString::fromLatin1(line);
    return rows;
}

// The standard 16-colour palette, as a DIB stores it: blue, green, red, 0.
inline QByteArray standardPalette()
{
    const quint8 rgb[16][3] = {{0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
                               {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
                               {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                               {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};
    QByteArray palette;
    for (const auto& c : rgb)
        palette.append(char(c[2])).append(char(c[1])).append(char(c[0])).append('\0');
    return palette;
}

// One icon image: a 4-bit DIB with its mask, every pixel as its map says.
inline void checkIconImage(const QByteArray& image, int size)
{
    const int colourStride = (size / 2 + 3) / 4 * 4;
    const int maskStride = (size / 8 + 3) / 4 * 4;
    QCOMPARE(image.size(), 40 + 64 + (colourStride + maskStride) * size);
    ByteReader in(image);
    QCOMPARE(in.u32(), 40u);
    QCOMPARE(in.u32(), quint32(size));
    QCOMPARE(in.u32(), quint32(2 * size));
    QCOMPARE(in.u16(), 1);  // planes
    QCOMPARE(in.u16(), 4);  // bits per pixel
    QCOMPARE(in.u32(), 0u); // no compression
    in.take(20);
    QCOMPARE(in.take(64), standardPalette());
    const QStringList map = iconMap(size);
    QCOMPARE(map.size(), size);
    const QByteArray colours = in.take(colourStride * size);
    const QByteArray mask = in.take(maskStride * size);
    for (int y = 0; y < size; ++y) {
        const int row = size - 1 - y; // bottom-up
        for (int x = 0; x < size; ++x) {
            const quint8 pair = quint8(colours[row * colourStride + x / 2]);
            const int index = x % 2 ? pair & 0x0F : pair >> 4;
            const bool transparent = quint8(mask[row * maskStride + x / 8]) & (0x80 >> (x % 8));
            const char letter = map[y][x].toLatin1();
            const int expected = letter == 'K' ? 0 : letter == 'O' ? 3 : letter == 'Y' ? 11 : 0;
            QVERIFY2(transparent == (letter == '.'),
                     qPrintable(QStringLiteral("mask at %1,%2").arg(x).arg(y)));
            QVERIFY2(index == expected, qPrintable(QStringLiteral("colour at %1,%2").arg(x).arg(y)));
        }
    }
}

// Group 1 lists image 30001 (32 x 32, 744 bytes) then 30002 (16 x 16, 296 bytes).
inline void checkIconGroup(const QByteArray& group)
{
    ByteReader in(group);
    QCOMPARE(in.u16(), 0);
    QCOMPARE(in.u16(), 1);
    QCOMPARE(in.u16(), 2);
    const int sizes[] = {32, 16};
    const quint32 bytes[] = {744, 296};
    const quint16 ids[] = {30001, 30002};
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(in.u8(), sizes[i]);
        QCOMPARE(in.u8(), sizes[i]);
        QCOMPARE(in.u8(), 16); // colours
        QCOMPARE(in.u8(), 0);
        QCOMPARE(in.u16(), 1); // planes
        QCOMPARE(in.u16(), 4); // bits per pixel
        QCOMPARE(in.u32(), bytes[i]);
        QCOMPARE(in.u16(), ids[i]);
    }
    QCOMPARE(in.pos(), group.size());
}

// The icon resources: both images and the group, all language-neutral.
inline void checkIconResources(const QList<WinResource>& resources)
{
    const auto big = findResource(resources, 3, 30001);
    const auto small = findResource(resources, 3, 30002);
    const auto group = findResource(resources, 14, 1);
    QVERIFY(big && small && group);
    QCOMPARE(big->language, 0u);
    QCOMPARE(small->language, 0u);
    QCOMPARE(group->language, 0u);
    checkIconImage(big->data, 32);
    if (QTest::currentTestFailed())
        return;
    checkIconImage(small->data, 16);
    if (QTest::currentTestFailed())
        return;
    checkIconGroup(group->data);
}
