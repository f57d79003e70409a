#pragma once
// Shared by the font tests: the five built faces, the glyph table they are built from, and a
// coverage canvas that FreeType draws glyphs into, placed and scaled as the formula pieces are.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <string>
#include <vector>

namespace fonttest
{

struct FaceInfo
{
    const char* id;     // the face column of glyphs.tsv
    const char* file;   // the built file
    const char* family; // its family name
    bool italic;
};
extern const FaceInfo kFaces[5];

// The built file in the fonts/ folder beside the test program, where CMake copies them for the
// program's own lookups.
std::string FontFile(const char* file);

// One row of glyphs.tsv, its code range expanded to first..last.
struct TableRow
{
    std::string face;
    uint32_t first = 0;
    uint32_t last = 0;
    std::string source;
    std::string role;
    int line = 0;
};
std::vector<TableRow> ReadTable();

// A FreeType face, unscaled metrics at hand. Owns the library and the face.
class FtFace
{
public:
    explicit FtFace(const std::string& path);
    ~FtFace();
    FtFace(const FtFace&) = delete;
    FtFace& operator=(const FtFace&) = delete;

    FT_Face face() const { return m_face; }
    bool ok() const { return m_face != nullptr; }
    // Advance of a code in design units (0 when the face lacks it).
    long Advance(uint32_t code) const;

private:
    FT_Library m_lib = nullptr;
    FT_Face m_face = nullptr;
};

// An 8-bit coverage picture; glyphs are drawn with their origin on the baseline, y downwards,
// scaled about that origin.
class Canvas
{
public:
    Canvas(int width, int height);
    int width() const { return m_width; }
    int height() const { return m_height; }
    uint8_t At(int x, int y) const;
    void DrawGlyph(FT_Face face, uint32_t code, double emPixels, double x, double y, double sx = 1.0,
                   double sy = 1.0);
    // Text for labels, left end of its baseline at (x, y).
    void DrawText(FT_Face face, const std::string& ascii, double emPixels, double x, double y);
    // Largest coverage in [x0, x1) x [y0, y1).
    int MaxIn(int x0, int y0, int x1, int y1) const;
    // Black on white into "<build>/test-output/<name>".
    bool SavePng(const std::string& name) const;

private:
    int m_width;
    int m_height;
    std::vector<uint8_t> m_pixels;
};

} // namespace fonttest
