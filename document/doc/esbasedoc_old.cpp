// The bodies of documents written before 1.6.7.11: the 1.6.4 form (one page, before 1.6.5.9) and
// the 1.6.6 form (sections of pages, up to 1.6.7.11). Both build the current model: a master per
// paper, its simple format page with the page-number format assembled from its stored pieces,
// headers and footers on a section's first page, then the pages. Nothing of these forms is written.
//
// Stored data is outside input: counts are checked against the bytes left before anything is
// read by them, and a page nibble, section marker or page kind the form does not know refuses
// the body (0) rather than reading on.
#include <memory>
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/brushes/esbrush.h"
#include "document/doc/esbasedoc_old.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/esheader.h"
#include "document/doc/esmstpage.h"
#include "document/doc/espagelist.h"
#include "document/style/esfillstyle.h"
#include "document/style/esfont.h"

namespace
{
// Versions at which the old bodies changed (major.minor.build.revision).
const DWORD kVerRefMode = 0x01000201;
const DWORD kVerDrawingRefLine = 0x01020103;
const DWORD kVerFontStyles = 0x01050004;
const DWORD kVerFrameRate = 0x01060609;

const WORD kKindText = 0x2002;
const WORD kKindDrawing = 0x2010;
const WORD kSectionMarker = 2;
// Colours of these files are converted as fill colours.
const WORD kColourForm = 17;
// The master's division line colour when the file gives none.
const DWORD kNoBorderColour = 0xFF01;
// Header flags that held the single page's kind and its page border.
const DWORD kHdrPageKind = 0xF;
const DWORD kHdrBorderTwin = 0x100;
const DWORD kHdrBorderWide = 0x200;

// The paper size and the four margins, each an int32 in the order stored.
SIZE ReadPaper(zArchive& ar)
{
    SIZE paper;
    paper.cx = ar.ReadInt32();
    paper.cy = ar.ReadInt32();
    return paper;
}

RECT ReadMargins(zArchive& ar)
{
    RECT margins;
    margins.left = ar.ReadInt32();
    margins.top = ar.ReadInt32();
    margins.right = ar.ReadInt32();
    margins.bottom = ar.ReadInt32();
    return margins;
}

LONG BytesLeft(zArchive& ar)
{
    zBaseBuffer* store = ar.GetBufferObj();
    if (!store) return 0;
    const LONG left = store->GetLength() - store->GetPosition();
    return left > 0 ? left : 0;
}

// The page-number pieces every old body stores once for the whole document.
struct OldPageNumber
{
    WORD start = 0;
    BYTE flags = 0;
    zwstr family;
    int size = 0;
    BYTE style = 0;
    zwstr after;
    zwstr before;

    void Read(zArchive& ar)
    {
        start = ar.ReadWord();
        flags = ar.ReadByte();
        ar >> family;
        size = ar.ReadInt32();
        style = ar.ReadByte();
        ar.ReadDWord();
        ar >> after;
        ar >> before;
    }
};

// The 1.6.4 drawing page keeps the reference-line points of its backgrounds ahead of its content.
struct OldRefPoint
{
    BYTE kind;
    POINT at;
};

// The flags byte of these files as the format page's flags word: bit 7 shows the number, bit 3
// also on the first page, bits 4 to 6 the vertical and bits 0 to 2 the horizontal placement.
WORD OldPageNumberFlags(WORD current, BYTE stored)
{
    WORD flags = (WORD)(current & ~0xFFu);
    flags |= (WORD)((stored >> 7) & 1);
    flags |= (WORD)(((stored >> 3) & 1) << 1);
    flags |= (WORD)(((stored >> 4) & 7) << 2);
    flags |= (WORD)((stored & 7) << 5);
    return flags;
}

// The format page takes the flags, the text around "#n" and a font of the family, style and size.
void ApplyPageNumber(esFmtPage* format, const OldPageNumber& old, esStyleSheet* sheet)
{
    if (!format) return;
    esPageNumber* mark = format->GetPageNumber();
    mark->m_wFlags = OldPageNumberFlags(mark->m_wFlags, old.flags);
    mark->m_strFormat = old.before;
    mark->m_strFormat += u"#n";
    mark->m_strFormat += old.after;
    auto* font = new esFont();
    font->SetFontFamily(old.family, nullptr);
    font->m_dwFlags = old.style;
    font->SetFontHeight(old.size);
    const int index = sheet->GetIndex(font);
    mark->m_wFont = index < 0 ? 0 : (WORD)index;
}

// The twin-page arrangement the old page border asked for: bits 0x38 of the page style, with the
// division line (0x4) when the border has a colour.
DWORD BorderBits(bool twin, bool wide, DWORD colour)
{
    if (twin) return (wide ? 32u : 24u) | (colour ? 4u : 0u);
    return wide ? 8u : 0u;
}

void SetOldPageStyle(esMstPage* master, esStyleSheet* sheet, bool landscape, LONG twinGap, BYTE style1, BYTE style2,
                     DWORD colour, DWORD borderBits)
{
    esPageStyle& style = master->GetPageStyle();
    style.m_dwFlags = (style.m_dwFlags & ~(DWORD)0x3D) | (landscape ? 1u : 0u) | borderBits;
    style.m_nTwinGap = twinGap;
    style.m_byLineStyle = style1;
    style.m_byLineWidth = style2;
    const DWORD converted = sheet->ToEpColor(colour, kColourForm);
    style.m_dwLineColor = converted ? converted : kNoBorderColour;
}

// Background information bit 1 (an even-page background) and bit 2 (a first-page one) as the
// page's section bits.
DWORD BackgroundBits(int info)
{
    return ((info & 1) ? (DWORD)ES_SEC_EVEN_BKGND : 0u) | ((info & 2) ? (DWORD)ES_SEC_FIRST_BKGND : 0u);
}

// The document's texts, in the order both old forms store them.
void ReadOldDocTexts(esBaseDoc& doc, zArchive& ar)
{
    static const int kOldTextOrder[7] = {ES_DOC_TITLE, ES_DOC_TOPIC, ES_DOC_KEYWORDS, ES_DOC_REMARK,
                                         ES_DOC_AUTHOR, ES_DOC_EMAIL, ES_DOC_SECTION};
    for (int which : kOldTextOrder)
    {
        zwstr text;
        ar >> text;
        doc.SetDocText(which, text);
    }
}
} // namespace

