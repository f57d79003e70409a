// A saved page with Latin and Chinese text in two embedded fonts, judged by poppler, qpdf and
// fontTools: the fonts are listed as embedded subsets with Unicode maps, the text comes back, the
// file is sound, and every used glyph keeps the outline of the installed face.
#include <gtest/gtest.h>

#include "graphics/pdf/fonts/pdffont.h"
#include "graphics/pdf/fonts/pdffontdescriptor.h"
#include "graphics/pdf/fonts/pdfmapinfo.h"
#include "graphics/pdf/fonts/tests/font_test_util.h"
#include "graphics/pdf/pdfdocument.h"
#include "graphics/pdf/pdfkeys.h"
#include "graphics/pdf/pdfobject.h"
#include "graphics/render/egitems.h"
#include "testsupport/testsupport.h"

#include <windows.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

using namespace eg_pdf;
using namespace font_test;

namespace
{
// Opens a /FontFile2 (inflating it when it is compressed) and prints, per glyph id, whether its
// outline equals the installed face's. Checksums are not verified here: copied tables keep the
// source's, and WenQuanYi's own "head" checksum is wrong (the subset tests check the sums).
const char* kOutlineScript = R"PY(
import sys, zlib
from fontTools.ttLib import TTFont, TTCollection
path, source, index = sys.argv[1], sys.argv[2], int(sys.argv[3])
data = open(path, 'rb').read()
if data[:4] != b'\x00\x01\x00\x00':
    data = zlib.decompress(data)
    open(path, 'wb').write(data)
sub = TTFont(path)
src = TTCollection(source).fonts[index] if source.endswith('.ttc') else TTFont(source)
order, suborder = src.getGlyphOrder(), sub.getGlyphOrder()
sg, tg = src['glyf'], sub['glyf']
for gid in map(int, sys.argv[4:]):
    a, b = sg[order[gid]], tg[suborder[gid]]
    same = a.numberOfContours == b.numberOfContours
    if a.isComposite():
        same = same and [src.getGlyphID(c.glyphName) for c in a.components] == [sub.getGlyphID(c.glyphName) for c in b.components]
    elif a.numberOfContours > 0:
        same = same and list(a.coordinates) == list(b.coordinates)
    print(gid, 'same' if same else 'differs')
)PY";

// With Identity-H a character code is the two-byte glyph id itself, so a glyph takes exactly four
// digits. Glyphs 36 and 1234 give <002404D2>; without the padding the reader would split the
// string in the wrong places.
std::string Hex(const std::vector<int>& glyphs)
{
    std::string out = "<";
    char digits[8];
    for (int g : glyphs)
    {
        snprintf(digits, sizeof digits, "%04X", g);
        out += digits;
    }
    return out + ">";
}

pdfDictionary* Referenced(const pdfDictionary& d, const zwstr& key)
{
    const auto* pointer = dynamic_cast<const pdfRefPtr*>(d.Find(key.GetString()));
    const auto* reference = pointer ? dynamic_cast<const pdfReference*>(pointer->GetItem()) : nullptr;
    return reference ? dynamic_cast<pdfDictionary*>(reference->GetObject()) : nullptr;
}

// The file and face index fontconfig gives for a family; empty when it has none of that name.
std::pair<std::string, int> FontFile(const std::string& family)
{
    int code = 0;
    // fc-match answers with its closest font even when the family is not installed, so the family
    // it reports is checked as well. That field can list several names, hence a search and not an
    // equality test. The index picks the face inside a .ttc collection.
    std::string out = RunTool("fc-match -f '%{family}|%{file}|%{index}' '" + family + "'", code);
    std::smatch m;
    if (code != 0 || !std::regex_match(out, m, std::regex("([^|]*)\\|([^|]*)\\|(\\d+)"))) return {"", 0};
    if (m[1].str().find(family) == std::string::npos) return {"", 0};
    return {m[2].str(), std::stoi(m[3].str())};
}

class TestDocument : public pdfDocument
{
};

