/*
 * Checks that a resource list holds exactly one version record with the expected fixed block,
 * translation block and string table. checkVersionRecord keeps only the type-16 entries and parses
 * the one record with readVersionNode. It then walks the resulting tree with ByteReader and
 * versionText, failing at the first field that differs. It accepts the output of readResFile or
 * readPe alike, since both yield WinResource lists.
 */
#pragma once

// The version record checked field by field, from a .res file or an executable.
#include "win_resources.h"

#include <QRegularExpression>
#include <QTest>

// Decodes the value bytes as UTF-16 code units, dropping an odd last byte, then strips every
// trailing NUL, so a value stored with its terminator compares equal to the bare string.
inline QString versionText(const VersionNode& node)
{
    QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(node.value.constData()), node.value.size() / 2);
    while (text.endsWith(QChar(0)))
        text.chop(1);
    return text;
}

inline void checkVersionRecord(const QList<WinResource>& resources)
{
    QList<WinResource> records;
    // Type 16 is the Windows version resource type; entries of any other type in the list are
    // ignored here.
    for (const WinResource& resource : resources)
        if (resource.type == 16)
            records << resource;
    // Exactly one version record must exist, with id 1 and language 1033, which is 0x0409.
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].id, 1u);
    QCOMPARE(records[0].language, 1033u);

    const VersionNode root = readVersionNode(records[0].data, 0);
    QCOMPARE(root.key, QStringLiteral("VS_VERSION_INFO"));
    QCOMPARE(root.value.size(), 52);
    // The root value is the fixed block: thirteen 32-bit little-endian fields, 13 × 4 = 52 bytes,
    // read below in stored order.
    ByteReader fixed(root.value);
    QCOMPARE(fixed.u32(), 0xFEEF04BDu); // signature
    QCOMPARE(fixed.u32(), 0x00010000u); // structure version
    QCOMPARE(fixed.u32(), 0x00010000u); // file version 1.0.
    QCOMPARE(fixed.u32(), 0x00000000u); //              0.0
    QCOMPARE(fixed.u32(), 0x00010000u); // product version 1.0.
    QCOMPARE(fixed.u32(), 0x00000000u); //                 0.0
    QCOMPARE(fixed.u32(), 0u);          // flags mask
    QCOMPARE(fixed.u32(), 0u);          // flags
    QCOMPARE(fixed.u32(), 4u);          // 32-bit Windows
    QCOMPARE(fixed.u32(), 1u);          // application
    QCOMPARE(fixed.u32(), 0u);          // subtype
    QCOMPARE(fixed.u32(), 0u);          // date
    QCOMPARE(fixed.u32(), 0u);

    // The translation block first, then the string table.
    QCOMPARE(root.children.size(), 2);
    const VersionNode& vars = root.children[0];
    QCOMPARE(vars.key, QStringLiteral("VarFileInfo"));
    QCOMPARE(vars.children.size(), 1);
    QCOMPARE(vars.children[0].key, QStringLiteral("Translation"));
    ByteReader translation(vars.children[0].value);
    QCOMPARE(translation.u16(), 0x0409); // US English
    QCOMPARE(translation.u16(), 1200);   // Unicode
    // Confirms the Translation value is exactly one language and code-page pair, four bytes, with
    // nothing after it.
    QCOMPARE(translation.pos(), translation.size());

    const VersionNode& strings = root.children[1];
    QCOMPARE(strings.key, QStringLiteral("StringFileInfo"));
    QCOMPARE(strings.children.size(), 1);
    const VersionNode& table = strings.children[0];
    // The table key is the hex form of the translation pair above, language 0409 then code page
    // 04B0 (1200), so the two must agree.
    QCOMPARE(table.key, QStringLiteral("040904B0"));
    QStringList keys;
    for (const VersionNode& value : table.children)
        keys << value.key;
    // Comparing the whole list checks both the names and their order, which the indexed reads
    // below rely on.
    QCOMPARE(keys, QStringList({"CompanyName", "ProductName", "FileVersion", "ProductVersion", "InternalName",
                                "OriginalFilename"}));
    // CompanyName: a date in Turkish words, day, month name, year; no digits.
    const QString company = versionText(table.children[0]);
    // Static, so the pattern is built once; the spaces on both sides make the month stand as its
    // own word between day and year.
    static const QRegularExpression month(
        QStringLiteral(" (Ocak|Şubat|Mart|Nisan|Mayıs|Haziran|Temmuz|Ağustos|Eylül|Ekim|Kasım|Aralık) "));
    QVERIFY2(month.match(company).hasMatch(), qPrintable(company));
    // qPrintable(company) puts the actual text into the failure message.
    QVERIFY2(!company.contains(QRegularExpression(QStringLiteral("\\d"))), qPrintable(company));
    QCOMPARE(versionText(table.children[1]), QStringLiteral("Orsavel"));
    QCOMPARE(versionText(table.children[2]), QStringLiteral("1.00"));
    QCOMPARE(versionText(table.children[3]), QStringLiteral("1.00"));
    QCOMPARE(versionText(table.children[4]), QStringLiteral("orsavel"));
    QCOMPARE(versionText(table.children[5]), QStringLiteral("orsavel.exe"));
}
