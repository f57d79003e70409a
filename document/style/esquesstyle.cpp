// The exam style's defaults, its copy between sheets and its stored forms.
#include "document/style/esquesstyle.h"
#include <algorithm>
#include "base/zarchive.h"
#include "base/zobject.h"
#include "document/style/esbultstyle.h"
#include "document/style/esstylesheet.h"

// Gives the exam style its defaults, copies it within or between sheets, and reads and writes its
// stored form. Reading branches on the sheet's version: the current field order, or the old
// 12-byte form with or without the fields that later followed it. Whichever branch ran, the texts
// come next and the font indices are mapped last, as they are stored numbers until then. The note
// style's font is made on first request at the end.
void esQuesStyle::Reset()
{
    m_dwLayout[0] = 0x11431414;
    m_dwLayout[1] = 0x0A0A0A05;
    m_dwLayout[2] = 0x7C20001E;
    m_dwLayout[3] = 0;
    for (WORD& font : m_wFonts)
        font = 0;
    m_crExtra1 = 0xFFFF0000;
    m_crExtra2 = 0xFF0000FF;
    m_crUnderline = 0xFF01;
    m_crChoice = 0xFF01;
    m_wRightMark = u'T';
    m_wWrongMark = u'F';
    static const char16_t* const texts[6] = {u" (", u") ", u"", u".", u"", u""};
    for (int i = 0; i < 6; i++)
        m_strTexts[i] = texts[i];
}

const WCHAR esQuesStyle::classid_esQuesStyle[] = u"esQuesStyle";
const WCHAR esNoteStyle::classid_esNoteStyle[] = u"esNoteStyle";

ZOBJECT_KIND(esQuesStyle, esObject)

ZOBJECT_KIND(esNoteStyle, esObject)

void esQuesStyle::CopySettings(const esQuesStyle& other)
{
    // std::copy does not allow its destination to start inside the source range, which a self-copy
    // would do.
    if (&other == this) return;
    std::copy(other.m_dwLayout, other.m_dwLayout + 4, m_dwLayout);
    std::copy(other.m_wFonts, other.m_wFonts + 5, m_wFonts);
    m_crExtra1 = other.m_crExtra1;
    m_crExtra2 = other.m_crExtra2;
    m_crUnderline = other.m_crUnderline;
    m_crChoice = other.m_crChoice;
    m_wRightMark = other.m_wRightMark;
    m_wWrongMark = other.m_wWrongMark;
    for (int i = 0; i < 6; i++)
        m_strTexts[i] = other.m_strTexts[i];
}

void esQuesStyle::CopyFrom(const esQuesStyle* src, const esStyleSheet* srcSheet, esStyleSheet* dstSheet)
{
    if (!src) return;
    CopySettings(*src);
    // Without both sheets the font indices stay plain numbers from the source.
    if (!srcSheet || !dstSheet) return;
    for (WORD& font : m_wFonts)
        font = dstSheet->ConvertFontIndex(font, srcSheet);
}

void esQuesStyle::Read12Bytes(zArchive& ar)
{
    for (int i = 0; i < 3; i++)
        m_dwLayout[i] = ar.ReadDWord();
    // The old words keep a font index in their low 16 bits. It is taken out here because Serialize
    // then overwrites those bits with other settings.
    m_wFonts[kChoiceFont] = (WORD)m_dwLayout[1];
    m_wFonts[kBracketFont] = (WORD)m_dwLayout[2];
    // Bits 20 to 31 are replaced by the value 20: 0x71431414 becomes 0x01431414.
    m_dwLayout[0] = (m_dwLayout[0] & 0x000FFFFF) | (20u << 20);
}

// The shorter form leaves m_dwLayout[2] and the bracket font as they were.
void esQuesStyle::Read8Bytes(zArchive& ar)
{
    for (int i = 0; i < 2; i++)
        m_dwLayout[i] = ar.ReadDWord();
    m_wFonts[kChoiceFont] = (WORD)m_dwLayout[1];
    m_dwLayout[0] = (m_dwLayout[0] & 0x000FFFFF) | (20u << 20);
}

