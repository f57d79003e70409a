// The paragraph commands of the document view: kinds and exam parts, horizontal alignment,
// special tabs, bullets and paragraph tags, outline levels, moving paragraphs, a cell's text
// columns, line feeds and breaks, the paragraph style tools and the properties of the object at
// the caret. Each is the handler anatomy: guard, target, one undo step with the command's
// number, redraw.
#include "app/view/epdocview.h"

#include <afxcmdui.h>
#include <afxole.h>

#include <utility>

#include "app/dialogs/page/epdlgcolumn.h"
#include "app/dialogs/text/epdlgdropcap.h"
#include "app/dialogs/text/epdlgeditbullet.h"
#include "app/dialogs/text/epdlgparatag.h"
#include "app/dialogs/text/epdlgpsmanager.h"
#include "app/dialogs/text/epdlgtab.h"
#include "app/dialogs/text/epdlgtextformat.h"
#include "app/dialogs/text/epdlgtmplebox.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epmainframe.h"
#include "app/shell/services/epgcmdui.h"
#include "document/canvas/escanvas.h"
#include "document/core/epinput.h"
#include "document/core/esprop.h"
#include "document/core/eshelper.h"
#include "document/core/esundo.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/style/esbulletsmanager.h"
#include "document/style/esbultstyle.h"
#include "document/style/escompos.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/estable.h"
#include "document/text/estextitem.h"
#include "document/text/estextline.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
// Body, frame tables, text boxes and notes (not formula boxes); the texts holding page cells.
constexpr UINT kParaMask = ES_TUI_BODY | ES_TUI_FRAMETABLE | ES_TUI_TEXTBOX | ES_TUI_NOTES;
constexpr UINT kCellMask = ES_TUI_BODY | ES_TUI_FRAMETABLE | ES_TUI_TEXTBOX;

// The commands' undo steps.
constexpr int kUndoAlign = 643;
constexpr int kUndoAnchorAlign = 962;
constexpr int kUndoDropcap = 570;
constexpr int kUndoTabs = 573;
constexpr int kUndoBullet = 635;
constexpr int kUndoMove = 640;
constexpr int kUndoLevel = 650;
constexpr int kUndoBreak = 508;
constexpr int kUndoRefreshStyles = 677;
constexpr int kUndoApplyStyles = 676;
constexpr int kUndoApplySimilar = 578;
constexpr int kUndoTmpleBox = 980;

// The property families of the bags.
constexpr DWORD kFamilyTabs = 8;
constexpr DWORD kFamilyBullets = 16;
constexpr DWORD kFamilyTags = 32;
constexpr DWORD kFamilyDropcap = 128;
// The caret line's font in a bullet or tag bag.
constexpr WORD kItemCaretFont = 20765;
constexpr WORD kItemHorzAlign = 0x5108;

// Type codes: a paragraph line, the page body table, a table segment's cell owner, an
// in-text embedder of a canvas and a formula template box.
constexpr WORD kTypeParagraph = 4;
constexpr WORD kTypeTableSegment = 0xA001;
constexpr WORD kTypeEmbedder = 64;
constexpr WORD kTypeTmpleBox = 48;
// The selection flags that mark a tagged selection, and a selection taken as a caret.
constexpr DWORD kSelTagged = 0x20 | 0x40;
constexpr DWORD kSelAsCaret = 0x100;
// Every position class: the refresh of every paragraph's style.
constexpr int kAllBelongs = 63;
// The controller's rule of a cell's columns.
constexpr UINT kCodeCellColumns = 13;

// The kind test makes the cast valid. A null line gives null, so callers can pass the caret's line
// on unchecked.
esPara* ParaOf(esTextLine* line)
{
    return line && line->isKindOf(esPara::ID()) ? static_cast<esPara*>(line) : nullptr;
}

// The paragraph an in-text canvas stands in.
esPara* AnchorParagraph(esCanvas* canvas)
{
    // Climbs from the canvas to its embedder and on to the embedder's parent. Anything but a
    // paragraph directly above the embedder gives null.
    esChrObj* host = canvas ? canvas->GetHost() : nullptr;
    if (!host || host->type() != kTypeEmbedder) return nullptr;
    esObject* parent = host->GetParent();
    return parent && parent->type() == kTypeParagraph && parent->isKindOf(esPara::ID()) ? static_cast<esPara*>(parent)
                                                                                         : nullptr;
}

// The line's font for the bag of a bullet or tag dialog.
void AddCaretFont(esPropManager& bag, esTextLine* line)
{
    // Without a paragraph group in the bag nothing is added, so a caller that needs the font must
    // see to the group first.
    esPropGroup* group = bag.FindGroup(ES_PROP_PARAGRAPH);
    if (!group || !line) return;
    group->AddItem(kItemCaretFont, (DWORD)line->m_wFont);
}
} // namespace

// ---------------------------------------------------------------- paragraph kinds

