// The document view's context menus: which entries show for the edited text, its table cells, the
// active canvas, its selection and the presentation page.
#include "app/agents/epviewmenu.h"

#include "app/agents/epuiviewagent.h"
#include "app/shell/epcommandids.h"
#include "document/canvas/escanvas.h"
#include "document/core/esprop.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/shapes/esacmelist.h"
#include "document/shapes/esctrlpoint.h"
#include "document/shapes/esshapebase.h"
#include "document/shapes/esshapecontrol.h"
#include "document/shapes/esshapeline.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xpopuppanel.h"

namespace
{
// Shared by every view.
WORD g_refLineWord = 0;

// Appends entries, keeping separators single and never first.
class EntryList
{
public:
    void Add(UINT id)
    {
        // A separator is dropped at the start or right after another one, so callers can end and
        // begin their blocks with 0 freely: adding 0, 5, 0, 0, 7 leaves 5, 0, 7.
        if (id == 0 && (m_ids.empty() || m_ids.back() == 0)) return;
        m_ids.push_back(id);
    }
    void Add(std::initializer_list<UINT> ids)
    {
        for (UINT id : ids) Add(id);
    }
    // Trailing separators can only be removed here, since Add cannot know whether another entry
    // follows.
    std::vector<UINT> Take()
    {
        while (!m_ids.empty() && m_ids.back() == 0) m_ids.pop_back();
        return m_ids;
    }
    bool EndsWithSeparator() const { return !m_ids.empty() && m_ids.back() == 0; }

private:
    std::vector<UINT> m_ids;
};

// Some selected shape of the canvas has a line end (an open shape).
bool SelectionHasLineEnds(epUIViewAgent* agent, esCanvas* canvas)
{
    // The canvas loads the arrow properties of its selection into a temporary bag. Finding either
    // the start or the end arrow there is enough; no pen group at all means no line ends.
    esPropManager bag(agent->GetStyleSheet());
    canvas->LoadProp(&bag, ES_SHAPE_ARROWS);
    esPropGroup* group = bag.FindGroup(ES_PROP_SHAPE_PEN);
    return group && (group->Find(ES_PROP_START_ARROW) || group->Find(ES_PROP_END_ARROW));
}

// The active shape is a controller that drives a list of objects.
bool ActiveHasControlList(esCanvas* canvas)
{
    esShapeBase* active = canvas->GetActive();
    if (!active || active->type() != ES_TYPE_SHAPE_CONTROL) return false;
    const esCtrlPoint* controller = static_cast<esShapeControl*>(active)->GetCtrl();
    // Only the second byte of the type decides, whatever the low byte is: 0x7012 masked with
    // 0xFF00 gives 0x7000 and is refused, while 0x7112 gives 0x7100 and passes.
    return controller && (controller->type() & 0xFF00) != 0x7000;
}

// The fill-in blank's steps wider and narrower.
const UINT kMenuBlankGrow = 34298;
const UINT kMenuBlankShrink = 34299;

// The caret stands in a fill-in blank's content.
bool CaretInBlank(esTextUI* ui)
{
    // The test needs a plain caret, not a selection. It then climbs two parents from the caret's
    // line, to the box and to its holder, and any missing link answers false.
    if (ui->GetSelState() != ES_SS_CARET) return false;
    esTextLine* line = ui->GetCaretOwner();
    esObject* box = line ? line->GetParent() : nullptr;
    esObject* holder = box ? box->GetParent() : nullptr;
    return holder && holder->isKindOf(esBlankBox::ID());
}
} // namespace

int epViewMenu::HasInk(epUIViewAgent* agent)
{
    // A null agent or page list counts as no ink, and the walk ends at the first page that has
    // some.
    esPageList* pages = agent ? agent->GetPageList() : nullptr;
    for (esDocPage* page = pages ? pages->GetFirstPage() : nullptr; page; page = page->GetNext())
        if (page->IsHasInkTrance()) return 1;
    return 0;
}

WORD epViewMenu::GetRefLineWord()
{
    return g_refLineWord;
}

