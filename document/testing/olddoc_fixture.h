#pragma once
// Hand-made documents of the bodies written before 1.6.7.11: the one-page form (before 1.6.5.9)
// and the section form. The parts these files share with other readers (the style sheet, a
// drawing page's record, the canvases of the backgrounds) are written as zero bytes of the
// length their readers take, measured once per file: the forms around them are what the files
// are made for.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/canvas/escanvas.h"
#include "document/canvas/esdrawingpage.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esheader.h"
#include "document/doc/esfmtpage.h"
#include "document/segments/esrefline.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esframetable.h"

namespace olddoc
{
inline const DWORD kV164 = 0x01060500; // 1.6.5.0: one page
inline const DWORD kV166 = 0x01060600; // 1.6.6.0: sections, no frame rate
inline const DWORD kV166Rate = 0x0106060A; // 1.6.6.10: with the frame rate

using Bytes = std::vector<BYTE>;
using Fill = std::function<void(zArchive&)>;

inline Bytes Build(const Fill& fill)
{
    zMemory block;
    {
        zArchive ar(&block, 0);
        fill(ar);
        ar.Close();
    }
    return Bytes(block.GetData(), block.GetData() + block.GetLength());
}

// How many zero bytes a reader takes at version v with the sheet in its read pass.
inline size_t ZeroLength(DWORD v, const std::function<void(zArchive&, esStyleSheet*)>& read)
{
    esDocument doc(nullptr);
    esStyleSheet* sheet = doc.GetStyleSheet();
    EXPECT_EQ(sheet->BeginSerilize(4, v), 1);
    zMemory block;
    Bytes zeros(1 << 16, 0);
    block.CopyFrom(zeros.data(), (unsigned)zeros.size());
    size_t used = 0;
    {
        zArchive ar(&block, 1);
        read(ar, sheet);
        used = (size_t)ar.GetPosition();
    }
    sheet->EndSerilize();
    return used;
}

inline void Zeros(zArchive& ar, size_t n)
{
    for (size_t i = 0; i < n; i++)
        ar.WriteByte(0);
}

inline size_t SheetLength(DWORD v)
{
    return ZeroLength(v, [v](zArchive& ar, esStyleSheet* sheet) {
        sheet->SerializeStyles(ar, v);
        sheet->Serialize(ar, 0);
    });
}


// A text frame as these files keep it: the page table's code and record, one cell holding the
// paragraphs, then the table's words and sizes. Before 1.6.5.9 the cell's place is the compact
// flags byte (all defaults: the reader places it); from then on the full form names its
// reserved word, its columns and rows from and to, and its style. A header's frame table has
// the same record under its own code.
inline void OldTextFrame(zArchive& ar, const std::vector<std::u16string>& paras, bool full = false, WORD code = 896)
{
    ar.WriteWord(code);
    ar.WriteDWord(paras.empty() ? 0 : 1);
    ar.WriteWord(1);
    ar.WriteWord(1);
    if (!paras.empty())
    {
        ar.WriteWord(0);
        ar.WriteDWord((DWORD)paras.size());
        for (const std::u16string& text : paras)
        {
            ar.WriteWord(0);
            ar.WriteInt32((int)text.size());
            for (char16_t c : text)
                ar.WriteWord(c);
            if (!text.empty())
            {
                ar.WriteWord((WORD)text.size());
                ar.WriteWord(0);
            }
            ar.WriteWord(0);
            ar.WriteInt16(0);
        }
        if (full)
            for (WORD w : {0, 0, 0, 1, 1, 0})
                ar.WriteWord(w);
        else
            ar.WriteByte(0);
        ar.WriteWord(3000); // the tab step
        ar.WriteByte(0);    // no text columns
    }
    ar.WriteDWord(0);
    for (WORD w : {400, 200, 400, 200, 0})
        ar.WriteWord(w);
    ar.WriteInt32(10000);
    ar.WriteInt32(0);
}

// The page-number pieces both forms store: start, flags, font family, size, style, a dropped
// DWORD, the text after and the text before the number.
struct OldNumber
{
    WORD start = 3;
    BYTE flags = 0x80;
    const char16_t* family = u"Serif";
    int size = 1050;
    BYTE style = 1;
    const char16_t* after = u" -";
    const char16_t* before = u"- ";

