// A choice box typed by the author, its stored form, its choices and the answer it gives to the
// answer key.
#include "base/zarchive.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esanswertext.h"
#include "document/tables/esintext.h"
#include "document/text/estextline.h"

namespace
{
const WORD kChoiBoxDefaultScore = 30;
const WORD kChoiBoxGivenScoreBits = 0x3FF;
const int kChoiBoxTrueFalse = 3;
// The stored lengths are single bytes.
const int kChoiBoxMaxStored = 255;
// A key font that takes the face an answer box showed.
const DWORD kChoiBoxFaceFlag = 0x800000;

// The font at index without underline bits: the index itself, or a plain copy's in the sheet.
WORD PlainFontIndex(esStyleSheet* sheet, WORD font)
{
    const esFont* f = sheet && font < sheet->GetCount() ? sheet->GetStyleObj(font) : nullptr;
    if (!f || !f->Is(0x1F00)) return font;
    esFont* plain = f->Clone();
    plain->m_dwFlags &= ~(DWORD)0x1F00;
    const int index = sheet->GetIndex(plain);
    return index >= 0 ? (WORD)index : font;
}

void WriteCounted(zArchive& ar, const zwstr& s)
{
    const int n = s.GetLength() < kChoiBoxMaxStored ? s.GetLength() : kChoiBoxMaxStored;
    for (int i = 0; i < n; i++) ar.WriteWord((WORD)s.GetAt((unsigned)i));
}

zwstr ReadCounted(zArchive& ar, int n)
{
    zwstr s;
    // Each unit is read by itself: a count beyond the data raises the memory exception.
    for (int i = 0; i < n; i++) s += (WCHAR)ar.ReadWord();
    return s;
}
} // namespace

void esChoiBox::Create(esStyleSheet* sheet, WORD setting, const zwstr& answer, WORD font)
{
    // A given score stays; only a setting without one scores 30.
    m_wSetting = (setting & kChoiBoxGivenScoreBits) ? setting : (WORD)(setting | kChoiBoxDefaultScore);
    m_wStyle = 0;
    m_wFont = PlainFontIndex(sheet, font);
    // The stored form counts the answer in one byte: a longer one is refused.
    if (setting && !answer.IsEmpty() && answer.GetLength() <= kChoiBoxMaxStored) SetAnswer(answer.GetString());
}

void esChoiBox::CreateItem(DWORD setting, esFontSheet* sheet)
{
    m_wStyle = 0;
    m_wSetting = (WORD)setting;
    if (sheet) m_wFont = sheet->GetBuiltFont(this, 0, 0xFFFF);
}

const WCHAR* esChoiBox::GetChoices() const
{
    if (IsAutoMode()) return m_strAuto.GetString();
    return m_strChoices.IsEmpty() ? nullptr : m_strChoices.GetString();
}

esPara* esChoiBox::UpdateChoices()
{
    m_strAuto.Empty();
    if (GetBoxType() == kChoiBoxTrueFalse) return nullptr;
    esObject* parent = GetParent();
    if (!parent || !parent->isKindOf(esPara::ID())) return nullptr;
    zwstr letters;
    esPara* from = static_cast<esPara*>(parent)->LoadChoices(letters);
    if (from) m_strAuto = letters;
    return from;
}

zwstr esChoiBox::BuildAnswer(esStyleSheet* sheet, int display) const
{
    zwstr out;
    if (!m_bHasAnswer || m_strAnswer.IsEmpty()) return out;
    esQuesStyle* style = sheet ? sheet->GetExamStyle() : nullptr;
    if (GetBoxType() == kChoiBoxTrueFalse)
    {
        const WCHAR first = m_strAnswer.GetAt(0);
        const WCHAR mark = first == u'T' ? style ? (WCHAR)style->m_wRightMark : u'T'
                         : first == u'F' ? style ? (WCHAR)style->m_wWrongMark : u'F'
                                         : 0;
        if (mark < 33) return m_strAnswer;
        out += mark;
        return out;
    }
    if (!IsAutoMode()) return m_strAnswer;
    const int separated = style ? style->NeedToSeparation() : 0;
    bool seen[9] = {};
    for (int i = 0; i < m_strAnswer.GetLength(); i++)
    {
        const WCHAR c = m_strAnswer.GetAt((unsigned)i);
        if (c < u'A' || c > u'I' || seen[c - u'A'])
        {
            // Letters the marks cannot show, or one given twice: no answer to show.
            out.Empty();
            if (display) out = u"###";
            return out;
        }
        seen[c - u'A'] = true;
        esAppendChoiceLetter(out, style, separated, c);
    }
    return out;
}