namespace
{
constexpr int kUndoParaKind = 657;
// The kind of a command: body and the titles, then the special paragraph.
BYTE KindOf(UINT id)
{
    // The last command stands outside the row and is tested first. The others count from 0, so
    // EP_ID_PARA_KIND_FIRST + 2 gives kind 2.
    return id == EP_ID_PARA_KIND_LAST ? 13 : (BYTE)(id - EP_ID_PARA_KIND_FIRST);
}
} // namespace

void epDocView::OnParaKind(UINT id)
{
    esTextUI* ui = m_agent.GetTUI(kParaMask);
    if (!ui) return;
    int changed = 0;
    {
        // The inner scope ends the step object before the caret is updated, which is why the
        // result of End is kept outside it. A step that cannot start leaves the text untouched.
        epViewModify step(&m_agent, kUndoParaKind);
        if (!step) return;
        ui->SetParagraphTypes(KindOf(id), 0);
        changed = step.End(1, 0);
    }
    if (changed) m_agent.UpdateCaret(0, 0);
}

void epDocView::OnUpdateParaKind(CCmdUI* cmdUI)
{
    esTextUI* ui = m_agent.GetTUI(kParaMask);
    // Outside paragraph mode, or with the caret in a line that is no paragraph, para is null; the
    // command is then both grey and unchecked.
    esPara* para = ui && ui->IsParaMode() ? ParaOf(ui->GetCaretOwner()) : nullptr;
    cmdUI->Enable(para != nullptr);
    cmdUI->SetCheck(para && para->GetNature() == KindOf(cmdUI->m_nID) ? 1 : 0);
}

// ---------------------------------------------------------------- exam parts

namespace
{
constexpr int kUndoExamPart = 656;
constexpr int kUndoExamBreak = 683;
constexpr BYTE kNatureStem = 8;

// (nature, question class) of an exam part command.
std::pair<BYTE, int> ExamPartOf(UINT id)
{
    // Offsets 0 to 3 give natures 8 to 11 with class 0. From offset 4 on the nature stays 8 and
    // the class counts up from 1: offset 4 gives {8, 1}, offset 6 gives {8, 3}.
    if (id >= EP_ID_EXAM_PART_FIRST + 4) return {kNatureStem, (int)(id - EP_ID_EXAM_PART_FIRST - 3)};
    return {(BYTE)(kNatureStem + id - EP_ID_EXAM_PART_FIRST), 0};
}

// A document of another program, or one edited in place, has no exam structure of its own.
bool IsHostedDoc(CDocument* doc)
{
    auto* server = dynamic_cast<COleServerDoc*>(doc);
    return server && (server->IsEmbedded() || server->IsInPlaceActive());
}
} // namespace

// The common test of both exam update handlers, where null means grey. The commands themselves
// look only for a text controller.
esTextUI* epDocView::ExamPartTUI()
{
    esTextUI* ui = m_agent.GetTUI(kParaMask);
    if (!ui || !ui->IsParaMode() || IsHostedDoc(GetDocument())) return nullptr;
    return ui;
}

void epDocView::OnExamPart(UINT id)
{
    esTextUI* ui = m_agent.GetTUI(kParaMask);
    if (!ui) return;
    const auto [nature, part] = ExamPartOf(id);
    int changed = 0;
    {
        epViewModify step(&m_agent, kUndoExamPart);
        if (!step) return;
        ui->SetParagraphTypes(nature, part);
        changed = step.End(1, 0);
    }
    if (changed) m_agent.UpdateCaret(0, 0);
}

void epDocView::OnUpdateExamPart(CCmdUI* cmdUI)
{
    esTextUI* ui = ExamPartTUI();
    const UINT id = cmdUI->m_nID;
    const auto [nature, part] = ExamPartOf(id);
    BOOL on = ui != nullptr;
    // Answers, analyses and blanks follow a question.
    if (on && nature > kNatureStem) on = ui->IsSelectionOfExamParts();
    cmdUI->Enable(on);
    esPara* para = ui ? ParaOf(ui->GetCaretOwner()) : nullptr;
    int check = 0;
    // Only offsets 0, 1 and 2 can show a check. Offset 3 has nature 11, which is not listed, and
    // from offset 4 on the part is nonzero, so a stem is shown at the first command whatever its
    // class.
    if (para && !part && (id == EP_ID_EXAM_PART_FIRST || nature == 9 || nature == 10)) check = para->GetNature() == nature;
    cmdUI->SetCheck(check);
}

void epDocView::OnExamBreak(UINT id)
{
    esTextUI* ui = m_agent.GetTUI(kCellMask);
    if (!ui) return;
    {
        epViewModify step(&m_agent, kUndoExamBreak);
        if (!step) return;
        ui->OnExamBreak(id == epcmd::kQuestionBreak ? 1 : 0);
        step.End(1, 0);
    }
    // Runs even when the step changed nothing; FALSE keeps the background from being erased first.
    Invalidate(FALSE);
}