    void Write(zArchive& ar) const
    {
        ar.WriteWord(start);
        ar.WriteByte(flags);
        ar << zwstr(family);
        ar.WriteInt32(size);
        ar.WriteByte(style);
        ar.WriteDWord(0);
        ar << zwstr(after);
        ar << zwstr(before);
    }
};

struct OldSection
{
    WORD marker = 2;
    DWORD flags = 0;
    SIZE paper = {84000, 118800};
    RECT margins = {8000, 9000, 8000, 9000};
    LONG twinGap = 1200;
    BYTE style1 = 1, style2 = 2;
    DWORD border = 0;
    DWORD background = 0;
    int headerDistance = 1500, footerDistance = 1600;
    // The kinds of the section's pages: a drawing page (0x2010) and a text page (0x2001, its
    // frame holding paras) are written whole, any other kind by its kind alone.
    std::vector<WORD> pages = {0x2010};
    std::vector<std::u16string> paras = {u"Hello"};
    // The master's own background record with an empty header and footer table.
    bool headerFooter = false;
};

inline void WriteHeader(zArchive& ar, DWORD v, DWORD headerFlags)
{
    for (BYTE b : esBaseDoc::kMagic)
        ar.WriteByte(b);
    ar.WriteDWord(v);
    ar.WriteDWord(headerFlags);
    ar.WriteInt32(0); // no password
}

inline void WriteTexts(zArchive& ar)
{
    for (const char16_t* t : {u"Old title", u"Topic", u"Keys", u"Remark", u"Author", u"a@b", u"Part"})
        ar << zwstr(t);
}

// A whole file of the section form.
inline Bytes File166(DWORD v, const std::vector<OldSection>& sections, const OldNumber& number = OldNumber())
{
    const size_t sheet = SheetLength(v);
    const size_t drawing = ZeroLength(v, [](zArchive& ar, esStyleSheet* s) {
        esGrapPage page;
        page.Serialize(ar, s, 0);
    });
    const size_t background = ZeroLength(v, [](zArchive& ar, esStyleSheet* s) {
        esBkPage page(nullptr, ES_TYPE_BKPAGE_MASTER);
        page.Serialize(ar, s, 0);
    });
    return Build([&](zArchive& ar) {
        WriteHeader(ar, v, 0);
        WriteTexts(ar);
        Zeros(ar, 7 * 4);
        if (v > 0x01060609)
        {
            ar.WriteInt32(0);
            ar.WriteByte(30);
        }
        Zeros(ar, sheet);
        number.Write(ar);
        ar.WriteDWord(0x01);       // document flags
        ar.WriteDWord(0x00FF0000); // reference-line colour
        ar.WriteWord(3);           // and style
        ar.WriteWord(0);
        ar.WriteWord((WORD)sections.size());
        for (const OldSection& s : sections)
        {
            ar.WriteWord(s.marker);
            ar.WriteByte(0);
            ar.WriteDWord(s.flags);
            ar.WriteInt32(s.paper.cx);
            ar.WriteInt32(s.paper.cy);
            ar << s.margins;
            ar.WriteInt32(s.twinGap);
            ar.WriteByte(s.style1);
            ar.WriteByte(s.style2);
            ar.WriteDWord(s.border);
            ar.WriteDWord(s.background);
            ar.WriteInt32(s.headerDistance);
            ar.WriteInt32(s.footerDistance);
            if (s.headerFooter)
            {
                ar.WriteByte(2); // the master's own background
                Zeros(ar, background);
                ar.WriteByte(3); // with a header and a footer
                for (int i = 0; i < 2; i++)
                {
                    OldTextFrame(ar, {}, false, 384);
                    ar.WriteInt32(0);
                }
            }
            else
                ar.WriteByte(0); // no background records
            ar.WriteWord((WORD)s.pages.size());
            for (WORD kind : s.pages)
            {
                ar.WriteWord(kind);
                if (kind == 0x2010) Zeros(ar, drawing);
                if (kind == 0x2001)
                {
                    ar.WriteDWord(0); // no slide information
                    if (v == kV166Rate)
                    {
                        ar.WriteWord(0);  // skip code
                        ar.WriteInt32(0); // page ID
                        ar.WriteByte(0);  // no slice name
                    }
                    OldTextFrame(ar, s.paras, true);
                }
            }
        }
        Zeros(ar, 28); // the print log
    });
}

// A whole file of the one-page form; the page's kind is the header flags' low nibble.
struct Old164
{
    DWORD headerFlags = 0;
    SIZE paper = {84000, 118800};
    std::vector<std::pair<BYTE, POINT>> points;
    BYTE refMode = 0;
    DWORD border = 0x000000FF;
    OldNumber number;
    std::vector<std::u16string> paras = {u"Hello"};
};

inline Bytes File164(const Old164& f)
{
    const DWORD v = kV164;
    const size_t sheet = SheetLength(v);
    const size_t canvases = ZeroLength(v, [](zArchive& ar, esStyleSheet* s) {
        esCanvasList list;
        list.Serialize(ar, s, 0);
    });
    const size_t refLine = ZeroLength(v, [](zArchive& ar, esStyleSheet* s) {
        esRefLine line(nullptr);
        line.Serialize(ar, s, 0);
    });
    return Build([&](zArchive& ar) {
        WriteHeader(ar, v, f.headerFlags);
        WriteTexts(ar);
        ar.WriteInt32(f.paper.cx);
        ar.WriteInt32(f.paper.cy);
        ar.WriteWord((WORD)f.points.size());
        ar.WriteInt32(1000); // twin gap
        for (int m : {4000, 5000, 6000, 7000})
            ar.WriteInt32(m);
        ar.WriteDWord(f.border);
        ar.WriteByte(1);
        ar.WriteByte(2);
        ar.WriteByte(f.refMode);
        for (const auto& p : f.points)
            ar.WriteByte(p.first);
        for (const auto& p : f.points)
        {
            ar.WriteInt32(p.second.x);
            ar.WriteInt32(p.second.y);
        }
        f.number.Write(ar);
        ar.WriteDWord(0); // document flags
        Zeros(ar, sheet);
        if ((f.headerFlags & 0xF) == 0)
        {
            ar.WriteWord(0); // no figures
            OldTextFrame(ar, f.paras);
        }
        else
            Zeros(ar, canvases);
        Zeros(ar, canvases); // the backgrounds' canvases
        Zeros(ar, 28);       // the print log
        if ((f.headerFlags & 0xF) == 1)
        {
            ar.WriteDWord(0x0000FF00);
            ar.WriteWord(2);
            ar.WriteDWord(3); // both switches
            Zeros(ar, refLine);
        }
    });
}

} // namespace olddoc
