#pragma once
// The data the PDF writer compresses, as the deflater's tests and benchmark use it: content-stream
// text, font files as the system holds them, palette pixels and random bytes (which do not
// compress). Files that are not installed are left out and named in the list of missing ones.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace deflate_corpus
{
struct Item
{
    std::string name;
    std::vector<uint8_t> bytes;
};

// Page operators with numbers in the writer's format: paths, colours, text with glyph codes.
inline std::vector<uint8_t> ContentStream(size_t size, unsigned seed = 7)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> coordinate(0, 600000);
    std::uniform_int_distribution<int> colour(0, 255);
    std::uniform_int_distribution<int> kind(0, 9);
    std::string text;
    char line[160];
    while (text.size() < size)
    {
        int k = kind(random);
        if (k < 5)
            std::snprintf(line, sizeof(line), "%g %g m\n%g %g l\n%g %g %g %g %g %g c\n", coordinate(random) / 1000.0,
                          coordinate(random) / 1000.0, coordinate(random) / 1000.0, coordinate(random) / 1000.0,
                          coordinate(random) / 1000.0, coordinate(random) / 1000.0, coordinate(random) / 1000.0,
                          coordinate(random) / 1000.0, coordinate(random) / 1000.0, coordinate(random) / 1000.0);
        else if (k < 7)
            std::snprintf(line, sizeof(line), "%g %g %g rg\n%g w\nf\nq 1 0 0 1 %g %g cm\n", colour(random) / 255.0,
                          colour(random) / 255.0, colour(random) / 255.0, colour(random) / 100.0,
                          coordinate(random) / 1000.0, coordinate(random) / 1000.0);
        else
            std::snprintf(line, sizeof(line), "BT\n/F1 12 Tf\n%g %g Td\n<%04X%04X%04X> Tj\nET\nQ\n",
                          coordinate(random) / 1000.0, coordinate(random) / 1000.0, colour(random) + 3,
                          colour(random) + 3, colour(random) + 3);
        text += line;
    }
    text.resize(size);
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Indices of an 8-bit palette picture: bands, gradients and a little noise.
inline std::vector<uint8_t> PalettePixels(int width, int height)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> noise(0, 40);
    std::vector<uint8_t> pixels((size_t)width * height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
        {
            int v = (y / 24) * 16 + (x * 8) / width;
            if (noise(random) == 0) v = noise(random);
            pixels[(size_t)y * width + x] = (uint8_t)v;
        }
    return pixels;
}

inline std::vector<uint8_t> RandomBytes(size_t size, unsigned seed = 3)
{
    std::mt19937 random(seed);
    std::vector<uint8_t> bytes(size);
    for (uint8_t& b : bytes)
        b = (uint8_t)random();
    return bytes;
}

inline bool ReadFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !bytes.empty();
}

// The font files fonts-dejavu-core and fonts-wqy-microhei install.
inline std::vector<Item> Build(std::vector<std::string>* missing = nullptr)
{
    std::vector<Item> items;
    items.push_back({"content stream", ContentStream(300000)});
    const char* const fonts[][2] = {
        {"DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
        {"wqy-microhei.ttc", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"},
    };
    for (const auto& f : fonts)
    {
        Item item{f[0], {}};
        if (ReadFile(f[1], item.bytes))
            items.push_back(std::move(item));
        else if (missing)
            missing->push_back(f[1]);
    }
    items.push_back({"palette pixels", PalettePixels(640, 480)});
    items.push_back({"random bytes", RandomBytes(200000)});
    return items;
}
} // namespace deflate_corpus
