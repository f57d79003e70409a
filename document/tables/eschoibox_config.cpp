// A choice box as the answer dialog edits it, the options and box text it shows, its plain
// text, word count, mark-up and the messages that lay it out again.
#include <cwchar>
#include "base/zarchive.h"
#include "document/core/esobject.h"
#include "document/import/ndnode.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esanswertext.h"
#include "document/tables/esintext.h"
#include "document/text/estext.h"

namespace
{
// What the dialog allows of an answer, and what a stored byte count holds.
const int kChoiCfgMaxAnswer = 250;
const int kChoiCfgMaxCounted = 255;
const UINT kChoiCfgMsgExamStyle = 274;
const UINT_PTR kChoiCfgMsgFlag = 0x1;
const WORD kChoiCfgScoreBits = 0x3FF;
// The paragraph above the box.
const WORD kChoiCfgParaLevel = 4;

int ChoiCfgLength(const WCHAR* s)
{
    int n = 0;
    while (s[n]) n++;
    return n;
}

bool ChoiCfgSame(const zwstr& stored, const WCHAR* s)
{
    return stored == zwstr(s);
}
} // namespace

BOOL esChoiBox::ConfigBox(const WCHAR* choices, const WCHAR* answer, WORD setting)
{
    if (!choices || !answer) return 0;
    const bool answerChanges = !m_bHasAnswer || !ChoiCfgSame(m_strAnswer, answer);
    if (answerChanges && ChoiCfgLength(answer) > kChoiCfgMaxAnswer) return 0;
    // The stored form counts the choices in one byte: more would not come back.
    if (ChoiCfgLength(choices) > kChoiCfgMaxCounted) return 0;
    BOOL changed = 0;
    if (answerChanges)
    {
        m_strAnswer = answer;
        m_bHasAnswer = 1;
        changed = 1;
    }
    if (setting != m_wSetting)
    {
        m_wSetting = setting;
        changed = 1;
    }
    // In automatic mode the marks give the choices: a changed list alone is not taken.
    if ((!IsAutoMode() || changed) && (m_strChoices.IsEmpty() || !ChoiCfgSame(m_strChoices, choices)))
    {
        if (!(m_strChoices.IsEmpty() && !*choices))
        {
            m_strChoices = choices;
            changed = 1;
        }
    }
    if (!changed) return 0;
    SetModifiedFlags(0);
    esObject* para = GetAboveObject(kChoiCfgParaLevel);
    if (para && para->isKindOf(esText::ID())) static_cast<esText*>(para)->OnContentChanged();
    return changed;
}

void esChoiBox::CheckUpdateChoices()
{
    const zwstr before = m_strAuto;
    UpdateChoices();
    if (!(before == m_strAuto)) SetModifiedFlags(1);
}

zwstr esChoiBox::BuildChoices(esStyleSheet* sheet) const
{
    if (!IsAutoMode()) return m_strChoices.IsEmpty() ? zwstr(u"TF") : m_strChoices;
    const esQuesStyle* style = sheet ? sheet->GetExamStyle() : nullptr;
    const int separated = style ? style->NeedToSeparation() : 0;
    zwstr out;
    bool seen[9] = {};
    for (int i = 0; i < m_strAuto.GetLength(); i++)
    {
        const WCHAR c = m_strAuto.GetAt((unsigned)i);
        if (c < u'A' || c > u'I' || seen[c - u'A']) continue;
        seen[c - u'A'] = true;
        esAppendChoiceLetter(out, style, separated, c);
    }
    return out;
}

zwstr esChoiBox::BuildContent(esStyleSheet* sheet, const zwstr& answer) const
{
    zwstr text;
    const esQuesStyle* style = sheet ? sheet->GetExamStyle() : nullptr;
    if (style) text += style->m_strTexts[0];
    text += (WCHAR)8;
    text += answer;
    text += (WCHAR)8;
    if (style) text += style->m_strTexts[1];
    return text;
}

void esChoiBox::GetText(zArchive& ar)
{
    // Before a layout the box text is built from the sheet above.
    if (!m_box.GetCharCount())
    {
        esStyleSheet* sheet = GetStyleSheet();
        m_box.SetText(BuildContent(sheet, BuildAnswer(sheet, 1)));
    }
    m_box.GetTextEx(ar, this, [](int) -> WCHAR { return 0; });
}

void esChoiBox::CountCharacters(esCharInfo* info, WORD)
{
    m_box.CountCharacters(info);
}

ndNode* esChoiBox::MakeEml(ndBuff* buff, DWORD)
{
    if (!buff || !buff->GetSheet()) return nullptr;
    static const WCHAR* const kNames[4] = {u"\\obx", u"\\sbx", u"\\mbx", u"\\jbx"};
    ndNode* node = buff->NewNode(kNames[GetBoxType()]);
    if (!node) return nullptr;
    ndSheet* sheet = buff->GetSheet();
    if (IsHasAnswer())
    {
        ndLine* line = sheet->new_line(0);
        node->AddNode(line);
        line->AddNode(sheet->new_txt(m_strAnswer.GetString(), m_strAnswer.GetLength()));
    }
    if (!IsAutoMode() && !m_strChoices.IsEmpty()) node->AddPrm(sheet, u"opts", m_strChoices.GetString(), 1);
    if (m_wSetting & kChoiCfgScoreBits) node->AddPrm(sheet, u"*sc", (int)(m_wSetting & kChoiCfgScoreBits), 0);
    return node;
}

int esChoiBox::OnMessage(esMessage* msg, DWORD pass)
{
    if (!msg || msg->GetCode() != kChoiCfgMsgExamStyle) return esCharEx::OnMessage(msg, pass);
    if (msg->GetFirst() & kChoiCfgMsgFlag) SetModifiedFlags(0);
    return IsModified();
}