void epDocView::OnUpdateExamBreak(CCmdUI* cmdUI)
{
    cmdUI->Enable(ExamPartTUI() != nullptr);
}

// ---------------------------------------------------------------- the same text elsewhere

namespace
{
constexpr int kUndoDeleteSame = 584, kUndoFormatSame = 579;
constexpr WORD kIdsFormattedSame = 2356;
// Ours: the count of paragraph looks registered, in the interface language.
constexpr WORD kIdsParaStylesRegistered = 2395;
} // namespace

void epDocView::OnReplaceSame(UINT id)
{
    esTextUI* ui = m_agent.GetTUI(kParaMask);
    if (!ui) return;
    const BOOL format = id == kFormatSame;
    int count = 0;
    {
        epViewModify step(&m_agent, format ? kUndoFormatSame : kUndoDeleteSame);
        if (!step) return;
        // The mode is 1 for formatting and 2 for deleting; the update handler calls the same
        // method with 0. The count outlives the scope, so the message comes after the step object
        // is gone.
        count = ui->ReplaceSame(format ? 1 : 2);
    }
    // Deleting ends without a message, and so does a negative count. A count of 0 is still told.
    if (!format || count < 0) return;
    epDoEvent(-1);
    zwstr text;
    // Without the string the count alone is still told.
    const WCHAR* pattern = esHelper::LoadAppString(kIdsFormattedSame);
    text.Format(pattern && *pattern ? pattern : u"%d", count);
    esMsgBox(text, MB_ICONINFORMATION);
}

void epDocView::OnUpdateReplaceSame(CCmdUI* cmdUI)
{
    esTextUI* ui = m_agent.GetTUI(kParaMask);
    // A nonzero answer offers the command, so formatting and deleting share one condition.
    cmdUI->Enable(ui && ui->ReplaceSame(0) != 0);
}

// ---------------------------------------------------------------- horizontal alignment

epDocView::AlignTarget epDocView::FindAlignTarget(UINT id)
{
    // A target with neither ui nor para means that alignment is not available. At most one of the
    // two is set: a text controller goes first, and the active canvas is looked at only when there
    // is none.
    AlignTarget t;
    if (m_agent.IsProjectMode()) return t;
    if (esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY))
    {
        const DWORD current = ui->GetHorzAlign();
        // Two cases block the text: the value 15 for any command, and bit 0x10 for the second
        // command alone. Since ui stays null, the command turns grey.
        if (current == 15 || ((current & 0x10) && id == EP_ID_ALIGN_FIRST + 1))
        {
            t.current = 15;
            return t;
        }
        // The low three bits carry the alignment, so 0x12 gives 2. The wanted value counts from
        // the first command as 0 and can be compared with it directly.
        t.current = (int)(current & 7);
        t.wanted = (int)(id - EP_ID_ALIGN_FIRST);
        t.ui = ui;
        return t;
    }
    esCanvas* canvas = m_agent.GetActiveCanvas();
    if (!canvas) return t;
    // A canvas that wraps text keeps its alignment on the canvas itself, which the canvas does
    // not offer; an in-text canvas aligns the paragraph it stands in.
    if (canvas->GetWrapMode()) return t;
    esPara* para = AnchorParagraph(canvas);
    const esParaStyle* style = para ? para->GetStyle(m_agent.GetStyleSheet()) : nullptr;
    // Reached with a null style also when the canvas stands in no paragraph, so this one test
    // covers both.
    if (!style) return t;
    t.current = style->GetHorzAlign() & 0xFF;
    t.wanted = (int)(id - EP_ID_ALIGN_FIRST);
    t.para = para;
    return t;
}

void epDocView::OnHorzAlign(UINT id)
{
    // The update handler uses the same search, so a command is enabled exactly when it finds a
    // target here.
    const AlignTarget t = FindAlignTarget(id);
    if (t.ui)
    {
        {
            epViewModify step(&m_agent, kUndoAlign);
            if (!step) return;
            // The undo position shows whether the first call recorded anything. Wanting 2 on text
            // already at 2 leaves the position as it was, so 1 is set instead; wanting 1 on text
            // at 1 sets 0.
            const int point = step.GetUndo()->GetPoint();
            t.ui->SetHorzAlign(t.wanted);
            // Pressing the alignment the selection has already: justified, or left from it.
            if (step.GetUndo()->GetPoint() == point) t.ui->SetHorzAlign(t.wanted == 1 ? 0 : 1);
            // Selection data and redraw are needed only after a real change, while the caret is
            // updated in either case once the step is closed.
            if (step.End(0, 0))
            {
                t.ui->UpdateSelInfo(1, 1);
                Refresh();
            }
        }
        m_agent.UpdateCaret(0, 0);
        return;
    }
    // Unlike the text branch, this one does not switch back: pressing the alignment the paragraph
    // has already does nothing.
    if (!t.para || t.current == t.wanted) return;
    epViewModify step(&m_agent, kUndoAnchorAlign);
    if (!step) return;
    // No text controller exists on this path, so the anchor paragraph is changed through a
    // property bag of its own.
    esPropManager bag(m_agent.GetStyleSheet());
    esPropGroup* group = bag.GetPropGroup(ES_PROP_PARAGRAPH, t.para);
    if (esPropItem* item = group ? group->AddItem(kItemHorzAlign, t.wanted) : nullptr) item->SetModifyState(0);
    t.para->SaveProp(&bag, 2);
    if (step.End(0, 0))
    {
        // The canvas moves with the line it stands in, so the table around the paragraph resets
        // its graphics positions before the redraw. The kind test guards the cast.
        if (esObject* table = t.para->GetAboveObject(ES_UI_BODY))
            if (table->isKindOf(esTopTable::ID())) static_cast<esTopTable*>(table)->ResetGraphicsPosition(0);
        Refresh();
    }
}

