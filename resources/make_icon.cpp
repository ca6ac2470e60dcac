// Builds the program icon from its pixel maps:
//   make_icon MAP32 MAP16 OUTDIR
// writes OUTDIR/orsavel.ico (both images), the two images alone as the
// resource compiler takes them (icon-30001.bin, icon-30002.bin) and the icon
// group that lists them (icon-group.bin).
//
// Every image has 16 colours at 4 bits per pixel in the standard palette, and
// a 1-bit mask: a transparent pixel has mask bit 1 and colour index 0.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The standard 16-colour palette, as red, green, blue.
constexpr std::uint8_t palette[16][3] = {
    {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

// A map letter's palette index, or -1 for transparent.
int paletteIndex(char letter)
{
    switch (letter) {
    case '.':
        return -1;
    case 'K':
        return 0; // black
    case 'O':
        return 3; // olive
    case 'Y':
        return 11; // yellow
    }
    throw std::runtime_error(std::string("unknown letter in a pixel map: ") + letter);
}

std::vector<std::string> readMap(const std::string& path, std::size_t size)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        if (line.size() != size)
            throw std::runtime_error(path + ": a row that is not " + std::to_string(size) + " wide");
        rows.push_back(line);
    }
    if (rows.size() != size)
        throw std::runtime_error(path + ": not " + std::to_string(size) + " rows");
    return rows;
}

void put16(Bytes& out, unsigned value)
{
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
}

void put32(Bytes& out, std::uint32_t value)
{
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// The image as a device-independent bitmap: header, palette, colour rows,
// then mask rows, each bottom-up and padded to four bytes.
Bytes image(const std::vector<std::string>& rows)
{
    const std::uint32_t size = std::uint32_t(rows.size());
    const std::uint32_t colourStride = (size / 2 + 3) / 4 * 4;
    const std::uint32_t maskStride = (size / 8 + 3) / 4 * 4;
    Bytes out;
    put32(out, 40);       // header size
    put32(out, size);     // width
    put32(out, size * 2); // height: colour rows and mask rows
    put16(out, 1);        // planes
    put16(out, 4);        // bits per pixel
    put32(out, 0);        // no compression
    put32(out, (colourStride + maskStride) * size);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    for (const auto& [r, g, b] : palette) {
        out.push_back(b);
        out.push_back(g);
        out.push_back(r);
        out.push_back(0);
    }
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        Bytes line(colourStride, 0);
        for (std::uint32_t x = 0; x < size; ++x) {
            const int index = paletteIndex((*row)[x]);
            if (index > 0)
                line[x / 2] |= std::uint8_t(x % 2 ? index : index << 4);
        }
        out.insert(out.end(), line.begin(), line.end());
    }
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        Bytes line(maskStride, 0);
        for (std::uint32_t x = 0; x < size; ++x)
            if (paletteIndex((*row)[x]) < 0)
                line[x / 8] |= std::uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), line.begin(), line.end());
    }
    return out;
}

// One directory entry; an icon file ends it with the image's offset, an icon
// group resource with the image's resource id.
void entry(Bytes& out, std::size_t size, std::size_t bytes)
{
    out.push_back(std::uint8_t(size));
    out.push_back(std::uint8_t(size));
    out.push_back(16); // colours
    out.push_back(0);
    put16(out, 1); // planes
    put16(out, 4); // bits per pixel
    put32(out, std::uint32_t(bytes));
}

void write(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::cerr << "usage: make_icon MAP32 MAP16 OUTDIR\n";
        return 2;
    }
    try {
        const Bytes big = image(readMap(argv[1], 32));
        const Bytes small = image(readMap(argv[2], 16));
        const std::string dir = argv[3];

        Bytes ico;
        put16(ico, 0);
        put16(ico, 1); // icon
        put16(ico, 2); // two images
        entry(ico, 32, big.size());
        put32(ico, 6 + 2 * 16);
        entry(ico, 16, small.size());
        put32(ico, std::uint32_t(6 + 2 * 16 + big.size()));
        ico.insert(ico.end(), big.begin(), big.end());
        ico.insert(ico.end(), small.begin(), small.end());

        Bytes group;
        put16(group, 0);
        put16(group, 1);
        put16(group, 2);
        entry(group, 32, big.size());
        put16(group, 30001);
        entry(group, 16, small.size());
        put16(group, 30002);

        write(dir + "/orsavel.ico", ico);
        write(dir + "/icon-30001.bin", big);
        write(dir + "/icon-30002.bin", small);
        write(dir + "/icon-group.bin", group);
    } catch (const std::exception& error) {
        std::cerr << "make_icon: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
