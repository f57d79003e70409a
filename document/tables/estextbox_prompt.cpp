// A text box draws its column, or, while it is being edited and empty, the grey prompt that
// tells what the box is for.
#include "document/tables/estextbox.h"

#include <gdiplus.h>

#include "document/core/eshelper.h"
#include "document/core/esrender.h"
#include "document/layout/escolumn.h"
#include "document/para/espara.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/text/estextsink.h"

namespace
{
// Application strings: the prompt of a title placeholder (kind 1) and of any other box.
const WORD kTitlePrompt = 3366;
const WORD kTextPrompt = 3367;
const WORD kLineCentre = 0x10;
const WORD kLineFar = 0x20;

Gdiplus::StringAlignment PromptLineAlignment(WORD flags)
{
    if (flags & kLineCentre) return Gdiplus::StringAlignmentCenter;
    if (flags & kLineFar) return Gdiplus::StringAlignmentFar;
    return Gdiplus::StringAlignmentNear;
}
} // namespace

int esTextBox::IsEmptyBox() const
{
    const esTextLine* first = GetFirst();
    return first && first == GetLast() && first->length() == 0 ? 1 : 0;
}

void esTextBox::OnDraw(esRender* render, int prompt)
{
    esColumn* c = GetFirstColumn();
    if (!render || !c) return;
    esTextSink* editing = esSinkOf(render->GetTUI());
    if (prompt && editing && editing->GetBoundOwner() == this && IsEmptyBox())
    {
        DrawString_ForEmpty(render);
        return;
    }
    c->Draw(render, nullptr, m_nX, m_nY);
}

void esTextBox::DrawString_ForEmpty(esRender* render)
{
    esColumn* c = GetFirstColumn();
    const esTextLine* first = GetFirst();
    esStyleSheet* sheet = render ? render->GetStyleSheet() : nullptr;
    if (!c || !first || !sheet) return;
    const WCHAR* text = esHelper::LoadAppString(m_btKind == 1 ? kTitlePrompt : kTextPrompt);
    if (!text || !*text) return;
    esFont* font = sheet->GetFont(first->m_wFont, 1.0f);
    if (!font) return;
    const int previous = render->SetGrayMode(1);
    const int line = (int)((float)font->GetFontHeight() * 1.2f);
    const int gap = (c->m_rcColumn.Height() - line) / 2;
    const float extra = (float)line * 0.1f;
    Gdiplus::StringFormat format;
    format.SetLineAlignment(PromptLineAlignment(GetFlags()));
    const auto* para = dynamic_cast<const esPara*>(first);
    const int align = para ? para->GetHorzAlign() : 0;
    if (align == 2) format.SetAlignment(Gdiplus::StringAlignmentCenter);
    if (align == 3) format.SetAlignment(Gdiplus::StringAlignmentFar);
    const Gdiplus::RectF rect((float)m_nX, (float)(m_nY + gap) + extra, (float)m_nWidth,
                              (float)(m_nHeight - 2 * gap));
    int length = 0;
    while (text[length]) ++length;
    font->DrawString(render, rect, text, length, &format);
    render->SetGrayMode(previous);
}
