/*
 * Maps the format of a copied character to a format in the chosen faces, entering new formats into
 * the font sheet as needed. The constructor registers two base formats, one for text and one for
 * the line, and the other methods return one of their indexes or enter a clone of one with a few
 * fields changed. Registered formats are not edited in place; a change goes through a clone and
 * Enter, which yields the sheet's own object and index. If the base formats could not be set up,
 * the mapping methods return early with a fallback index.
 */
#include "document/text/esfontexchanger.h"
#include "document/core/essettings.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esfontsheet.h"

namespace
{
const DWORD kExchangeKeepFlags = 0x30003;
const DWORD kExchangeTypedFlags = 0x1F0003;

esFontItem* ExchangerFaceItem(WORD face)
{
    return esSetting::m_pFontList && face != 0xFFFF ? esSetting::m_pFontList->GetFont(face) : nullptr;
}
} // namespace

esFontExchanger::esFontExchanger(esFontSheet* sheet, int size, WORD face, WORD westernFace, DWORD colour)
    : m_pSheet(sheet),
      m_pFaceItem(nullptr),
      m_pTextFont(nullptr),
      m_pLineFont(nullptr),
      m_wTextIndex(0),
      m_wLineIndex(0),
      m_wTypedSource(0xFFFF),
      m_wTypedResult(0),
      m_wWideSource(0xFFFF),
      m_wWideResult(0)
{
    if (!sheet) return;
    esFont* text = new esFont();
    text->m_nHeight = size;
    text->m_wFontID = face;
    text->m_wRefFont1 = face;
    text->m_wRefFont2 = westernFace;
    text->m_crColor = text->m_crBase = colour;
    text->m_dwFlags &= kExchangeKeepFlags;
    // Cloned before Enter, because the sheet takes over the text format there and may answer with
    // another object.
    esFont* line = text->Clone();
    line->m_wFontID = westernFace;
    line->m_dwFlags &= kExchangeKeepFlags;
    m_pTextFont = Enter(text, m_wTextIndex);
    m_pLineFont = Enter(line, m_wLineIndex);
    if (m_pTextFont) m_pFaceItem = ExchangerFaceItem(m_pTextFont->m_wFontID);
}

esFont* esFontExchanger::Enter(esFont* font, WORD& index)
{
    // On failure index keeps its old value, so callers preset it to the fallback they want.
    const int i = m_pSheet->GetIndex(font);
    if (i < 0) return nullptr;
    index = (WORD)i;
    return m_pSheet->GetFont(i, 1.0f);
}

WORD esFontExchanger::GetLineFont() const
{
    return m_wLineIndex;
}

WORD esFontExchanger::GetTextFont() const
{
    return m_wTextIndex;
}

void esFontExchanger::CheckBoldMode(int bold)
{
    if (!m_pLineFont || !m_pTextFont) return;
    // Nothing to do when the weight already matches: flags 0x10000 satisfy a bold request, and
    // both weight bits must be clear for a normal one.
    if ((m_pLineFont->m_dwFlags & 0x10001) == (bold ? 0x10000u : 0u)) return;
    esFont* text = m_pTextFont->Clone();
    esFont* line = m_pLineFont->Clone();
    for (esFont* f : {text, line})
    {
        if (bold)
            f->m_dwFlags |= 0x10000;
        else
            f->m_dwFlags &= ~0x10001u;
    }
    if (esFont* t = Enter(text, m_wTextIndex)) m_pTextFont = t;
    if (esFont* l = Enter(line, m_wLineIndex)) m_pLineFont = l;
    // The cached results were cloned from the formats of the old weight and would bring it back.
    m_wTypedSource = m_wWideSource = 0xFFFF;
}

WORD esFontExchanger::MakeFont(WCHAR ch, WORD fontIndex)
{
    if (!m_pSheet || !m_pLineFont || !m_pTextFont) return fontIndex;
    const esFont* source = m_pSheet->GetFont(fontIndex, 1.0f);
    if (!source) return m_wLineIndex;
    if (source->GetType() != 0 || ch == 0)
    {
        // The result depends on the source format only, not on ch, so one cached pair serves a
        // whole run. Size and colour come from the line format; faces and the masked flags come
        // from the source.
        if (fontIndex != m_wTypedSource)
        {
            esFont* clone = m_pLineFont->Clone();
            clone->m_wFontID = source->m_wFontID;
            clone->m_wRefFont1 = source->m_wRefFont1;
            clone->m_wRefFont2 = source->m_wRefFont2;
            clone->m_dwFlags = (clone->m_dwFlags & ~kExchangeTypedFlags) | (source->m_dwFlags & kExchangeTypedFlags);
            WORD index = m_wLineIndex;
            if (!Enter(clone, index)) return m_wLineIndex;
            m_wTypedSource = fontIndex;
            m_wTypedResult = index;
        }
        return m_wTypedResult;
    }
    if (ch < 127) return m_wLineIndex;
    if (m_pFaceItem && m_pFaceItem->IsHasChar(ch)) return m_wTextIndex;
    // The chosen face lacks this character, so the source's faces are kept, but with the size,
    // colour and flags of the text format.
    if (fontIndex != m_wWideSource)
    {
        esFont* clone = m_pTextFont->Clone();
        clone->m_wFontID = source->m_wFontID;
        clone->m_wRefFont1 = source->m_wRefFont1;
        clone->m_wRefFont2 = source->m_wRefFont2;
        WORD index = m_wTextIndex;
        if (!Enter(clone, index)) return m_wTextIndex;
        m_wWideSource = fontIndex;
        m_wWideResult = index;
    }
    return m_wWideResult;
}

WORD esFontExchanger::MakeFontEx(WCHAR ch, WORD face)
{
    if (!m_pSheet || !m_pLineFont || !m_pTextFont) return 0;
    const esFontItem* item = ExchangerFaceItem(face);
    const esFont* model = nullptr;
    // A symbol face gives its codes their own glyphs, so such a face is kept even for ASCII. An
    // unknown face counts as an ordinary one.
    if (!(item && item->IsSymbolFont()))
    {
        if (ch <= 126)
            model = m_pLineFont;
        else if (m_pFaceItem && m_pFaceItem->IsHasChar(ch))
            model = m_pTextFont;
    }
    esFont* clone;
    if (model)
        clone = model->Clone();
    else
    {
        clone = m_pTextFont->Clone();
        clone->m_wFontID = face;
    }
    clone->m_dwFlags &= kExchangeTypedFlags;
    clone->m_crBack = 0;
    clone->m_crColor = clone->m_crBase;
    WORD index = m_wTextIndex;
    Enter(clone, index);
    // If the sheet refuses the clone, this is still the text format's index.
    return index;
}
