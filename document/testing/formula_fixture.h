#pragma once
// Templates on a sheet of fixed metrics: every format measures ascent 800 and descent 200 (the
// layout tests' font), and the template font registered here has a pixel height of 1000, so
// that the formula font's H and its height Fh are both 1000. The boxes hold lines in that font
// whose layout the test gives (one character of a chosen width, ascent and descent), which
// layout keeps; such a line asks for a top leading of 1000 / 8 = 125 above it.
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "base/zarchive.h"
#include "document/formula/estemplates.h"
#include "document/testing/layout_testfont.h"
#include "document/style/esfont.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "document/testing/eseq_fixture.h"
#include "document/testing/esline_fixture.h"
#include "document/testing/esstore_fixture.h"

namespace formulatest
{

// The metrics of one box's single line.
struct BoxSize
{
    int width;
    int ascent;
    int descent;
};

struct FormulaSheet
{
    FormulaSheet()
    {
        esFont* font = ts.sheet.GetFont(0, 1.0f)->Clone();
        // trunc(709 x 1.41111111) = 1000.
        font->m_nHeight = 709;
        templateFont = (WORD)ts.sheet.GetIndex(font);
    }
    esStyleSheet& sheet() { return ts.sheet; }

    layouttest::TestSheet ts;
    WORD templateFont;
};

// Makes the box hold the text as one laid-out line of the size in the font, the width shared
// out evenly between the characters.
inline void FillText(esEquBox* box, const std::u16string& text, const BoxSize& size, WORD font)
{
    box->RemoveAllItems();
    auto* line = new eqtest::MeasuredLine(
        text, std::vector<int>(text.size(), size.width / (int)std::max<size_t>(1, text.size())), size.ascent,
        size.descent, font);
    line->m_wFont = font;
    box->Append(line);
    box->SetModifiedFlags(0);
}

// The same with one digit, so that the line's text and calculator forms are that digit.
inline void FillBox(esEquBox* box, const BoxSize& size, WORD font, char16_t digit)
{
    FillText(box, std::u16string(1, digit), size, font);
}

// A template of the type and kind in the template font, its boxes as the kind makes them.
template <class T> std::unique_ptr<T> NewTemplate(FormulaSheet& fs, DWORD kind)
{
    auto t = std::make_unique<T>();
    t->CreateItem(kind, &fs.sheet());
    t->ResetFont(fs.templateFont, nullptr);
    return t;
}

// A template whose boxes hold the digits 1, 2, ... in lines of the sizes, in box order; the
// boxes past the sizes in lines of rest.
template <class T>
std::unique_ptr<T> NewFilled(FormulaSheet& fs, DWORD kind, const std::vector<BoxSize>& sizes,
                             BoxSize rest = {400, 800, 200})
{
    auto t = NewTemplate<T>(fs, kind);
    for (int i = 0; i < t->GetBoxCount(); i++)
        FillBox(t->box(i), i < (int)sizes.size() ? sizes[(size_t)i] : rest, fs.templateFont,
                (char16_t)(u'1' + i));
    return t;
}

// A fraction of the kind in the template font whose boxes have the given sizes.
inline std::unique_ptr<esTmplFrac> MakeFraction(FormulaSheet& fs, WORD kind, BoxSize num, BoxSize den)
{
    return NewFilled<esTmplFrac>(fs, kind, {num, den});
}

// The item's calculator form; GetArithmeticType's answer into ok when given.
inline std::u16string Calc(const esTextItem& item, int* ok = nullptr)
{
    zwstr s;
    const int r = item.GetArithmeticType(s);
    if (ok) *ok = r;
    return std::u16string(s.GetString(), (size_t)s.GetLength());
}

// The line's characters; empty for no line.
inline std::u16string LineText(const esTextLine* line)
{
    return line ? linetest::Text(*line) : std::u16string();
}

// Loads stored bytes (type code included) into the object; false when the record raised.
inline bool Load(const std::vector<BYTE>& bytes, esTextItem& into, esStyleSheet* sheet = nullptr)
{
    zMemory m(64);
    if (!bytes.empty()) m.Write(bytes.data(), (unsigned)bytes.size());
    zArchive in(&m, 1);
    try
    {
        in.ReadWord();
        into.Serialize(in, sheet, 0);
    }
    catch (...)
    {
        return false;
    }
    return true;
}

// The object the line's factory makes for the stored type code, read from the bytes after it;
// null when the record raised (keeping no boxes).
inline std::unique_ptr<esTextItem> Read(const std::vector<BYTE>& bytes)
{
    esEQLine line;
    const WORD type = (WORD)(bytes[0] | (bytes[1] << 8));
    std::unique_ptr<esObject> obj(line.CreateObject(type));
    zMemory m(64);
    m.Write(bytes.data() + 2, (unsigned)(bytes.size() - 2));
    zArchive in(&m, 1);
    try
    {
        obj->Serialize(in, nullptr, 0);
    }
    catch (int)
    {
        EXPECT_EQ(0, static_cast<esTextItem*>(obj.get())->GetBoxCount());
        return nullptr;
    }
    return std::unique_ptr<esTextItem>(static_cast<esTextItem*>(obj.release()));
}

} // namespace formulatest
