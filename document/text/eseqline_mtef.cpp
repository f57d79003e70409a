// MathType records of an equation line: characters, templates, matrices, embellishments and
// the stock characters of old versions. The data is outside input: every reader checks what it
// reads, nested records count against the archive's nesting cap, and a failure answers 0 with
// what was read so far left in the line.
#include <cstring>
#include <memory>
#include <string>
#include "document/core/eptext.h"
#include "document/formula/estemplates.h"
#include "document/import/mtarchive.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/tables/esintext.h"
#include "document/text/eseqline.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"

namespace
{
// The object type code of a prime superscript.
const WORD kMtefSuperType = 33;
// Embellishment codes of the archive.
const WORD kMtefEmbNegate = 0x000A;
const WORD kMtefEmbPrime1 = 0x0301;
const WORD kMtefEmbPrime3 = 0x0303;
const WORD kMtefEmbAccentFirst = 0x1000;
const WORD kMtefEmbAccentLast = 0x10FF;
// Stock-character styles: above this, or with the high bit, the run is not text.
const int kMtefStockLastStyle = 12;
// In the symbol style of old versions "?" stands for the arrow.
const int kMtefStockSymbolStyle = 6;
} // namespace

int esEQLine::mtReadMTEF(mtArchive& ar, esFontSheet* sheet, mtMtefReader* reader)
{
    mtNesting nest(ar);
    if (!nest.ok()) return 0;
    if (sheet) m_wFont = sheet->GetCurFontIndex(sheet->GetActiveFont()->GetType());
    for (;;)
    {
        BYTE tag = 0, options = 0;
        if (!ar.ReadTag(tag, options)) return 0;
        // Old versions hold characters back until a record that is not a character, the
        // line's end included.
        if (ar.GetVersion() < 3 && tag != MT_CHAR) ReadStockChars(ar, reader);
        switch (tag)
        {
        case MT_END: return 1;
        case MT_PILE:
        {
            // A pile ends the line: the box that holds it reads the pile's lines.
            esObject* parent = GetParent();
            if (!parent || !parent->isKindOf(esEquBox::ID())) return 0;
            return static_cast<esEquBox*>(parent)->ReadMathType(ar, sheet, reader, options);
        }
        case MT_LINE:
            if (!ar.ReadLineOptions(options)) return 0;
            // A line inside a line goes on in the same line.
            if (!(options & MT_OPT_LINE_NULL)) return mtReadMTEF(ar, sheet, reader);
            break;
        default:
            if (!mtRecPro(tag, options, ar, sheet, reader)) return 0;
            break;
        }
    }
}

int esEQLine::mtRecPro(BYTE tag, BYTE options, mtArchive& ar, esFontSheet* sheet, mtMtefReader* reader)
{
    switch (tag)
    {
    case MT_CHAR: return mtReadChar(ar, sheet, reader, options);
    case MT_TMPL: return mtReadTmpl(ar, sheet, reader, options);
    case MT_MATRIX: return mtReadMatrix(ar, sheet, reader, options);
    case MT_EMBELL: return mtReadEmbells(ar, sheet, reader, options);
    default: return reader && reader->OtherRec(ar, tag, options) ? 1 : 0;
    }
}

int esEQLine::mtReadChar(mtArchive& ar, esFontSheet*, mtMtefReader* reader, BYTE options)
{
    WCHAR code = 0;
    int typeface = 0;
    if (!ar.ReadChar(options, code, typeface)) return 0;
    if (code > 31 && typeface > 0)
    {
        const WORD font = reader ? reader->GetFontIdx(&code, (WORD)typeface) : m_wFont;
        if (code > 31) AppendChar(code, font);
    }
    return 1;
}

int esEQLine::mtReadTmpl(mtArchive& ar, esFontSheet* sheet, mtMtefReader* reader, BYTE options)
{
    mtNesting nest(ar);
    if (!nest.ok()) return 0;
    DWORD code = 0;
    if (!ar.ReadTemplate(code, options)) return 0;
    const WORD type = (WORD)(code >> 24);
    if (!type) return 0;
    std::unique_ptr<esObject> made(CreateObject(type));
    if (!made || !made->isKindOf(esTextItem::ID())) return 0;
    esTextItem* item = static_cast<esTextItem*>(made.get());
    item->CreateItem(code, sheet);
    // A full object list refuses it, and it stays ours.
    if (!AppendChrObj(item)) return 0;
    made.release();
    return item->mtReadMTEF(ar, sheet, reader);
}