int Read_OldFormat_V166(esBaseDoc& doc, esOldBodyFields& fields, zArchive& ar)
{
    esStyleSheet* sheet = doc.GetStyleSheet();
    esPageList* list = doc.get_ppl();
    const DWORD v = sheet->version();
    list->RemoveAllPages();
    ReadOldDocTexts(doc, ar);
    // The paper, an int32 and the margins the sections repeat.
    for (int i = 0; i < 7; i++)
        ar.ReadInt32();
    if (v > kVerFrameRate)
    {
        ar.ReadInt32();
        fields.frameRate = ar.ReadByte();
    }
    sheet->SerializeStyles(ar, v);
    sheet->Serialize(ar, 0);
    OldPageNumber number;
    number.Read(ar);
    fields.docFlags = ar.ReadDWord();
    fields.reflineColour = ar.ReadDWord();
    fields.reflineStyle = ar.ReadWord();
    ar.ReadWord();
    const WORD sections = ar.ReadWord();

    for (WORD s = 0; s < sections; s++)
    {
        if (ar.ReadWord() != kSectionMarker) return 0;
        ar.ReadByte();
        const DWORD flags = ar.ReadDWord();
        const SIZE paper = ReadPaper(ar);
        RECT margins = ReadMargins(ar);
        const LONG twinGap = ar.ReadInt32();
        const BYTE style1 = ar.ReadByte();
        const BYTE style2 = ar.ReadByte();
        const DWORD border = ar.ReadDWord();
        const DWORD background = ar.ReadDWord();
        const int headerDistance = ar.ReadInt32();
        const int footerDistance = ar.ReadInt32();

        auto master = std::make_unique<esMstPage>();
        master->InitAsPaperMaster(paper, &margins);
        SetOldPageStyle(master.get(), sheet, paper.cy < paper.cx, twinGap, style1, style2, border,
                        BorderBits((flags & 0x10) != 0, (flags & 0x20) != 0, border));
        master->SetHeaderFooterDistances(headerDistance, footerDistance);
        WORD fill = 0xFFFF;
        if (background)
        {
            const int index = sheet->m_brushSheet.GetIndex(
                new esFillStyle(new esSolidBrush(sheet->ToEpColor(background, kColourForm))));
            if (index >= 0) fill = (WORD)index;
        }
        // A header or footer read here belongs to the section's first page; until it has one, to
        // this reader, which frees it on every way out.
        esPageHeader* header = nullptr;
        esPageFooter* footer = nullptr;
        std::unique_ptr<esPageHeader> ownHeader;
        std::unique_ptr<esPageFooter> ownFooter;
        try
        {
            master->ReadOldBkPage(ar, sheet, header, footer);
        }
        catch (...)
        {
            delete header;
            delete footer;
            throw;
        }
        ownHeader.reset(header);
        ownFooter.reset(footer);
        const int info = master->GetBkPageInfo();
        // The master joins the sheet and the page list (merged into an equal one already there).
        esFmtPage* format = list->GetSimpleFmtPage(master.release());
        if (!format) return 0;
        ApplyPageNumber(format, number, sheet);

        const WORD pages = ar.ReadWord();
        if (pages == 0) return 0;
        UINT type = flags & 3;
        if (type == 3) type = 0;
        for (WORD p = 0; p < pages; p++)
        {
            esDocPage* page = esPageList::MakeDocPage(ar.ReadWord());
            if (!page) return 0;
            list->Add(page);
            page->Serialize(ar, sheet, 0);
            if (fill != 0xFFFF) page->SetFillStyle(fill, 0);
            page->SetFmtPage(format->m_wIndex, 0);
            page->Register();
            if (p == 0)
            {
                page->TakeOwnHeaderFooter(ownHeader.release(), ownFooter.release());
                // Every section's first page shows the backgrounds its master has.
                page->SetSectionInfo(page->GetSectionInfo() | BackgroundBits(info));
            }
            if (type) page->SetSectionType(type, nullptr);
        }
    }
    esDocPage* first = list->GetFirstPage();
    if (first) first->SetStartNumber(number.start);
    doc.GetPrintLog()->ReadForOldVersion(ar);
    return first ? 1 : 0;
}

