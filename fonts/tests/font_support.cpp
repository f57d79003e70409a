// The font tests' shared set-up: where the faces are, the table, and FreeType drawing.
#include "fonts/tests/font_support.h"

#include "platform/gdi/include/gdi_fonts.h"
#include "testsupport/testsupport.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace fonttest
{

// The first string is the key rows of the table use for a face. The family name is not unique: the
// upright and italic text faces share it, and only the last flag tells them apart.
const FaceInfo kFaces[5] = {
    {"RiZadez", "RiZadez.ttf", "RI Zadez", false},
    {"Tarnwell", "Tarnwell.ttf", "VY Math Type", false},
    {"TarnwellItalic", "TarnwellItalic.ttf", "VY Math Type", true},
    {"VYEngineering", "VYEngineering.ttf", "VY Engineering", false},
    {"Pinyin", "细等线汉语拼音字体.ttf", "细等线拼音字体", false},
};

std::string FontFile(const char* file)
{
    return PlatformAppFontFolder() + "/" + file;
}

namespace
{
// Without the "U+" prefix, or with nothing after it, the answer is 0; a prefix followed by no hex
// digit makes stoul throw.
uint32_t ParseCode(const std::string& text)
{
    return text.size() > 2 && text[0] == 'U' && text[1] == '+' ? (uint32_t)std::stoul(text.substr(2), nullptr, 16)
                                                                : 0;
}
} // namespace

std::vector<TableRow> ReadTable()
{
    std::vector<TableRow> rows;
    std::ifstream in(VARNICA_FONT_TABLE);
    std::string line;
    int number = 0;
    while (std::getline(in, line))
    {
        // Counted before blank and comment lines are skipped, so a row's number is its 1-based
        // line in the file.
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cols;
        std::stringstream s(line);
        std::string col;
        while (std::getline(s, col, '\t'))
            cols.push_back(col);
        // Any other column count drops the line silently. An empty last column counts as missing,
        // because getline yields nothing after the final tab.
        if (cols.size() != 4) continue;
        TableRow r;
        r.face = cols[0];
        // "U+F081..U+F087" gives the inclusive range 0xF081 to 0xF087; a single code is both first
        // and last. The second bound needs its own "U+", or it parses as 0.
        size_t dots = cols[1].find("..");
        r.first = ParseCode(cols[1].substr(0, dots));
        r.last = dots == std::string::npos ? r.first : ParseCode(cols[1].substr(dots + 2));
        r.source = cols[2];
        r.role = cols[3];
        r.line = number;
        rows.push_back(r);
    }
    return rows;
}

FtFace::FtFace(const std::string& path)
{
    if (FT_Init_FreeType(&m_lib) != 0) return;
    if (FT_New_Face(m_lib, path.c_str(), 0, &m_face) != 0) m_face = nullptr;
}

FtFace::~FtFace()
{
    // The face goes first, as FT_Done_FreeType also destroys the faces still open in its library.
    if (m_face) FT_Done_Face(m_face);
    if (m_lib) FT_Done_FreeType(m_lib);
}

// The advance is in unscaled font units; 0 can also mean a missing glyph or a failed load.
long FtFace::Advance(uint32_t code) const
{
    FT_UInt index = FT_Get_Char_Index(m_face, code);
    if (!index || FT_Load_Glyph(m_face, index, FT_LOAD_NO_SCALE) != 0) return 0;
    return m_face->glyph->advance.x;
}

Canvas::Canvas(int width, int height) : m_width(width), m_height(height), m_pixels((size_t)width * height, 0) {}

uint8_t Canvas::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    return m_pixels[(size_t)y * m_width + x];
}

// (x, y) is the glyph's origin on the baseline, with y growing downwards.
void Canvas::DrawGlyph(FT_Face face, uint32_t code, double emPixels, double x, double y, double sx, double sy)
{
    FT_Set_Char_Size(face, 0, (FT_F26Dot6)std::lround(emPixels * 64), 72, 72);
    FT_Matrix m{(FT_Fixed)std::lround(sx * 65536), 0, 0, (FT_Fixed)std::lround(sy * 65536)};
    // Whole pixels place the bitmap and the fraction moves the outline in 1/64 pixels, negated for
    // FreeType's upward y: y 20.5 gives row 20 and a delta of -32.
    double fx = std::floor(x), fy = std::floor(y);
    FT_Vector delta{(FT_Pos)std::lround((x - fx) * 64), (FT_Pos)std::lround(-(y - fy) * 64)};
    FT_Set_Transform(face, &m, &delta);
    FT_UInt index = FT_Get_Char_Index(face, code);
    bool drawn = index && FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) == 0;
    // The transform stays with the face, so it is cleared even after a failed load; DrawText's
    // advances would otherwise be scaled too.
    FT_Set_Transform(face, nullptr, nullptr);
    if (!drawn) return;
    const FT_Bitmap& b = face->glyph->bitmap;
    int left = (int)fx + face->glyph->bitmap_left, top = (int)fy - face->glyph->bitmap_top;
    for (unsigned row = 0; row < b.rows; ++row)
        for (unsigned col = 0; col < b.width; ++col)
        {
            int px = left + (int)col, py = top + (int)row;
            if (px < 0 || py < 0 || px >= m_width || py >= m_height) continue;
            // Composed over what is there, as glyphs are painted one after another.
            uint8_t& p = m_pixels[(size_t)py * m_width + px];
            int a = b.buffer[row * (unsigned)b.pitch + col];
            // Coverage saturates without overflow: 128 over 128 gives 192, and 255 stays 255.
            p = (uint8_t)(p + a - p * a / 255);
        }
}

void Canvas::DrawText(FT_Face face, const std::string& ascii, double emPixels, double x, double y)
{
    for (char c : ascii)
    {
        DrawGlyph(face, (unsigned char)c, emPixels, x, y);
        FT_Set_Char_Size(face, 0, (FT_F26Dot6)std::lround(emPixels * 64), 72, 72);
        // A character the face lacks draws nothing but still moves the pen by the missing-glyph
        // advance.
        if (FT_Load_Char(face, (unsigned char)c, FT_LOAD_NO_HINTING) == 0) x += face->glyph->advance.x / 64.0;
    }
}

// The right and bottom edges are exclusive; an empty area or one off the canvas gives 0.
int Canvas::MaxIn(int x0, int y0, int x1, int y1) const
{
    int best = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            best = std::max(best, (int)At(x, y));
    return best;
}

bool Canvas::SavePng(const std::string& name) const
{
    testsupport::DibSurface surface(m_width, m_height);
    DWORD* words = surface.Words();
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
        {
            // Full coverage becomes black and none becomes white.
            DWORD v = 255u - At(x, y);
            words[(size_t)y * m_width + x] = 0xFF000000u | (v << 16) | (v << 8) | v;
        }
    return surface.SavePng(testsupport::OutputDir() + "/" + name);
}

} // namespace fonttest
