/*
 * Reads Windows resource data back out of a .res file or a PE image into flat WinResource lists.
 * ByteReader is the shared cursor: it reads little-endian integers and UTF-16 strings, aligns
 * positions, and throws std::out_of_range on a take past the buffer. readResFile walks .res entry
 * headers in sequence. readPe uses the section table to map relative addresses to file offsets,
 * then reads the imports and the three-level resource tree. findResource picks an entry by type
 * and id, and readVersionNode parses a version record recursively into a VersionNode tree.
 */
#pragma once

// Reads Windows resources back, from a compiled resource file (.res) or from
// the resource section of a PE executable, for the tests to check.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>

#include <optional>
#include <stdexcept>

struct WinResource {
    quint32 type;
    quint32 id;
    quint32 language;
    QByteArray data;
};

class ByteReader {
public:
    // The reader owns its buffer and starts at offset; only take checks bounds, and seek accepts
    // any position.
    explicit ByteReader(QByteArray bytes, qsizetype offset = 0) : bytes_(std::move(bytes)), pos_(offset) {}

    quint8 u8() { return quint8(take(1)[0]); }
    quint16 u16() { return qFromLittleEndian<quint16>(take(2).constData()); }
    quint32 u32() { return qFromLittleEndian<quint32>(take(4).constData()); }
    QByteArray take(qsizetype count)
    {
        // The check runs before pos_ moves, so a failed read leaves the position unchanged; a
        // negative count is rejected as well.
        if (count < 0 || pos_ + count > bytes_.size())
            throw std::out_of_range("read past the end");
        QByteArray part = bytes_.mid(pos_, count);
        pos_ += count;
        return part;
    }
    // A NUL-terminated UTF-16 string.
    QString utf16z()
    {
        QString text;
        // The terminating zero unit is consumed but not added; each unit becomes one QChar, so a
        // surrogate pair arrives as two.
        for (quint16 c = u16(); c != 0; c = u16())
            text += QChar(c);
        return text;
    }
    void align(int boundary, qsizetype base = 0)
    {
        // Rounds up to a multiple of boundary counted from base, not from the buffer start; e.g.
        // base 6, pos 9, boundary 4 gives 6 + (3 + 3) / 4 * 4 = 10. An already aligned position
        // stays put.
        pos_ = base + (pos_ - base + boundary - 1) / boundary * boundary;
    }
    qsizetype pos() const { return pos_; }
    void seek(qsizetype pos) { pos_ = pos; }
    qsizetype size() const { return bytes_.size(); }

private:
    QByteArray bytes_;
    qsizetype pos_;
};

// Entries of a .res file, in file order; named (non-numeric) types and names
// come back as 0xFFFFFFFF.
inline QList<WinResource> readResFile(const QByteArray& file)
{
    QList<WinResource> resources;
    ByteReader in(file);
    // The smallest header, with both names as ordinals, is 32 bytes, so any shorter tail ends the
    // loop.
    while (in.pos() + 32 <= in.size()) {
        const qsizetype start = in.pos();
        const quint32 dataSize = in.u32();
        const quint32 headerSize = in.u32();
        // A name field is either 0xFFFF followed by a 16-bit ordinal, or a NUL-terminated UTF-16
        // string, which is skipped.
        const auto ordinal = [&]() -> quint32 {
            if (in.u16() == 0xFFFF)
                return in.u16();
            while (in.u16() != 0) {
            }
            return 0xFFFFFFFF;
        };
        const quint32 type = ordinal();
        const quint32 id = ordinal();
        // Aligning from the buffer start works because each entry starts on a 4-byte boundary,
        // kept by the align after its data.
        in.align(4);
        in.u32(); // data version
        in.u16(); // memory flags
        const quint16 language = in.u16();
        // headerSize also covers the fields after the language, so seeking by it skips the ones
        // not read here.
        in.seek(start + headerSize);
        // take throws if an entry claims more data than the file holds.
        const QByteArray data = in.take(dataSize);
        in.align(4);
        if (!(type == 0 && id == 0 && dataSize == 0)) // the empty first entry
            resources.append({type, id, language, data});
    }
    return resources;
}

