#pragma once
// Test access to a character store: its raw arrays (read with the gap closed), its type code,
// and objects that count their own destruction.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "document/style/esfontmetrics.h"
#include "document/tables/esintext.h"
#include "document/text/eschrobj.h"
#include "document/text/estext.h"
#include "document/text/estextline.h"

namespace texttest
{
// A line, so that ranges can address it; everything else is the character store's.
class TestText : public esTextLine
{
public:
    // Type 3 is a line, 4 a paragraph.
    explicit TestText(WORD type = 3) { m_wType = type; }

    std::u16string Codes() const
    {
        CloseGap();
        return m_nLength ? std::u16string(m_pText, m_pText + m_nLength) : std::u16string();
    }
    WORD FontAt(int i) const
    {
        CloseGap();
        return m_pFonts[i];
    }
    int ObjCount() const { return m_wObjCount; }
    esChrObj* ObjAt(int k) const { return m_ppObjs[k]; }
    DWORD* Relations() { return MakeRelations(); }
    const DWORD* RawRelations() const { return m_pRelation; }
};

// A text whose character positions the test lays out afresh, with no device, and reads.
class LaidText : public TestText
{
public:
    explicit LaidText(WORD type = 3) : TestText(type) {}
    void Lay(esFontSheet* sheet, esAbcMap* map = nullptr) { LayOn(sheet, nullptr, map); }
    // Laid out measuring on the device context when one is given.
    void LayOn(esFontSheet* sheet, eg_gui::GDC* dc, esAbcMap* map)
    {
        CloseGap();
        delete[] m_pPos;
        m_pPos = new tag_ZABC[(size_t)m_nLength + 1]();
        ResetChrRelation(sheet);
        ResetChrPosition(dc, 0, 0, 1.0f, 0, sheet, map);
    }
    int X(int i) const { return m_pPos[i].x; }
    int W(int i) const { return m_pPos[i].Width(); }
};

// An object of type 0 (placeholder 8) that counts its destruction.
class Probe : public esCharEx
{
public:
    explicit Probe(int* deaths = nullptr) : m_pDeaths(deaths) {}
    ~Probe() override
    {
        if (m_pDeaths) ++*m_pDeaths;
    }

private:
    int* m_pDeaths;
};

// Every placeholder names an object at its own position whose parent is the text, and every
// object is named exactly once.
inline void ExpectConsistent(const TestText& t)
{
    std::vector<int> named(t.ObjCount(), 0);
    for (int i = 0; i < t.length(); i++)
    {
        const WCHAR c = t.GetAt(i);
        if (c < 4 || c > 8) continue;
        const WORD k = t.FontAt(i);
        ASSERT_LT(k, t.ObjCount()) << "at " << i;
        esChrObj* obj = t.ObjAt(k);
        ASSERT_NE(obj, nullptr);
        EXPECT_EQ(obj->Pos(), i);
        EXPECT_EQ(obj->GetParent(), &t);
        EXPECT_EQ(obj->GetPlaceHolder(), c);
        named[k]++;
    }
    for (int k = 0; k < t.ObjCount(); k++) EXPECT_EQ(named[k], 1) << "object " << k;
}

// Ascent 800, descent 200, and the widths of a table: 500 wide without ink overhang for a
// character it does not hold; no kerning unless a subclass gives it.
class TableMetrics : public esFontMetrics
{
public:
    void GetAscDesc(const esFont*, int& ascent, int& descent) override
    {
        ascent = 800;
        descent = 200;
    }
    BOOL GetCharABC(eg_gui::GDC*, const esFont*, WCHAR c, ABC* abc) override
    {
        auto it = widths.find(c);
        *abc = it != widths.end() ? it->second : ABC{0, 500, 0};
        return TRUE;
    }
    int GetKerning(eg_gui::GDC*, const esFont*, WCHAR, WCHAR) override { return 0; }
    std::map<WCHAR, ABC> widths;
};
} // namespace texttest