void esQuesStyle::Serialize(zArchive& ar, esStyleSheet* sheet)
{
    if (ar.IsStoring())
    {
        // Storing also trims the live style: bits above the low five are dropped from the member
        // itself, not just from the output.
        m_dwLayout[3] &= 0x1F;
        for (DWORD word : m_dwLayout)
            ar.WriteDWord(word);
        for (WORD font : m_wFonts)
            ar.WriteWord(font);
        ar.WriteDWord(m_crExtra1);
        ar.WriteDWord(m_crExtra2);
        ar.WriteDWord(m_crUnderline);
        ar.WriteDWord(m_crChoice);
        ar.WriteWord(m_wRightMark);
        ar.WriteWord(m_wWrongMark);
        for (const zwstr& text : m_strTexts)
            ar << text;
        return;
    }
    const DWORD v = esStyleSheet::version(sheet);
    if (v >= 0x0109092D)
    {
        for (DWORD& word : m_dwLayout)
            word = ar.ReadDWord();
        for (WORD& font : m_wFonts)
            font = ar.ReadWord();
        if (v <= 0x02000533) m_dwLayout[3] &= ~7u;
        if (v < 0x02000432)
        {
            // Old answer and explanation heading bullets; automatic headings take their place.
            WORD answerHead = ar.ReadWord();
            // Both words are read even without a sheet, since the colours follow them in the
            // stream.
            WORD explanationHead = ar.ReadWord();
            if (sheet)
            {
                esUseInfo* bullets = &sheet->m_bulletSheet;
                if (answerHead) bullets->Update(answerHead);
                if (explanationHead) bullets->Update(explanationHead);
                // This must run before the mask below, which clears bits 29 to 31 that the
                // conversion tests.
                SlakingOldAutoHeader(sheet, answerHead, explanationHead);
            }
            m_dwLayout[0] &= 0x1FFFFFFF;
        }
        m_crExtra1 = ar.ReadDWord();
        m_crExtra2 = ar.ReadDWord();
        m_crUnderline = ar.ReadDWord();
        m_crChoice = ar.ReadDWord();
        m_wRightMark = ar.ReadWord();
        m_wWrongMark = ar.ReadWord();
    }
    else
    {
        Read12Bytes(ar);
        if (v >= 0x01090326)
        {
            // The bytes arrive crosswise: low byte of m_dwLayout[1], low byte of m_dwLayout[2],
            // then the second byte of [2] and that of [1]. Bytes 05 1E 00 0A give low halves
            // 0x0A05 and 0x001E.
            m_dwLayout[1] = (m_dwLayout[1] & ~0xFFu) | ar.ReadByte();
            m_dwLayout[2] = (m_dwLayout[2] & ~0xFFu) | ar.ReadByte();
            m_dwLayout[2] = (m_dwLayout[2] & ~0xFF00u) | ((DWORD)ar.ReadByte() << 8);
            m_dwLayout[1] = (m_dwLayout[1] & ~0xFF00u) | ((DWORD)ar.ReadByte() << 8);
            m_wRightMark = ar.ReadWord();
            m_wWrongMark = ar.ReadWord();
            m_wFonts[kRightMarkFont] = ar.ReadWord();
            m_wFonts[kWrongMarkFont] = ar.ReadWord();
            // Read and dropped only to reach the colours behind it.
            ar.ReadDWord();
            m_crUnderline = ar.ReadDWord();
            m_crChoice = ar.ReadDWord();
        }
        else
        {
            // This form stores no such bytes, so the low halves become 0x0A05 and 0x001E, the same
            // as after Reset.
            m_dwLayout[1] = (m_dwLayout[1] & ~0xFFFFu) | 5u | (10u << 8);
            m_dwLayout[2] = (m_dwLayout[2] & ~0xFFFFu) | 30u;
            m_dwLayout[2] |= (1u << 21) | (1u << 26);
        }
        m_dwLayout[3] &= ~7u;
    }
    // With four stored texts the last two keep the values they had before the read.
    const int texts = v >= 0x01090326 ? 6 : 4;
    for (int i = 0; i < texts; i++)
        ar >> m_strTexts[i];
    if (!sheet) return;
    esUseInfo* fonts = sheet;
    for (int i : {kBracketFont, kChoiceFont, kRightMarkFont, kWrongMarkFont})
        fonts->Update(m_wFonts[i]);
    // The older forms carry no blank font, so the member still holds its earlier value, which is
    // not a stored index to be mapped.
    if (v >= 0x0109092D) fonts->Update(m_wFonts[kBlankFont]);
}

void esQuesStyle::CollectStyles(esStyleSheet* sheet) const
{
    if (!sheet) return;
    for (WORD font : m_wFonts)
        sheet->CollectStyles(font, 1);
}

void esQuesStyle::SlakingOldAutoHeader(esStyleSheet* sheet, WORD answerHead, WORD explanationHead)
{
    if (!sheet) return;
    struct Head
    {
        WORD bullet;
        WORD nature;
    };
    for (const Head& head : {Head{answerHead, 9}, Head{explanationHead, 10}})
    {
        // Bullet 0 stands for no heading.
        if (!head.bullet || head.bullet >= sheet->m_bulletSheet.GetCount()) continue;
        const esBultStyle* bullet = sheet->m_bulletSheet[head.bullet];
        if (!bullet || !bullet->IsAutomatic()) continue;
        for (WORD level = 2; level <= 4; level++)
        {
            // Level 2 tests bit 29, level 3 bit 30 and level 4 bit 31.
            if (!(m_dwLayout[0] & (1u << (27 + level)))) continue;
            // Level in the top four bits, nature below: level 2 with nature 9 gives 0x2009. A
            // heading already set under the key is kept.
            const WORD key = (WORD)((level << 12) | head.nature);
            if (!sheet->FindAutoHeader(key)) sheet->SetAutoHead(key, head.bullet, nullptr);
        }
    }
}

WORD esNoteStyle::GetNoteFont(esStyleSheet* sheet)
{
    if (m_wNoteFont != 0xFFFF) return m_wNoteFont;
    if (!sheet) return 0;
    esFont* font = sheet->CheckMakeFont0()->Clone();
    font->m_nHeight = 800;
    // The sheet owns the clone from here; an equal format already there answers for it.
    const int index = sheet->GetIndex(font);
    // The failure is not remembered: m_wNoteFont stays 0xFFFF and the next call tries again.
    if (index < 0) return 0;
    m_wNoteFont = (WORD)index;
    return m_wNoteFont;
}
