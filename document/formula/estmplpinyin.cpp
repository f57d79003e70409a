// The pinyin template's own part so far: what the text's pinyin command makes of a character
// (the character, its font, the form, the reading in one box), its form changes with undo, and
// its storage and copies. Its own layout and drawing forms come with the template's drawing.
#include "base/zarchive.h"
#include "document/core/esundo.h"
#include "document/formula/estemplates.h"
#include "document/style/esfields.h"
#include "document/text/esequbox.h"
#include "document/text/esitemownfield.h"
#include "document/text/estextline.h"

namespace estmplpinyin
{
// The reading's box: its style word when made, and after the template sizes it.
const WORD kPinyinBoxMade = 16;
const WORD kPinyinBoxSized = 152;
} // namespace estmplpinyin

void esTmplPinYin::Init(WCHAR character, WORD font, const WCHAR* pinyin, WORD pinyinFont, WORD form)
{
    m_wStyle = form;
    m_wChar = character;
    m_wFont = font;
    AddChild(1, estmplpinyin::kPinyinBoxMade);
    SetChildSize();
    esEquBox* b = First();
    esTextLine* line = b ? b->GetFirst() : nullptr;
    if (!line) return;
    line->m_wFont = pinyinFont;
    if (pinyin && pinyin[0])
    {
        int n = 0;
        while (pinyin[n]) n++;
        line->SetText(pinyin, n, nullptr, pinyinFont);
    }
}

void esTmplPinYin::SetStyle(WORD form)
{
    if (form == m_wStyle) return;
    if (esUndo* undo = esObject::GetUndo()) undo->Rec_UShort(this, kUndoForm, m_wStyle);
    m_wStyle = form;
    SetChildSize();
    SetModifiedFlagsDown();
}

void esTmplPinYin::SetChildSize()
{
    if (esEquBox* b = First()) b->SetFlags(estmplpinyin::kPinyinBoxSized);
}

void esTmplPinYin::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esTextItem::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteWord(m_wChar);
        return;
    }
    m_wChar = ar.ReadWord();
    if (esEquBox* b = First()) b->SetFlags((WORD)(b->GetFlags() & ~7));
}

ES_ITEM_OWN_FIELD_COPY(esTmplPinYin, esTextItem, m_wChar)
ES_ITEM_OWN_FIELD_CLONE(esTmplPinYin, esTextItem, m_wChar)

void esTmplPinYin::Undo(WORD code, zArchive& out, zArchive& in)
{
    if (code != kUndoForm) return esTextItem::Undo(code, out, in);
    esSwapFieldValue(code, out, in, m_wStyle);
    SetChildSize();
    SetModifiedFlagsDown();
}
