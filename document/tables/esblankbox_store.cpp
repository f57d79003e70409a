// A fill-in blank stored, copied, compared, as plain text and as mark-up, and the messages that
// lay it out again.
#include <vector>
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zsystem.h"
#include "document/core/esobject.h"
#include "document/formula/estmpl_common.h"
#include "document/import/ndnode.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/esintext.h"
#include "document/text/esitemownfield.h"
#include "document/text/esequbox.h"
#include "document/text/estextline.h"

namespace
{
const WORD kBlankStoredContent = 16;
const DWORD kBlankStylesVersion = 0x01090326;
const UINT kBlankMsgAnswerShown = 273;
const UINT kBlankMsgExamStyle = 274;
} // namespace

void esBlankBox::Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags)
{
    if (ar.IsStoring())
    {
        esTextItem::Serialize(ar, sheet, flags);
        ar.WriteWord(m_wScore);
        return;
    }
    RemoveAllItems();
    m_wScore = 0;
    esCharEx::Serialize(ar, sheet, flags);
    const LONG start = ar.GetPosition();
    // Earlier files of ours end a blank here, and documents hold no other mark of the form: a
    // blank of a document reads its content box and score only when they read cleanly (exactly
    // one box, a score within its bits); otherwise the bytes are the older form's successors.
    // Undo snapshots (no sheet) are always of the present form.
    bool present = true;
    if (sheet)
    {
        zBaseBuffer* buffer = ar.GetBufferObj();
        const LONG left = buffer ? buffer->GetLength() - start : 0;
        present = left >= 3;
        if (present)
        {
            BYTE count = 0;
            ar.Read(&count, 1);
            present = count == 1;
            ar.Seek(start, 0);
        }
    }
    if (present)
    {
        try
        {
            const BYTE count = ar.ReadByte();
            for (int i = 0; i < count; i++)
            {
                if (!sheet) ar.ReadWord();
                esEquBox* b = new esEquBox();
                if (!AppendBox(b))
                {
                    delete b;
                    zApiThrowMemoryException();
                }
                b->Serialize(ar, sheet, flags);
            }
            m_wScore = ar.ReadWord();
            if (m_wScore > 0x3FF) zApiThrowMemoryException();
        }
        catch (...)
        {
            RemoveAllItems();
            m_wScore = 0;
            if (!sheet) throw;
            present = false;
        }
    }
    if (!present)
    {
        ar.Seek(start, 0);
        AddChild(1, kBlankStoredContent);
        if (esEquBox* content = First())
            if (content->GetFirst()) content->GetFirst()->m_wFont = m_wFont;
    }
    SetChildSize();
    SetModifiedFlags(0);
}

ES_ITEM_OWN_FIELD_COPY(esBlankBox, esTextItem, m_wScore)
ES_ITEM_OWN_FIELD_CLONE(esBlankBox, esTextItem, m_wScore)
ES_ITEM_OWN_FIELD_EQUAL(esBlankBox, esTextItem, m_wScore)

void esBlankBox::CollectStyles(esStyleSheet* sheet, WORD flags) const
{
    if (sheet) sheet->RaiseVersion(kBlankStylesVersion);
    esTextItem::CollectStyles(sheet, flags);
}

void esBlankBox::BuildFrameText(esStyleSheet* sheet)
{
    zwstr text;
    if (sheet) text += sheet->GetExamStyle()->m_strTexts[4];
    text += (WCHAR)8;
    text += (WCHAR)8;
    if (sheet) text += sheet->GetExamStyle()->m_strTexts[5];
    m_frame.SetText(text);
}

void esBlankBox::GetText(zArchive& ar)
{
    // The frame's texts are those of the last layout; before one, those of the sheet above.
    if (!m_frame.GetCharCount()) BuildFrameText(GetStyleSheet());
    esEquBox* content = First();
    m_frame.GetTextEx(ar, this, [&](int mark) -> WCHAR {
        if (mark != 0 || !content) return 0;
        zMemory m(256);
        {
            zArchive out(&m, 0);
            content->GetText(out);
        }
        const int n = (int)(m.GetLength() / 2);
        if (n <= 0) return 0;
        std::vector<WCHAR> chars((size_t)n);
        memcpy(chars.data(), m.GetData(), (size_t)n * 2);
        for (WCHAR c : chars) ar << c;
        const WCHAR last = chars.back();
        return last < 32 ? (WCHAR)8 : last;
    });
}

ndNode* esBlankBox::MakeEml(ndBuff* buff, DWORD flags)
{
    ndNode* node = MakeEmlNode(buff, u"\\bbx", flags, 0);
    if (node && (m_wScore & 0x3FF)) node->AddPrm(buff->GetSheet(), u"*sc", (int)(m_wScore & 0x3FF), 0);
    return node;
}

int esBlankBox::OnMessage(esMessage* msg, DWORD pass)
{
    if (msg)
    {
        const UINT code = msg->GetCode();
        const UINT_PTR first = msg->GetFirst();
        if (code == kBlankMsgAnswerShown && first) SetModifiedFlags(0);
        if (code == kBlankMsgExamStyle && (first & 0x2)) SetModifiedFlags(0);
        if (code == kBlankMsgExamStyle && (first & 0x10000))
        {
            esStyleSheet* sheet = msg->GetSheet();
            esUndo* undo = esObject::GetUndo();
            if (undo || (sheet && !sheet->GetEpDocument())) ResetAnswerFont(sheet, undo);
        }
        if (code == kTmplMsgFormulaStyle && (first & 0x10000000)) SetModifiedFlags(0);
    }
    return esTextItem::OnMessage(msg, pass);
}

int esBlankBox::IsClickable(esStyleSheet* sheet) const
{
    // The answer test walks up to the paragraph; it changes nothing.
    return const_cast<esBlankBox*>(this)->IsAnswerVisiable(sheet);
}

int esBlankBox::IsEditable(esStyleSheet* sheet)
{
    return IsAnswerVisiable(sheet);
}