void epViewMenu::SetRefLineWord(WORD word)
{
    g_refLineWord = word;
}

std::vector<UINT> epViewMenu::HandleEntries()
{
    return {33029, 0, 34973, 34975, 0, 34974, 34972};
}

std::vector<UINT> epViewMenu::CellAlignEntries()
{
    return {33254, 33255, 33256, 0, 33257, 33258, 33259, 0, 33260, 33261, 33262};
}

std::vector<UINT> epViewMenu::CanvasLayoutEntries()
{
    return {5308, 32929, 886, 0, 33317, 33431, 2005, 0, 2001, 2002, 2003, 2004};
}

std::vector<UINT> epViewMenu::TextEntries(epUIViewAgent* agent, int correctOffered)
{
    // Without a text controller the list is empty, which MakePanel turns into no menu.
    esTextUI* ui = agent ? agent->GetTUI(ES_TUI_ANY) : nullptr;
    if (!ui) return {};
    esTable* table = ui->GetActiveTable();
    EntryList list;
    if (HasInk(agent)) list.Add({34678, 0});
    list.Add({57635, 57634, 57637});
    // A homework document keeps its questions' text to itself.
    if (!agent->IsHomeWork(0)) list.Add({32996, 34681});
    list.Add(0);
    if (CaretInBlank(ui)) list.Add({kMenuBlankGrow, kMenuBlankShrink, 0});
    // All three conditions are needed: cells selected in a table that is not in table mode get the
    // text entries below.
    if (table && table->IsTableMode() && ui->GetSelState() == ES_SS_CELL)
    {
        list.Add({33242, 9864});
        list.Add({415, 979, 448, 0, 34793, 34794, 420, 421, 0, 33240, 33490, 5296});
    }
    else
    {
        // Both answers are asked once and decide several blocks below. Blocks that fall away leave
        // their separators to EntryList, which merges them.
        const bool same = ui->ReplaceSame(0) != 0;
        const bool paragraphs = ui->CheckUIType(7) != 0;
        list.Add({32900, 32886, 34931});
        if (same) list.Add(995);
        list.Add({0, 32821});
        if (ui->CheckUIType(23)) list.Add(844);
        if (paragraphs) list.Add(1741);
        list.Add({33486, 0});
        if (paragraphs) list.Add(34929);
        list.Add({34923, 0});
        if (same) list.Add({34934, 0});
        if (paragraphs) list.Add({874, 34935, 34933, 0});
        // Offered only for a bare caret whose active table is a top table; a selection in the same
        // table does not get it.
        if (ui->GetSelState() == ES_SS_CARET && table && table->isKindOf(esTopTable::ID())) list.Add(33250);
        list.Add({34773, 34675});
    }
    if (correctOffered) list.Add({0, 875});
    list.Add(0);
    if (table && table->Is(128)) list.Add(34875);
    list.Add(2197);
    return list.Take();
}

std::vector<UINT> epViewMenu::ProjectEntries(epUIViewAgent* agent)
{
    EntryList list;
    if (HasInk(agent)) list.Add({34678, 0});
    list.Add({34816, 34827, 0, 34824, 34825, 0, 34822, 34823, 34801, 0, 34809});
    return list.Take();
}