int esEQLine::mtReadMatrix(mtArchive& ar, esFontSheet* sheet, mtMtefReader* reader, BYTE options)
{
    mtNesting nest(ar);
    if (!nest.ok()) return 0;
    std::unique_ptr<esTmplMatrix> made(new esTmplMatrix());
    esTmplMatrix* m = made.get();
    // A full object list refuses it, and it stays ours.
    if (!AppendChrObj(m)) return 0;
    made.release();
    return m->ReadMtefMatrix(ar, sheet, reader, options);
}

int esEQLine::mtReadEmbells(mtArchive& ar, esFontSheet* sheet, mtMtefReader*, BYTE options)
{
    const int version = ar.GetVersion();
    auto readHead = [&ar](BYTE& opts) {
        if (!ar.ReadOptions(opts)) return 0;
        return (opts & MT_OPT_NUDGE) ? ar.ReadNudge() : 1;
    };
    // After an embellishment (or, in version 3, after the end of the list) the next record may
    // go on with the list; any other record is left for the caller.
    auto continues = [&ar, &readHead]() {
        const DWORD at = ar.GetPosition();
        BYTE tag = 0, opts = 0;
        if (!ar.ReadTag(tag, opts)) return -1;
        if (tag == MT_EMBELL) return readHead(opts) ? 1 : -1;
        if (tag != MT_END) ar.SetPosition(at);
        return 0;
    };
    if (!readHead(options)) return 0;
    for (;;)
    {
        WORD code = 0;
        if (!ar.ReadEmbell(code)) return 0;
        if (code == 0)
        {
            if (version != 3) return 1;
            const int more = continues();
            if (more < 0) return 0;
            if (!more) return 1;
            continue;
        }
        const int last = m_nLength - 1;
        if (code == kMtefEmbNegate)
        {
            const WCHAR c = GetAt(last);
            const WCHAR negated = c > 31 ? epGetNegateChar(c) : 0;
            if (negated)
            {
                m_pText[last] = negated;
                OnChrChange(last, 1);
            }
        }
        else if (code >= kMtefEmbPrime1 && code <= kMtefEmbPrime3)
        {
            esChrObj* before = last >= 0 && GetAt(last) == 8 ? GetChrObj(last) : nullptr;
            const bool grown = before && before->Is(kMtefSuperType) && before->isKindOf(esTmplSuper::ID()) &&
                               static_cast<esTmplSuper*>(before)->IncPie(nullptr);
            if (!grown)
            {
                const WORD mode = sheet ? sheet->SetFontMode(ES_FMODE_MATH) : 0;
                std::unique_ptr<esTmplSuper> prime(new esTmplSuper());
                prime->CreateItem(code, sheet);
                if (sheet) sheet->SetFontMode(mode);
                if (!AppendChrObj(prime.get())) return 0;
                prime.release();
            }
        }
        else if (code >= kMtefEmbAccentFirst && code <= kMtefEmbAccentLast)
            InsertTopChar(m_nLength, code & 0xFF, nullptr);
        else
            return 0;
        if (version <= 4) return 1;
        const int more = continues();
        if (more < 0) return 0;
        if (!more) return 1;
    }
}

void esEQLine::ReadStockChars(mtArchive& ar, mtMtefReader* reader)
{
    ar.FlushStockChars([this, reader](const char* text, int style) {
        if ((style & 0x8000) || style > kMtefStockLastStyle) return;
        const int bytes = (int)strlen(text);
        if (bytes <= 0) return;
        std::u16string wide((size_t)bytes, u'\0');
        const int n = MultiByteToWideChar(CP_ACP, 0, text, bytes, reinterpret_cast<LPWSTR>(&wide[0]), bytes);
        for (int i = 0; i < n; i++)
        {
            WCHAR c = wide[(size_t)i];
            if (c < 32) continue;
            if (style == kMtefStockSymbolStyle && c == '?') c = 0x2192;
            const WORD font = reader ? reader->GetFontIdx(&c, (WORD)style) : m_wFont;
            if (c >= 32) AppendChar(c, font);
        }
    });
}