// The resource section of a PE image: type, name and language directories,
// each entry read in directory order.
struct PeImage {
    quint16 machine = 0;
    quint16 subsystem = 0;
    quint16 characteristics = 0;
    QStringList imports;        // DLL names
    QStringList importedByName; // "DLL!function" for the functions imported by name
    QList<WinResource> resources;
};

inline PeImage readPe(const QByteArray& file)
{
    PeImage image;
    ByteReader in(file);
    // Offset 0x3C of the DOS header holds the file offset of the PE signature.
    in.seek(0x3C);
    const quint32 peOffset = in.u32();
    in.seek(peOffset);
    if (in.u32() != 0x00004550)
        throw std::runtime_error("not a PE image");
    image.machine = in.u16();
    const quint16 sectionCount = in.u16();
    // Skips the time stamp, the symbol table pointer and the symbol count to reach the optional
    // header size.
    in.take(12);
    const quint16 optionalSize = in.u16();
    image.characteristics = in.u16();
    const qsizetype optional = in.pos();
    const quint16 magic = in.u16();
    const bool pe32plus = magic == 0x20B;
    // Subsystem sits at offset 68 in both PE32 and PE32+, while the data directories start at 96
    // or 112 because PE32+ widens several fields before them.
    in.seek(optional + 68);
    image.subsystem = in.u16();
    in.seek(optional + (pe32plus ? 112 : 96));
    // Each directory is an RVA and size pair; index 1 is imports and index 2 resources, the only
    // two used below.
    quint32 directories[16][2] = {};
    for (auto& directory : directories) {
        directory[0] = in.u32();
        directory[1] = in.u32();
    }
    struct Section {
        quint32 virtualAddress, virtualSize, rawOffset, rawSize;
    };
    QList<Section> sections;
    // The section table follows the optional header, whose size is taken from the COFF header
    // rather than assumed.
    in.seek(optional + optionalSize);
    for (int i = 0; i < sectionCount; ++i) {
        // Skips the 8-byte name; with the trailing 16 bytes of relocation, line-number and flag
        // fields, each section header is 40 bytes.
        in.take(8);
        Section s{};
        s.virtualSize = in.u32();
        s.virtualAddress = in.u32();
        s.rawSize = in.u32();
        s.rawOffset = in.u32();
        in.take(16);
        sections.append(s);
    }
    // Uses the first section whose span, the larger of virtual and raw size, contains the RVA;
    // e.g. a section at RVA 0x2000 with raw offset 0x600 maps RVA 0x2010 to 0x610.
    const auto fileOffset = [&](quint32 rva) -> qsizetype {
        for (const Section& s : sections)
            if (rva >= s.virtualAddress && rva < s.virtualAddress + qMax(s.virtualSize, s.rawSize))
                return s.rawOffset + (rva - s.virtualAddress);
        throw std::runtime_error("address outside every section");
    };
    // Uses its own reader over the file, so a name with no terminator throws out_of_range at the
    // end of the file.
    const auto asciiz = [&](qsizetype offset) {
        QByteArray name;
        for (ByteReader r(file, offset);;) {
            const quint8 c = r.u8();
            if (c == 0)
                break;
            name += char(c);
        }
        return QString::fromLatin1(name);
    };
    // Import directory: one descriptor a DLL, ended by a zero one.
    if (directories[1][0] != 0) {
        ByteReader imports(file, fileOffset(directories[1][0]));
        for (;;) {
            const QByteArray descriptor = imports.take(20);
            if (descriptor.count('\0') == 20)
                break;
            // Offset 12 of a descriptor holds the RVA of the DLL name.
            const quint32 nameRva = qFromLittleEndian<quint32>(descriptor.constData() + 12);
            const QString dll = asciiz(fileOffset(nameRva));
            image.imports << dll;
            // Prefers the lookup table at offset 0, falling back to the address table at offset 16
            // when it is zero.
            quint32 thunks = qFromLittleEndian<quint32>(descriptor.constData());
            if (thunks == 0)
                thunks = qFromLittleEndian<quint32>(descriptor.constData() + 16);
            for (ByteReader names(file, fileOffset(thunks));;) {
                const quint32 thunk = names.u32(); // PE32: 32-bit thunks
                if (thunk == 0)
                    break;
                // A clear top bit means a hint/name entry: its RVA points at a 2-byte hint,
                // skipped by the + 2, then the name; ordinal imports add nothing here.
                if (!(thunk & 0x80000000u))
                    image.importedByName << dll + "!" + asciiz(fileOffset(thunk) + 2);
            }
        }
    }
    // Resource directory: three levels, type, name, language.
    if (directories[2][0] != 0) {
        const qsizetype base = fileOffset(directories[2][0]);
        // A directory has a 16-byte header whose last two 16-bit fields count the named and the id
        // entries; the 8-byte entries follow it.
        const auto entries = [&](qsizetype directory) {
            ByteReader r(file, base + directory + 12);
            const int count = r.u16() + r.u16();
            QList<QPair<quint32, quint32>> list;
            for (int i = 0; i < count; ++i) {
                const quint32 name = r.u32();
                const quint32 target = r.u32();
                // A set top bit marks a string name, reported as 0xFFFFFFFF as readResFile does;
                // numeric ids are kept.
                list.append({name & 0x80000000u ? 0xFFFFFFFFu : name, target});
            }
            return list;
        };
        // Targets are offsets from the resource section start, with the top bit marking a
        // subdirectory, so it is masked off; at the third level the target is a data entry holding
        // the data RVA and size.
        for (const auto& [type, types] : entries(0))
            for (const auto& [id, names] : entries(types & 0x7FFFFFFF))
                for (const auto& [language, leaf] : entries(names & 0x7FFFFFFF)) {
                    ByteReader r(file, base + (leaf & 0x7FFFFFFF));
                    const quint32 dataRva = r.u32();
                    const quint32 size = r.u32();
                    // The data RVA is an image address, not a directory offset, so it is mapped
                    // through fileOffset.
                    image.resources.append({type, id, language, file.mid(fileOffset(dataRva), size)});
                }
    }
    return image;
}