void epDocView::OnUpdateHorzAlign(CCmdUI* cmdUI)
{
    const AlignTarget t = FindAlignTarget(cmdUI->m_nID);
    // The two alignment values can be compared only when there is a target, so found also decides
    // the check.
    const int found = t.ui || t.para;
    cmdUI->Enable(found);
    cmdUI->SetCheck(found && t.current == t.wanted ? 1 : 0);
}

// ---------------------------------------------------------------- special tabs

void epDocView::OnOtherTab(UINT id)
{
    if (RefuseEdit()) return;
    const int kind = (int)(id - EP_ID_OTHER_TAB_FIRST);
    // Kinds 0 to 5 are also remembered as the current tab kind, which OnUpdateTabKind shows as
    // checked. Higher kinds are inserted without changing it.
    if (kind <= 5) epUIAgent::SetTabKind(kind);
    m_agent.InsertOtherTab(kind);
}

void epDocView::OnUpdateTabKind(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(epUIAgent::GetTabKind() == (int)(cmdUI->m_nID - EP_ID_OTHER_TAB_FIRST) ? 1 : 0);
}

// ---------------------------------------------------------------- dialogs over a paragraph bag

void epDocView::OnDropcap()
{
    esTextUI* ui = m_agent.GetTUI(kParaMask);
    if (!ui) return;
    esPropManager bag(m_agent.GetStyleSheet());
    // Only the drop cap family is loaded. The dialog edits this same bag, which is written back
    // under the same family; an empty bag means there is nothing to edit and no dialog opens.
    ui->LoadProp(&bag, kFamilyDropcap);
    if (bag.IsEmpety()) return;
    const int single = ui->IsSingleLineMode(1) ? 1 : 0;
    epDlgDropcap dialog(&bag, single, m_agent.GetMainFrame());
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
    // The dialog ran its own message loop, in which the active text can change, so the controller
    // is fetched again instead of reusing the old pointer.
    ui = m_agent.GetTUI(kParaMask);
    if (!ui) return;
    epViewModify step(&m_agent, kUndoDropcap);
    if (!step) return;
    // Applying to all counts only if the text was in single line mode when the dialog opened;
    // otherwise the bag goes to the selection.
    if (single && dialog.m_bApplyAll)
        ui->ApplyAll(&bag, kFamilyDropcap);
    else
        ui->SaveProp(&bag, kFamilyDropcap);
}

void epDocView::OnTabs()
{
    esTextUI* ui = m_agent.GetTUI(kParaMask);
    if (!ui) return;
    esPropManager bag(m_agent.GetStyleSheet());
    ui->LoadProp(&bag, kFamilyTabs);
    if (bag.IsEmpety()) return;
    epDlgTab dialog(&bag, m_agent.GetMainFrame());
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
    // Fetched again after the dialog, as in OnDropcap. The step starts only now, so Cancel leaves
    // no trace in the undo list.
    ui = m_agent.GetTUI(kParaMask);
    if (!ui) return;
    epViewModify step(&m_agent, kUndoTabs);
    if (step) ui->SaveProp(&bag, kFamilyTabs);
}

void epDocView::OnUpdateParaMode(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esTextUI* ui = GetTextTarget(kParaMask, cmdUI);
    // GetTextTarget gets the command element as well, so with no target nothing more is set here.
    if (ui) cmdUI->Enable(ui->IsParaMode());
}

void epDocView::OnUpdateParaText(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    if (GetTextTarget(kParaMask, cmdUI)) cmdUI->Enable(TRUE);
}

// ---------------------------------------------------------------- bullets, numbering and tags