TEST(FontPdf, LatinAndChineseTextInEmbeddedSubsets)
{
    // The tools are checked before anything is built, so a machine without them skips the test
    // instead of failing it.
    for (const char* tool : {"pdffonts", "pdftotext", "qpdf"})
        if (!HaveTool(tool)) GTEST_SKIP() << tool << " is not installed";
    testsupport::TempDir dir("ftpdf");
    TestDocument document;
    eg_gi::eg_win_font latinSource(Logfont(u"DejaVu Sans"));
    eg_gi::eg_win_font chineseSource(Logfont(u"WenQuanYi Micro Hei"));
    pdfType0Font latin(&document, &latinSource, 0);
    pdfType0Font chinese(&document, &chineseSource, 0);
    ASSERT_NE(latin.GetDescriptor()->GetDescriptor(), nullptr);
    ASSERT_NE(chinese.GetDescriptor()->GetDescriptor(), nullptr);

    const std::u16string hello = u"Hello ", world = u"世界";
    latin.AddChars(hello.c_str(), (int)hello.size());
    chinese.AddChars(world.c_str(), (int)world.size());
    std::vector<int> latinGlyphs, chineseGlyphs;
    for (char16_t c : hello)
        latinGlyphs.push_back(latin.GetMapInfo()->m_charMap[c]);
    for (char16_t c : world)
        chineseGlyphs.push_back(chinese.GetMapInfo()->m_charMap[c]);
    for (int g : chineseGlyphs)
        ASSERT_NE(g, 0);

    // The page, its resources and its content, built directly.
    auto* page = new pdfDictionary(&document);
    page->SetName(u"/Type", u"/Page");
    page->SetLiteral(u"/MediaBox", "[0 0 595 842]");
    auto* fonts = new pdfDictionary(&document);
    // The names F1 and F2 have to match the ones the content stream selects with Tf.
    fonts->SetReference(u"/F1", &latin);
    fonts->SetReference(u"/F2", &chinese);
    auto* resources = new pdfDictionary(&document);
    resources->SetItem(u"/Font", fonts);
    page->SetItem(u"/Resources", resources);
    // There is only one Td. The Chinese text starts where the Latin text ends, so its position
    // follows from the widths in the first font.
    const std::string content = "BT /F1 24 Tf 72 700 Td " + Hex(latinGlyphs) + " Tj /F2 24 Tf " + Hex(chineseGlyphs) +
                                " Tj ET\n";
    auto* contents = new pdfDictionary(&document);
    // The page reaches this stream through a reference, unlike the resources, which are set as
    // items, so it is registered with the document for cleanup.
    document.RegisterForCleanup(contents);
    contents->SetStream(content.data(), (int)content.size(), 1);
    page->SetReference(u"/Contents", contents);
    document.GetPages().AddKid(page);

    // This has to come after the last AddChars and before Save, since it makes the width arrays,
    // the Unicode maps and the font subsets from the characters collected so far.
    latin.PrepareForSave();
    chinese.PrepareForSave();
    const std::string path = dir.Native("hello.pdf");
    ASSERT_EQ(document.Save(dir.Path("hello.pdf").c_str()), 1);

    int code = 0;
    const std::string listed = RunTool("pdffonts '" + path + "'", code);
    EXPECT_EQ(code, 0) << listed;
    // The line break in the pattern ties the match to the start of a table row. The three yes
    // columns of pdffonts stand for embedded, subset and Unicode map.
    for (const char* face : {"DejaVuSans", "WenQuanYiMicroHei"})
        EXPECT_TRUE(std::regex_search(listed, std::regex(std::string("\n[A-Z]{6}\\+") + face +
                                                          " +CID TrueType +Identity-H +yes yes yes ")))
            << face << "\n" << listed;

    const std::string text = RunTool("pdftotext -enc UTF-8 '" + path + "' -", code);
    EXPECT_EQ(code, 0) << text;
    // pdftotext ends a page with a form feed, so trailing breaks and spaces are cut before the
    // comparison.
    std::string trimmed = text;
    while (!trimmed.empty() && (trimmed.back() == '\n' || trimmed.back() == '\f' || trimmed.back() == ' '))
        trimmed.pop_back();
    // The escapes are the UTF-8 bytes of U+4E16 and U+754C, the two characters in world.
    EXPECT_EQ(trimmed, "Hello \xE4\xB8\x96\xE7\x95\x8C");

    const std::string check = RunTool("qpdf --check '" + path + "'", code);
    EXPECT_EQ(code, 0) << check;
    EXPECT_EQ(check.find("WARNING"), std::string::npos) << check;

    // Each embedded program keeps the outlines of the glyphs it holds.
    const std::string python = FontPython();
    // By this point the listing, text and soundness checks have run; only the outline comparison
    // is left out.
    if (python.empty()) GTEST_SKIP() << "fontTools is not installed";
    const std::string script = dir.Native("outlines.py");
    WriteFile(script, kOutlineScript, strlen(kOutlineScript));
    struct Embedded
    {
        pdfType0Font* font;
        const char* family;
        const char* file;
    };
    for (const Embedded& e : {Embedded{&latin, "DejaVu Sans", "latin.ttf"},
                              Embedded{&chinese, "WenQuanYi Micro Hei", "chinese.ttf"}})
    {
        const auto [source, index] = FontFile(e.family);
        if (source.empty()) GTEST_SKIP() << e.family << " is not installed";
        pdfDictionary* stream = Referenced(*e.font->GetDescriptor(), pdfFontDescriptorKeys::FontFile2);
        ASSERT_NE(stream, nullptr);
        ASSERT_NE(stream->GetStream(), nullptr);
        // The stream is written as it is stored, deflated or not. The script looks at the first
        // four bytes and inflates the file if they are not the TrueType version.
        WriteFile(dir.Native(e.file), stream->GetStream()->GetData(), (size_t)stream->GetStream()->GetLength());
        std::string command = python + " '" + script + "' '" + dir.Native(e.file) + "' '" + source + "' " +
                              std::to_string(index);
        // The glyph set is used and not the character map, because after the save it also holds
        // what the subsetter added, such as glyph 0. The script looks up the same id in both
        // fonts, so the subset has to keep the original glyph numbers.
        for (auto& g : e.font->GetMapInfo()->m_glyphSet)
            command += " " + std::to_string(g.first);
        const std::string out = RunTool(command, code);
        EXPECT_EQ(code, 0) << out;
        EXPECT_EQ(out.find("differs"), std::string::npos) << out;
        // Output without a single glyph line would also lack "differs", so at least one "same" is
        // required.
        EXPECT_NE(out.find("same"), std::string::npos) << out;
    }
}
} // namespace