inline std::optional<WinResource> findResource(const QList<WinResource>& resources, quint32 type, quint32 id)
{
    // Returns the first match in list order, ignoring language; nullopt when none matches.
    for (const WinResource& resource : resources)
        if (resource.type == type && resource.id == id)
            return resource;
    return std::nullopt;
}

// One node of a version record: key, value bytes, text flag and children.
struct VersionNode {
    QString key;
    quint16 type = 0;
    QByteArray value;
    QList<VersionNode> children;
};

inline VersionNode readVersionNode(const QByteArray& data, qsizetype start)
{
    // A node is length, value length, type, a NUL-terminated UTF-16 key, padding to 4 bytes from
    // the node's start, the value, more padding, then children until length bytes are used.
    ByteReader in(data, start);
    const quint16 length = in.u16();
    const quint16 valueLength = in.u16();
    VersionNode node;
    node.type = in.u16();
    node.key = in.utf16z();
    in.align(4, start);
    // A text value counts its length in 16-bit characters.
    const qsizetype valueBytes = node.type == 1 ? valueLength * 2 : valueLength;
    node.value = in.take(valueBytes);
    in.align(4, start);
    while (in.pos() < start + length) {
        const qsizetype child = in.pos();
        node.children.append(readVersionNode(data, child));
        // The child's own length field, not how far the recursive read got, sets where the next
        // sibling starts; alignment again counts from this node's start.
        ByteReader size(data, child);
        in.seek(child + size.u16());
        in.align(4, start);
    }
    return node;
}