void epDocView::OnBullet(UINT id)
{
    esTextUI* ui = m_agent.GetTUI(kParaMask);
    esStyleSheet* sheet = m_agent.GetStyleSheet();
    // Both dialogs and the direct bullet commands start from the caret's paragraph; without one
    // none of them runs.
    esPara* para = ui ? ParaOf(ui->GetCaretOwner()) : nullptr;
    if (!para || !sheet) return;
    // Removing the bullet of a tagged paragraph opens the tag instead.
    if (id == EP_ID_BULLET_HEADING)
    {
        const esParaStyle* style = para->GetStyle(sheet);
        // A bullet index of 0 in the style counts as no bullet, so the sheet is indexed only with
        // a nonzero value.
        const esBultStyle* bullet = style && style->m_wBullet ? sheet->m_bulletSheet[style->m_wBullet] : nullptr;
        // Both selection bits have to be set: 0x60 counts as tagged, 0x20 alone does not. Changing
        // the id sends the command into the tag branch below, so this must stand before the
        // branches.
        if ((bullet && bullet->IsParaTag()) || (ui->GetSelFlags() & kSelTagged) == kSelTagged)
            id = epcmd::kParagraphTag;
    }
    esColorScheme* scheme = m_agent.GetDocument() ? m_agent.GetDocument()->GetColorScheme(-1) : nullptr;
    if (id == epcmd::kBulletsAndNumbering)
    {
        esPropManager bag(sheet);
        ui->LoadProp(&bag, kFamilyBullets);
        esBulletsManager bullets(sheet);
        bullets.Initialize();
        // A selection without a paragraph group starts from the sheet's first bullet, if there is
        // one. This has to come before AddCaretFont, which adds nothing to a bag without that
        // group.
        if (!bag.FindGroup(ES_PROP_PARAGRAPH) && sheet->m_bulletSheet.GetCount())
            sheet->m_bulletSheet[0]->LoadProp(&bag, nullptr);
        AddCaretFont(bag, para);
        epDlgEditBullet dialog(&bag, &bullets, scheme, 1, m_agent.GetMainFrame());
        if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
        ui = m_agent.GetTUI(kParaMask);
        epViewModify step(&m_agent, kUndoBullet);
        // The controller may be gone after the dialog and the step may fail to start, so both are
        // tested before the bag is written.
        if (ui && step) ui->SaveProp(&bag, kFamilyBullets);
        return;
    }
    if (id == epcmd::kParagraphTag)
    {
        esPropManager bag(sheet);
        ui->LoadProp(&bag, kFamilyTags);
        // Taken before GetPropGroup below, which may itself put a group into the bag; asked later,
        // it could no longer tell whether the selection had a tag.
        const int hadGroup = bag.FindGroup(ES_PROP_PARAGRAPH) ? 1 : 0;
        // The line is null unless the text is in single line mode, so one is set only for a single
        // line that is a paragraph. The dialog and the choice between header and selection below
        // depend on it.
        esTextLine* single = ui->IsSingleLineMode(1);
        esPara* one = single && single->isKindOf(esPara::ID()) ? static_cast<esPara*>(single) : nullptr;
        bag.GetPropGroup(ES_PROP_PARAGRAPH, para);
        AddCaretFont(bag, para);
        epDlgParaTag dialog(&bag, one, scheme, m_agent.GetMainFrame());
        if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
        ui = m_agent.GetTUI(kParaMask);
        if (!ui) return;
        epViewModify step(&m_agent, kUndoBullet);
        if (!step) return;
        // A nonzero result is used twice: it sets the bag's parameter and is passed on to
        // ApplyHeader.
        const int result = dialog.ApplyResult();
        if (dialog.GetChanged())
        {
            if (result) bag.SetParam(1);
            // One paragraph that had a tag makes its header (spread over its kind on request);
            // otherwise every selected paragraph takes the bag.
            if (hadGroup && one)
                ui->ApplyHeader(one, &bag, result);
            else
                ui->SaveProp(&bag, kFamilyTags);
        }
        // Called whether or not the dialog reported a change.
        bag.CheckSendMessage();
        return;
    }
    // The first four commands give 4, 1, 2 and 3 in that order. Any other id that gets here gives
    // -1.
    int kind = -1;
    switch (id)
    {
    case EP_ID_BULLET_FIRST: kind = 4; break;
    case EP_ID_BULLET_FIRST + 1: kind = 1; break;
    case EP_ID_BULLET_FIRST + 2: kind = 2; break;
    case EP_ID_BULLET_FIRST + 3: kind = 3; break;
    default: kind = -1; break;
    }
    epViewModify step(&m_agent, kUndoBullet);
    if (step) ui->SetBullet(kind);
}

void epDocView::OnUpdateParaStyleTool(CCmdUI* cmdUI)
{
    esTextUI* ui = m_agent.GetTUI(kCellMask);
    cmdUI->Enable(ui && ui->IsParaMode());
    // These tools open something or act once, so they are not shown as pressed.
    cmdUI->SetCheck(0);
}

// ---------------------------------------------------------------- moves and levels

