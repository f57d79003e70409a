#pragma once
// Dimension fixtures: a sheet measured by the test metrics with two dimension fonts of known
// height (300 and 330) and one listed style, a symbol with its own line and labels, and labels
// that hold one measured line.
#include <memory>
#include <string>
#include <vector>
#include "base/znocopy.h"
#include "document/dimensions/esdimenstyle.h"
#include "document/segments/esdimbase.h"
#include "document/segments/eslablebox.h"
#include "document/segments/tests/segtest_fixture.h"
#include "document/style/esfont.h"
#include "document/testing/eseq_fixture.h"
#include "document/testing/layout_testfont.h"
#include "document/text/eseqline.h"

namespace dimtest
{
using segtest::ReadStored;
using segtest::StoredText;

struct DimSheet
{
    DimSheet()
    {
        font300 = AddFont(300);
        font330 = AddFont(330);
        ts.sheet.m_dimenSheet.GetIndex(new esDS_HV);
    }
    Z_NO_COPY(DimSheet);

    // A format whose font height is fh.
    WORD AddFont(int fh)
    {
        esFont* font = ts.sheet.GetFont(0, 1.0f)->Clone();
        for (int h = 1; h < 2000; h++)
        {
            font->m_nHeight = h;
            if (font->GetFontHeight() == fh) break;
        }
        return (WORD)ts.sheet.GetIndex(font);
    }
    esStyleSheet& sheet() { return ts.sheet; }
    esDS_HV* style() { return static_cast<esDS_HV*>(ts.sheet.m_dimenSheet[0]); }

    layouttest::TestSheet ts;
    WORD font300 = 0;
    WORD font330 = 0;
};

// A symbol whose own outline is the polyline of its vertices, with labels of its own.
class Symbol : public esDimBaseEx
{
public:
    explicit Symbol(int labels = 1, std::vector<POINT> own = {{0, 0}, {4000, 0}})
    {
        m_wType = 0x8003;
        AddLines(own.data(), (int)own.size());
        CreateTextObj((BYTE)labels);
    }
    // The sheet and its first listed style.
    void Attach(esStyleSheet* sheet)
    {
        m_pSheet = sheet;
        m_wDimStyle = 0;
    }
    void SetStyleIndex(WORD index) { m_wDimStyle = index; }
    void SetType(WORD code) { m_wType = code; }
    using esDimBaseEx::CreateTextObj;
    using esDimBaseEx::FreeLables;
};

// Empties the label and gives it one laid-out line of the width and height in the font.
inline void FillLabel(esLableBox* box, esStyleSheet* sheet, WORD font, int width, int ascent, int descent,
                      const std::u16string& text = u"12")
{
    box->RemoveAllItems();
    auto* line = new eqtest::MeasuredLine(text, width / (int)text.size(), ascent, descent, font);
    line->m_wFont = font;
    box->Append(line);
    box->Initialize(sheet);
    box->SetModifiedFlags(1);
}

} // namespace dimtest