void esChoiBox::GetAnswer(esTextLine* line, esStyleSheet* sheet, WCHAR separator, WORD font) const
{
    if (!line) return;
    const zwstr text = BuildAnswer(sheet, 1);
    if (text.IsEmpty()) return;
    esSeparateAnswer(line, separator, font);
    // The answer keeps the face its box shows it in, which the key's font may not have.
    WORD shown = font;
    if (sheet)
    {
        const esFont* given = sheet->GetGivenFont(GetGivenFontType(), m_wFont, 1.0f);
        const WORD face = given ? given->GetFontID(text.GetAt(0)) : 0xFFFF;
        const esFont* own = font < sheet->GetCount() ? sheet->GetStyleObj(font) : nullptr;
        if (face != 0xFFFF && own && own->GetFontID(text.GetAt(0)) != face)
        {
            esFont* copy = own->Clone();
            copy->m_wFontID = copy->m_wRefFont1 = copy->m_wRefFont2 = face;
            copy->m_dwFlags |= kChoiBoxFaceFlag;
            const int index = sheet->GetIndex(copy);
            if (index >= 0) shown = (WORD)index;
        }
    }
    for (int i = 0; i < text.GetLength(); i++) line->AppendChar(text.GetAt((unsigned)i), shown);
}

void esChoiBox::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    esCharEx::Serialize(ar, sheet, flags);
    if (ar.IsStoring())
    {
        ar.WriteWord(m_wSetting);
        const int c = m_strChoices.GetLength() < kChoiBoxMaxStored ? m_strChoices.GetLength() : kChoiBoxMaxStored;
        const int a = m_bHasAnswer ? (m_strAnswer.GetLength() < kChoiBoxMaxStored ? m_strAnswer.GetLength() : kChoiBoxMaxStored) : 0;
        ar.WriteByte((BYTE)c);
        ar.WriteByte((BYTE)a);
        WriteCounted(ar, m_strChoices);
        if (a) WriteCounted(ar, m_strAnswer);
        return;
    }
    // Read whole before anything is kept: a damaged tail raises and leaves the box as it was.
    const WORD setting = ar.ReadWord();
    const int c = ar.ReadByte();
    const int a = ar.ReadByte();
    zwstr choices = ReadCounted(ar, c);
    zwstr answer = ReadCounted(ar, a);
    m_wSetting = setting;
    m_strChoices = choices;
    m_strAnswer = answer;
    m_bHasAnswer = a ? 1 : 0;
    m_strAuto.Empty();
    SetModifiedFlags(0);
}

void esChoiBox::CopyFrom(const esObject* other, esStyleExchanger* exchanger)
{
    esCharEx::CopyFrom(other, exchanger);
    if (!other || !other->isKindOf(esChoiBox::ID())) return;
    const auto* o = static_cast<const esChoiBox*>(other);
    m_wSetting = o->m_wSetting;
    m_bHasAnswer = o->m_bHasAnswer;
    m_strAnswer = o->m_strAnswer;
    m_strChoices = o->m_strChoices;
}

void esChoiBox::OnClone(esCharEx* copy, esFontExchanger* exchanger)
{
    esCharEx::OnClone(copy, exchanger);
    if (!copy || !copy->isKindOf(esChoiBox::ID())) return;
    auto* c = static_cast<esChoiBox*>(copy);
    c->m_wSetting = m_wSetting;
    if (!m_strChoices.IsEmpty()) c->m_strChoices = m_strChoices;
    if (IsHasAnswer()) c->SetAnswer(m_strAnswer.GetString());
}