int Read_OldFormat_V164(esBaseDoc& doc, esOldBodyFields& fields, zArchive& ar)
{
    esStyleSheet* sheet = doc.GetStyleSheet();
    esPageList* list = doc.get_ppl();
    const DWORD v = sheet->version();
    const DWORD header = fields.headerFlags;
    WORD kind;
    switch (header & kHdrPageKind)
    {
    case 0: kind = kKindText; break;
    case 1: kind = kKindDrawing; break;
    default: return 0;
    }
    fields.headerFlags = 0;
    list->RemoveAllPages();
    esDocPage* page = doc.InitFirstPage(kind);
    if (!page) return 0;
    esMstPage* master = page->GetMstPage();
    if (!master) return 0;

    ReadOldDocTexts(doc, ar);
    const SIZE paper = ReadPaper(ar);
    const WORD points = ar.ReadWord();
    const LONG twinGap = ar.ReadInt32();
    RECT margins = ReadMargins(ar);
    const DWORD border = ar.ReadDWord();
    const BYTE style1 = ar.ReadByte();
    const BYTE style2 = ar.ReadByte();
    master->InitAsPaperMaster(paper, &margins);
    SetOldPageStyle(master, sheet, paper.cx >= paper.cy, twinGap, style1, style2, border,
                    BorderBits((header & kHdrBorderTwin) != 0, (header & kHdrBorderWide) != 0, border));

    const BYTE mode = v > kVerRefMode ? ar.ReadByte() : 17;
    if (points > 0)
    {
        // A kind byte and two int32 per point: the count must fit in what is left.
        if (BytesLeft(ar) < (LONG)points * 9) zApiThrowMemoryException();
        std::vector<OldRefPoint> read(points);
        for (OldRefPoint& p : read)
            p.kind = ar.ReadByte();
        for (OldRefPoint& p : read)
        {
            p.at.x = ar.ReadInt32();
            p.at.y = ar.ReadInt32();
        }
        const int m = mode & 0xF;
        auto place = [master](int background, const OldRefPoint& p) {
            if (esBkPage* page = master->GetBkPageEx(background)) page->SetOldGuidePoint(p.at, p.kind);
        };
        place(0, read[points - 1]);
        if (points == 1 && m == 0)
            place(2, read[0]);
        else if (points >= 2 && (m == 1 || m == 3))
        {
            place(0, read[0]);
            place(1, read[1]);
        }
        else if (points >= 2)
            place(2, read[1]);
        page->SetSectionInfo(page->GetSectionInfo() | BackgroundBits(master->GetBkPageInfo()));
    }

    OldPageNumber number;
    number.Read(ar);
    ApplyPageNumber(page->GetFmtPage(), number, sheet);
    page->SetStartNumber(number.start);

    fields.docFlags = ar.ReadDWord();
    if (v > kVerFontStyles)
        sheet->SerializeStyles(ar, v);
    else
        for (int i = 0; i < 8; i++)
            ar.ReadDWord();
    sheet->Serialize(ar, 0);
    if (page->type() == ES_TYPE_TEXTPAGE)
        static_cast<esTextPage*>(page)->ReadOldForamt(ar, sheet);
    else
        static_cast<esDrawingBase*>(page)->ReadOldForamt(ar, sheet);
    page->ReadOldBkPage(ar, sheet);
    doc.GetPrintLog()->ReadForOldVersion(ar);

    if (page->type() == ES_TYPE_GRAPPAGE && v > kVerDrawingRefLine)
    {
        fields.reflineColour = ar.ReadDWord();
        fields.reflineStyle = ar.ReadWord();
        const DWORD switches = ar.ReadDWord();
        if (switches & 1) fields.headerFlags |= 0x10;
        if (switches & 2) fields.headerFlags |= 0x20;
        static_cast<esDrawingBase*>(page)->SerializeOldGuides(ar, sheet);
    }
    return 1;
}