void epDocView::OnMoveParagraph(UINT id)
{
    esTextUI* ui = m_agent.GetTUI(kParaMask);
    if (!ui) return;
    int moved = 0;
    {
        epViewModify step(&m_agent, kUndoMove);
        if (!step) return;
        // The second argument is 0 to move and 1 in the update handler, which only asks whether
        // the move is possible.
        ui->OnMoveParagraph(id == epcmd::kMoveUp ? 1 : 0, 0);
        moved = step.End(1, 0);
    }
    // The caret travels with the moved text, so it is updated, but only when the step reports a
    // change.
    if (moved) m_agent.UpdateCaret(1, 0);
}

void epDocView::OnUpdateMoveParagraph(CCmdUI* cmdUI)
{
    esTextUI* ui = GetTextTarget(kParaMask, cmdUI);
    // Asks the method that does the move, so the button and the command follow one rule.
    if (ui) cmdUI->Enable(ui->OnMoveParagraph(cmdUI->m_nID == epcmd::kMoveUp ? 1 : 0, 1) ? TRUE : FALSE);
}

void epDocView::OnParaLevel(UINT id)
{
    esTextUI* ui = m_agent.GetTUI(kParaMask);
    if (!ui) return;
    epViewModify step(&m_agent, kUndoLevel);
    // As with moving, 0 carries the change out and OnUpdateParaLevel passes 1 to ask.
    if (step) ui->RaiseOrReduceParaLevel(id == EP_ID_LEVEL_RAISE ? 1 : 0, 0);
}

void epDocView::OnUpdateParaLevel(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esTextUI* ui = GetTextTarget(kParaMask, cmdUI);
    if (ui) cmdUI->Enable(ui->RaiseOrReduceParaLevel(cmdUI->m_nID == EP_ID_LEVEL_RAISE ? 1 : 0, 1) ? TRUE : FALSE);
}

void epDocView::OnOutlineLevel(UINT id)
{
    esTextUI* ui = m_agent.GetTUI(kParaMask);
    if (!ui) return;
    epViewModify step(&m_agent, kUndoLevel);
    // The distance from the first command is the level itself: EP_ID_OUTLINE_FIRST gives 0, three
    // further gives 3.
    if (step) ui->ResetParaLevel((BYTE)(id - EP_ID_OUTLINE_FIRST));
}

void epDocView::OnUpdateOutlineLevel(CCmdUI* cmdUI)
{
    if (DisableInProjectMode(cmdUI)) return;
    esTextUI* ui = m_agent.GetTUI(kParaMask);
    esPara* para = ui ? ParaOf(ui->GetCaretOwner()) : nullptr;
    cmdUI->Enable(para != nullptr);
    const int state = ui ? ui->GetSelState() : -1;
    // A level is shown only for a caret: state 0, or state 1 with bit 0x100 set. Any other
    // selection may span several levels, so the command stays enabled but unchecked.
    const int asCaret = state == 0 || (state == 1 && (ui->GetSelFlags() & kSelAsCaret));
    cmdUI->SetCheck(para && asCaret && (para->GetLevel() & 0xFF) == (int)(cmdUI->m_nID - EP_ID_OUTLINE_FIRST) ? 1
                                                                                                           : 0);
}

// ---------------------------------------------------------------- text columns of a cell

void epDocView::OnCellColumns()
{
    esTextUI* ui = m_agent.GetTUI(kCellMask);
    // Climbs from the cell to its table and the table's parent. Each step passes null on, so the
    // one test of above covers a missing controller, cell or table as well.
    esCellEx* cell = ui ? ui->GetCurMainCell() : nullptr;
    esObject* table = cell ? cell->GetParent() : nullptr;
    esObject* above = table ? table->GetParent() : nullptr;
    if (!above) return;
    // Only the page body's cells and the cells of a table segment take columns.
    if (table->type() != ES_UI_BODY && above->type() != kTypeTableSegment) return;
    // The dialog below is given the result of a cast to esTable, which this test makes valid.
    if (!table->isKindOf(esTable::ID())) return;
    int width = 0;
    // width is filled in by the call and, together with the current columns, gives the dialog its
    // starting values.
    esColumnInfo* current = cell->GetParagraphWidth(width);
    epDlgColumn dialog(current, width, static_cast<esTable*>(table)->IsTableMode(), m_agent.GetMainFrame());
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
    epViewModify step(&m_agent, kUndoMove);
    if (!step) return;
    // A count of 0 means no columns, which is stored as null with 0. Otherwise the cell gets a
    // column info made by the dialog, with a count that must fit a byte.
    if (dialog.GetCount())
        cell->SetColumnInfo(dialog.MakeColumnInfo(), (BYTE)dialog.GetCount());
    else
        cell->SetColumnInfo(nullptr, 0);
}

