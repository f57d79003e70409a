// Paragraph rows in the play scene: the same road as drawing them, with scene items made instead
// of painting: the ruled line of a block style over the whole line slot, bar tabs, then the
// characters through the paragraph.
#include "document/animation/esbatchinfo.h"
#include "document/animation/esrole.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/scene/elfpage.h"
#include "document/scene/elfscene.h"
#include "document/style/esblockstyle.h"
#include "document/style/esfont.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"

// Makes nothing for a hidden paragraph or one the sheet hides; otherwise the ruled line goes in
// before the content, as in Draw.
void esParaRow::Load(elfPage* page, elfSubject* subject, int x, int y)
{
    esPara* para = GetPara();
    if (!page || !subject || !para || para->IsHidden()) return;
    esStyleSheet* sheet = page->GetStyleSheet();
    if (sheet && sheet->IsHidden(para->GetCompos())) return;
    const esParaStyle* style = sheet ? para->GetStyle(sheet) : nullptr;
    if (style && style->m_wBlock && !(m_dwFlags & ROW_EDGE_ALIGNED) && !IsDropcapRow() &&
        style->m_wBlock < sheet->m_blockSheet.GetCount())
    {
        const esBlockStyle* block = sheet->m_blockSheet.GetObj(style->m_wBlock);
        if (block && block->m_crRule)
        {
            // The scene numbers the first two dashes the other way round.
            int dash = block->m_byRule & 0xF;
            dash = dash == 1 ? 2 : dash == 2 ? 1 : dash;
            subject->Add(page, new elfPen(block->m_crRule, 50.0f, dash | 0x80 | 0x2200), 1);
            auto* line = new elfPathGeometry(1);
            // The line takes its length from m_nLineSpan, where Draw ends it at the content's
            // right edge.
            line->AddExLine(left(x), y + m_rcRow.bottom, left(x) + m_nLineSpan, y + m_rcRow.bottom);
            subject->Add(page, line, 1);
        }
    }
    LoadContent(page, subject, x, y);
}

// Relies on Load's check of page and subject. Bars and box use the incoming x and y, so both come
// before OffXY.
void esParaRow::LoadContent(elfPage* page, elfSubject* subject, int x, int y)
{
    esPara* para = GetPara();
    if (!para) return;
    const int* bars = para->GetBarTabs();
    if (bars && bars[0] > 0 && !IsDropcapRow())
    {
        esStyleSheet* sheet = page->GetStyleSheet();
        esFont* font = sheet ? sheet->GetFont(para->m_wFont, 1.0f) : nullptr;
        auto* lines = new elfPathGeometry(1);
        for (int k = 1; k <= bars[0]; k++)
        {
            const int bx = x + bars[k];
            if (bx <= x + m_rcRow.right) lines->AddExLine(bx, y + m_rcRow.top, bx, y + m_rcRow.bottom);
        }
        // When every tab lies beyond the row's right edge nothing is added, so the geometry is
        // still owned here and is deleted, and no pen goes in without lines.
        if (lines->GetFigures().empty())
        {
            delete lines;
        }
        else
        {
            // One unit wide, as the editing view draws them.
            subject->Add(page, new elfPen(font ? font->m_crColor : 0xFF000000, 1.0f, 0), 1);
            subject->Add(page, lines, 1);
        }
    }
    // A paragraph's own role wins over an automatic one and gets a subject even for an empty row;
    // without it an empty row ends here.
    esRole* role = para->GetRole();
    if (!role && m_nFirst >= m_nEnd) return;
    RECT box{x + m_rcRow.left, y + m_rcRow.top, x + m_rcRow.right, y + m_rcRow.bottom};
    auto* play = dynamic_cast<elfPPage*>(page);
    if (role)
    {
        subject = page->NewSubj(para, subject, &box, 1, role);
        if (play) play->SetLastParaRole(nullptr, nullptr);
    }
    else if (esRole* automatic = play ? play->GetAutoRole(para) : nullptr)
    {
        // A result of 1 means the row is dealt with. With these bits set, 0 comes back only when
        // there is no style sheet, and the row then plays as one subject.
        if ((para->GetMarkWord() >> 4) & 0xF)
            if (OnLoadForBatch(page, subject, x, y, automatic) == 1) return;
        subject = page->NewSubj(para, subject, &box, 1, automatic);
        // A paragraph that plays with the one before it shows at once with it.
        if ((automatic->m_wStyle & 0x8000) && play->CheckBackRole(para->m_pNext, automatic))
            if (auto* actor = dynamic_cast<elfActor*>(subject)) actor->SetExType(0);
        play->SetLastParaRole(para, automatic);
    }
    if (m_nFirst >= m_nEnd) return;
    OffXY(x, y);
    if (IsDropcapRow())
        para->LoadDropcap(page, subject, x, y, this);
    else
        para->Load(page, subject, m_nFirst, m_nEnd, x, y, this);
}

// Gives each batch piece in the row its own actor. It returns 1 also when no records exist or no
// actor could be made; x and y are copies, so the shift here does not reach LoadContent.
int esParaRow::OnLoadForBatch(elfPage* page, elfSubject* subject, int x, int y, esRole* role)
{
    esPara* para = GetPara();
    if (!page || !para || !((para->GetMarkWord() >> 4) & 0xF)) return 0;
    esStyleSheet* sheet = page->GetStyleSheet();
    if (!sheet) return 0;
    esBatchInfo* batch = sheet->GetRoleList()->GetBatchInfo();
    // The sheet's role list holds one batch record for one paragraph at a time. Further rows of
    // that paragraph reuse it; a change of owner forces a rebuild.
    if (batch->GetOwner() != para)
    {
        batch->Clear();
        batch->SetOwner(para);
        para->RecheckBatcheInfo(batch);
    }
    RECT box{x + m_rcRow.left, y + m_rcRow.top, x + m_rcRow.right, y + m_rcRow.bottom};
    OffXY(x, y);
    if (IsDropcapRow())
    {
        if (elfActor* actor = page->NewSubjEx(para, subject, &box, role, 2))
        {
            actor->SetExType(2);
            para->LoadDropcap(page, actor, x, y, this);
        }
        return 1;
    }
    const tag_ZABC* rec = para->GetChrPositions();
    if (!rec) return 1;
    for (int k = 0; k < batch->GetCount(); k++)
    {
        int s = batch->GetAt(k).nStart, e = batch->GetAt(k).nEnd;
        if (e <= m_nFirst) continue;
        // Ending the loop here needs the batches in ascending order of start.
        if (s >= m_nEnd) break;
        // Value 1 marks a piece begun in an earlier row, 2 one that goes on in a later row: in a
        // row of 10 to 20, batch 5 to 15 becomes 10 to 15 with cut 1, and 5 to 25 becomes 10 to 20
        // with cut 3.
        int cut = 0;
        if (s < m_nFirst)
        {
            s = m_nFirst;
            cut |= 1;
        }
        if (e > m_nEnd)
        {
            e = m_nEnd;
            cut |= 2;
        }
        if (s >= e) continue;
        RECT part{x + rec[s].x, box.top, x + rec[e].x, box.bottom};
        elfActor* actor = page->NewSubjEx(para, subject, &part, role, 0);
        if (!actor) continue;
        actor->SetCutFlags(cut);
        actor->SetExType(2);
        para->Load(page, actor, s, e, x, y, this);
    }
    return 1;
}
