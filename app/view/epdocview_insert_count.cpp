// The character count (905): the selection's counters, or the whole document's with its text
// frames and pages, shown in the count dialog; and the content revision (2151) as one step.
#include "app/view/epdocview.h"

#include "app/dialogs/text/epdlgcharcount.h"
#include "app/shell/epmainframe.h"
#include "app/shell/services/epgcmdui.h"
#include "document/core/eshelper.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/doc/esbasedoc.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/eskinsoku.h"
#include "document/text/erange.h"

namespace
{
// The kind of a line's parent whose lines count in mode 14, and that of a text frame.
constexpr WORD kCountParentCell = 6;
constexpr WORD kCountFrameKind = 384;
constexpr WORD kCountModeCell = 14;
constexpr WORD kCountModeOther = 15;
// The revision of the contents: its kind (also its undo step) and its update code.
constexpr UINT kReviseKind = 681;
constexpr UINT kReviseUpdateCode = 1;
// "%d places were revised."
constexpr const WCHAR* kRevisedPattern = u"本次共修正 %d 处";
} // namespace

void epDocView::OnCharCount()
{
    esPageList* pages = m_agent.GetPageList();
    esStyleSheet* sheet = m_agent.GetStyleSheet();
    if (!pages || !sheet) return;
    esCharInfo info(sheet);
    int paperCount = -1;
    int frames = 0;
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    // A caret alone selects nothing: the whole document is counted then.
    if (!ui || ui->GetSelState() == ES_SS_CARET || !ui->CountCharacters(&info))
    {
        info = esCharInfo(sheet);
        esObject* lastOwner = nullptr;
        pages->EnumParagraphs(
            sheet,
            [&](esPara* para)
            {
                esObject* parent = para->GetParent();
                const WORD mode =
                    parent && parent->type() == kCountParentCell ? kCountModeCell : kCountModeOther;
                para->CountCharacters(&info, mode, eRange(para, 0, para->length()));
                esObject* owner = parent ? parent->GetParent() : nullptr;
                if (owner != lastOwner)
                {
                    lastOwner = owner;
                    if (owner && owner->type() == kCountFrameKind) frames++;
                }
                return 0;
            },
            0);
        paperCount = pages->GetPaperCount();
    }
    epDlgCharCount dialog(info, paperCount, frames, m_agent.GetMainFrame());
    m_agent.DoModal(&dialog, FALSE);
}

void epDocView::OnReviseContents()
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui) return;
    int count = 0;
    {
        epViewModify step(&m_agent, kReviseKind);
        if (!step) return;
        CWaitCursor wait;
        count = ui->OnReviseContents(kReviseKind, 0);
        step.End(1, 0);
    }
    zwstr text;
    text.Format(kRevisedPattern, count);
    esMsgBox(text, MB_ICONINFORMATION);
}

void epDocView::OnUpdateReviseContents(CCmdUI* cmdUI)
{
    esTextUI* ui = GetTextTarget(ES_TUI_ANY, cmdUI);
    if (!ui) return;
    epGCmdUI adapter(cmdUI);
    ui->UpdateCommandUI(&adapter, kReviseUpdateCode);
}