void epDocView::OnUpdateCellColumns(CCmdUI* cmdUI)
{
    esTextUI* ui = GetTextTarget(kParaMask, cmdUI);
    if (!ui) return;
    // The controller decides by its own rule for cell columns and answers through this wrapper
    // around the command element.
    epGCmdUI element(cmdUI);
    ui->UpdateCommandUI(&element, kCodeCellColumns);
}

// ---------------------------------------------------------------- line feed and breaks

void epDocView::OnParaBreak(UINT id)
{
    // Any kind of controller is accepted here; what counts is that the caret's line is a
    // paragraph.
    esTextUI* caretUI = m_agent.GetTUI(ES_TUI_ANY);
    esTextLine* line = caretUI ? caretUI->GetCaretOwner() : nullptr;
    if (!line || line->type() != kTypeParagraph) return;
    CWaitCursor wait;
    if (id == epcmd::kLineFeed)
    {
        // Through the typing road, so that it joins the typing around it.
        if (caretUI->OnChar(10, 1, 0)) PostMessage(EPM_FLUSHCHARS, 255, 255);
        return;
    }
    if (id == epcmd::kPageBreak || id == epcmd::kColumnBreak)
    {
        // Passes 0 for a page break and the distance between the two ids for a column break. No
        // undo step is opened here, unlike for the section breaks below.
        m_agent.InsertBreak((int)(id - epcmd::kPageBreak));
        return;
    }
    // A section break divides a cell, so a paragraph whose own box is anything else is left alone.
    esObject* box = line->GetOwnBox();
    if (!box || !box->isKindOf(esCellEx::ID())) return;
    // Indexed by the distance from the first section command, so ids FIRST to FIRST + 3 give 3, 0,
    // 2 and 1. Only these four ids may get this far.
    static const DWORD kSectionKinds[] = {3, 0, 2, 1};
    const DWORD kind = kSectionKinds[id - EP_ID_SECTION_BREAK_FIRST];
    int done = 0;
    {
        epViewModify step(&m_agent, kUndoBreak);
        if (!step) return;
        caretUI->InsertSectionBreak(kind, 0);
        done = step.End(1, 0);
    }
    if (done) m_agent.UpdateCaret(1, 0);
}

// ---------------------------------------------------------------- paragraph style tools

void epDocView::OnParaStyleManager(UINT id)
{
    esTextUI* ui = m_agent.GetTUI(kParaMask);
    esStyleSheet* sheet = m_agent.GetStyleSheet();
    if (!ui || !sheet) return;
    ESCOMPOS compos;
    // A new style starts from fixed values and needs no paragraph. Any other command takes the
    // values at the caret and gives up if the caret is in no paragraph or they cannot be read.
    if (id == EP_ID_NEW_PARA_STYLE)
    {
        compos.set_nature(2);
        compos.set_perfected(1);
        compos.set_position(1);
        compos.set_genre(2);
    }
    else if (!ParaOf(ui->GetCaretOwner()) || !ui->GetActiveCompos(compos))
        return;
    epDlgPsManager dialog(sheet, &compos, m_agent.GetMainFrame());
    const INT_PTR result = m_agent.DoModal(&dialog, FALSE);
    // Only Cancel ends here, because the dialog can close with several other results and may have
    // changed the sheet with any of them.
    if (result == IDCANCEL) return;
    // The paragraph templates and automatic headings are copied into the global sheet and saved as
    // defaults. This happens outside the undo steps below.
    if (dialog.IsDefault())
        if (esStyleSheet* global = esStyleSheet::GetGlobalStyleSheet())
        {
            global->m_paraTmpls.CopyFrom(sheet);
            global->m_autoHeads.CopyFrom(sheet);
            esStyleSheet::SaveDefaultStyles();
        }
    ui = m_agent.GetTUI(kParaMask);
    // -1 means that neither branch ran, which keeps it apart from a run that reached 0 paragraphs.
    int count = -1;
    if (ui && result == epDlgPsManager::RESULT_APPLY && dialog.GetResultModel())
    {
        epViewModify step(&m_agent, kUndoApplyStyles);
        // Each branch has its own step, and since result holds one value at most one of them runs.
        if (step) count = ui->ApplyParaStyles(dialog.GetResultModel(), dialog.GetApplyValue() == 1);
    }
    if (ui && result == epDlgPsManager::RESULT_UPDATE && dialog.GetApplyValue())
    {
        epViewModify step(&m_agent, kUndoRefreshStyles);
        // The dialog's apply value is passed on as the choice of what to refresh, so the branch
        // above is skipped when it is 0. OnRefreshParaStyles passes kAllBelongs in its place.
        if (step) count = ui->UpdateParaStyles(dialog.GetApplyValue(), 1);
    }
    // The count is told only while Ctrl is held down, and then also when it is 0.
    if (count >= 0 && IsKeyDown(VK_CONTROL))
    {
        zwstr text;
        // The count is filled into the format of the interface language.
        text.Format(PlatformDialogText(result == epDlgPsManager::RESULT_APPLY ? u"共应用到 %d 个段落。"
                                                                              : u"共刷新到 %d 个段落。"),
                    count);
        esMsgBox(text, 0x40);
    }
    // Changes to the sheet are announced even if no style was applied, and to all views of the
    // document, since they show text with the same styles.
    if (dialog.IsModified())
        if (esDocument* doc = m_agent.GetDocument())
        {
            doc->OnParaStyleChanged(0x100000);
            doc->UpdateAllViews();
            Invalidate(FALSE);
        }
}