std::vector<UINT> epViewMenu::CanvasEntries(epUIViewAgent* agent)
{
    esCanvas* canvas = agent ? agent->GetActiveCanvas() : nullptr;
    if (!canvas) return {};
    // An active shape decides several blocks below, so the menu differs between the canvas itself
    // and a shape picked in it.
    const bool active = canvas->GetActive() != nullptr;
    EntryList list;
    if (HasInk(agent)) list.Add({34678, 0});
    list.Add({57635, 57634, 57637, 32996, 0, 32900, 32886});
    if (active) list.Add(33148);
    if (canvas->GetParent() && canvas->IsImageFigure()) list.Add(881);
    list.Add({33149, 0});
    if (active && canvas->IsFocused()) list.Add(34773);
    // 34675 appears only for a fixed canvas without an active shape; every other combination gets
    // 34676.
    list.Add(!canvas->IsFixed() || active ? 34676u : 34675u);

    // The reference-line entries stay for four menus after the mode ends.
    WORD word = g_refLineWord;
    // The low byte keeps the last mode while the marker bit moves right by one with each call.
    // After mode 1 ends, 0x801 becomes 0x401, 0x201, 0x101 and 0x081, and all four still pass the
    // 0x0F test below. The fifth call finds no bit in 0xF00 and clears the word.
    if (const int mode = agent->GetRefLineMode())
        word = (WORD)(mode | 0x800);
    else if (word & 0xF00)
        word = (WORD)((word & 0xFF) | ((word & 0xF00) >> 1));
    else
        word = 0;
    // Storing the word makes this method more than a query: every call with a canvas uses up one
    // of the remaining menus, whichever view asks.
    g_refLineWord = word;
    if (word & 0x30)
        list.Add({0, 1129, 1130, 1131});
    else if (word & 0x0F)
        list.Add({0, 1137, 1134, 1135, 1136});

    if (active)
    {
        list.Add({0, 32874, 33402});
        if (SelectionHasLineEnds(agent, canvas)) list.Add({epcmd::kLineEndsDialog, epcmd::kLineEnds});
        list.Add({epcmd::kRotateDialog, epcmd::kViewTransform, epcmd::kArrayCopy});
        if (ActiveHasControlList(canvas)) list.Add(epcmd::kEditControl);
    }
    // Remembers that the hosted block has already opened with a separator, so that 630 joins 486
    // in one group instead of starting its own.
    bool inText = false;
    if (canvas->IsHostedBox())
    {
        inText = true;
        list.Add(0);
        if (canvas->GetAnchor()) list.Add({33431, 33317});
        list.Add(486);
    }
    if (active)
    {
        if (!inText) list.Add(0);
        list.Add(630);
    }
    if (!canvas->IsFixed()) list.Add({0, 34874});
    return list.Take();
}

std::vector<UINT> epViewMenu::CanvasMenuFor(epUIViewAgent* agent)
{
    esCanvas* canvas = agent ? agent->GetActiveCanvas() : nullptr;
    if (!canvas) return {};
    // Handles count only when the canvas is focused and has an active shape. The early return for
    // them skips CanvasEntries, so a handle menu does not use up a reference-line menu.
    esAcmeList* handles = canvas->IsFocused() && canvas->GetActive() ? canvas->GetAcmeList() : nullptr;
    if (handles && !handles->IsEmpty()) return HandleEntries();
    return CanvasEntries(agent);
}

std::vector<UINT> epViewMenu::Shown(const std::vector<UINT>& entries)
{
    // The list is built anew because leaving out entries can bring separators together: 5, 0, 6,
    // 0, 7 without 6 would be 5, 0, 0, 7, and comes out as 5, 0, 7.
    EntryList list;
    for (UINT id : entries)
    {
        // A description without any text would show as a blank entry.
        const xBtnInfo* info = id ? xBtnInfoList::Find(id) : nullptr;
        if (id == 0 || (info && (!info->m_short.IsEmpty() || !info->m_tip.IsEmpty()))) list.Add(id);
    }
    return list.Take();
}

xPopupMenuPanel* epViewMenu::MakePanel(CWnd* owner, const std::vector<UINT>& entries, const SpecialEntry& special)
{
    // The filter runs before anything else, so special sees only ids that the table describes with
    // some text. Even an entry it builds itself needs such a description.
    const std::vector<UINT> shown = Shown(entries);
    if (shown.empty()) return nullptr;
    auto* panel = new xPopupMenuPanel(owner, TRUE);
    for (UINT id : shown)
    {
        // Separators are never offered to special. A zero from it means the entry is still to be
        // added, and the plain button follows.
        if (id == 0)
            panel->InsertSeparator();
        else if (!special || !special(panel, id))
            panel->AddButton(id, 0);
    }
    return panel;
}