void epDocView::OnRefreshParaStyles()
{
    esTextUI* ui = m_agent.GetTUI(kParaMask);
    // The style refresh works on paragraphs, so nothing happens outside paragraph mode, and no
    // empty step is opened.
    if (!ui || !ui->IsParaMode()) return;
    epViewModify step(&m_agent, kUndoRefreshStyles);
    if (!step) return;
    CWaitCursor wait;
    ui->UpdateParaStyles(kAllBelongs, 0);
}

void epDocView::OnTextStyleSheet()
{
    esStyleSheet* sheet = m_agent.GetStyleSheet();
    esDocument* doc = m_agent.GetDocument();
    if (!sheet || !doc) return;
    epDlgTextFormat dialog(sheet, m_agent.GetMainFrame());
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
    // The document records its own undo.
    doc->ModifyTextStyles(dialog.GetChangeMask(), dialog.GetFontSheet());
}

void epDocView::OnRegisterParaStyles()
{
    esTextUI* ui = m_agent.GetTUI(kParaMask);
    esStyleSheet* sheet = m_agent.GetStyleSheet();
    if (!ui || !sheet || !ui->IsParaMode()) return;
    // Writes into the sheet's own templates. A count below 1 means nothing was added, so there is
    // neither a message nor a changed document.
    const int count = ui->RegisterParaStyles(&sheet->m_paraTmpls, nullptr);
    if (count < 1) return;
    zwstr text;
    // Without the string table the program's own words stand.
    const WCHAR* pattern = esHelper::LoadAppString(kIdsParaStylesRegistered);
    text.Format(pattern && *pattern ? pattern : u"%d 个段落样式已添加到样式表。", count);
    esMsgBox(text, MB_ICONINFORMATION);
    // No undo step records the learnt templates: the document is marked changed for Save.
    if (esDocument* doc = m_agent.GetDocument()) doc->NotifyDocumentChange(0);
}

void epDocView::OnApplyToSimilar()
{
    esTextUI* ui = m_agent.GetTUI(kParaMask);
    // Selection state 4 is refused, as is a text outside paragraph mode.
    if (!ui || ui->GetSelState() == 4 || !ui->IsParaMode()) return;
    int changed = 0;
    {
        epViewModify step(&m_agent, kUndoApplySimilar);
        if (!step) return;
        ui->ApplyParaStyleToSimilar();
        // End tells whether any paragraph was changed; the caret is updated only then, after the
        // step object is gone.
        changed = step.End(1, 0);
    }
    if (changed) m_agent.UpdateCaret(0, 0);
}

// ---------------------------------------------------------------- properties at the caret

void epDocView::OnCaretObjectProperties()
{
    if (m_agent.IsProjectMode()) return;
    // A held key repeating must not open one dialog after another.
    MSG pending;
    // The message is only looked at and stays in the queue. The null window covers each window of
    // the thread, so a key waiting for any of them ends the command.
    if (::PeekMessageW(&pending, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE)) return;
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ui)
    {
        // Without a text controller no dialog opens: the active canvas is asked to select instead,
        // and the view is redrawn if it reports success.
        esCanvas* canvas = m_agent.GetActiveCanvas();
        if (canvas && canvas->SelectAllEqualShapeTypes()) Refresh();
        return;
    }
    esTextLine* line = ui->GetCaretOwner();
    if (ParaOf(line))
    {
        // With this id the style manager takes its starting values from the caret's paragraph
        // instead of the fixed ones for a new style.
        OnParaStyleManager(epcmd::kParagraphStyles);
        return;
    }
    esObject* parent = line ? line->GetParent() : nullptr;
    // The formula template box lies two levels above the caret's line. Both its kind and its type
    // are tested, and anything else ends the command.
    esObject* box = parent ? parent->GetParent() : nullptr;
    if (!box || !box->isKindOf(esTextItem::ID()) || box->type() != kTypeTmpleBox) return;
    esPropManager bag(m_agent.GetStyleSheet());
    box->LoadProp(&bag, 0);
    // An empty bag means the box offered no properties to edit, so the dialog is not opened.
    if (bag.IsEmpety()) return;
    epDlgTmpleBox dialog(&bag, this);
    if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
    // Opened only after OK. The box then takes back the bag it filled, so the dialog's changes
    // form one undo step.
    epViewModify step(&m_agent, kUndoTmpleBox);
    if (!step) return;
    box->SaveProp(&bag, 0);
}
