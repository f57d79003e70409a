// The symbol, auto-text, circled-word, grid and dot-map commands of the document view: the
// palettes send plain ids; the symbols are typed through the typing road (one step of 501),
// auto texts and circled words go in as formula codes, the grid commands switch the page
// grid's style in place and keep the default in the profile; the exam marks show a canvas's
// mark kind.
#include "app/view/epdocview.h"

#include <iterator>

#include "app/shell/epapp.h"
#include "app/shell/epcommandids.h"
#include "document/canvas/escanvas.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/edit/estextui.h"
#include "document/segments/esrefline.h"
#include "document/tables/esintext.h"
#include "ui/controls/xprofile.h"

namespace
{
// A run of symbol commands from first on and the code points they type, in command order.
const WORD kSymbols33920[] = {
    8802, 8800, 8801, 8776, 177, 8723, 8804, 8805, 8806, 8807, 8814, 8815, 8810, 8811, 8706, 8853, 8855, 8857, 8729,
    8728, 215, 247, 8901, 8854, 8734, 8733, 8758, 8740
};
const WORD kSymbols33960[] = {9651, 9649, 9711, 9727, 9645, 9162, 9139, 8917, 8735, 8736, 8737, 8738, 8766, 8780};
const WORD kSymbols33990[] = {8756, 8757, 8743, 8744, 8717, 8707, 172, 8704, 8230, 8943, 8942, 8945, 8944};
const WORD kSymbols34020[] = {
    8712, 8713, 8899, 8898, 8746, 8745, 8834, 8835, 8838, 8839, 8836, 8837, 8840, 8841, 8842, 8843, 8705, 8709
};
const WORD kSymbols34040[] = {
    8592, 8594, 8596, 8593, 8595, 8597, 8598, 8599, 8644, 8600, 8601, 8626, 8656, 8658, 8660, 8657, 8659, 8661,
    8653, 8655, 8654
};
const WORD kSymbols34080[] = {
    945, 946, 967, 948, 949, 966, 947, 951, 953, 981, 954, 955, 956, 957, 959, 960, 952, 961, 963, 964, 965, 982,
    969, 958, 968, 950, 977, 962
};
const WORD kSymbols34120[] = {
    913, 914, 935, 916, 917, 934, 915, 919, 921, 922, 923, 924, 925, 927, 928, 920, 929, 931, 932, 933, 937, 926,
    918, 936
};
const WORD kSymbols34160[] = {
    176, 8451, 37, 8240, 8501, 8465, 8476, 8472, 8721, 8719, 8747, 8711, 8477, 8484, 8450, 8474, 8469, 8706, 8463,
    174, 9827, 9828, 9829, 9830
};
struct ScSymbolRun
{
    UINT first;
    const WORD* chars;
    size_t count;
};
const ScSymbolRun kScSymbolRuns[] = {
    {33920, kSymbols33920, std::size(kSymbols33920)},
    {33960, kSymbols33960, std::size(kSymbols33960)},
    {33990, kSymbols33990, std::size(kSymbols33990)},
    {34020, kSymbols34020, std::size(kSymbols34020)},
    {34040, kSymbols34040, std::size(kSymbols34040)},
    {34080, kSymbols34080, std::size(kSymbols34080)},
    {34120, kSymbols34120, std::size(kSymbols34120)},
    {34160, kSymbols34160, std::size(kSymbols34160)},
};

constexpr UINT kScCircleWord = 0x1F000000;
constexpr DWORD kScAutoTextType = 0x24000000;
// The auto-text kinds of commands 34390 to 34399, in command order.
constexpr DWORD kScAutoTextKinds[] = {1, 2, 4, 16, 32, 128, 64, 257, 258, 259};

constexpr DWORD kScGridShift = 4, kScGridMask = 3u << kScGridShift;
constexpr int kScUndoDotmap = 1116;

int ScGridStyleOf(const esRefLine* lines)
{
    return (int)((lines->GetRefLine() & kScGridMask) >> kScGridShift);
}

void ScSetGridStyle(esRefLine* lines, int style)
{
    lines->SetRefLine((lines->GetRefLine() & ~kScGridMask) | ((DWORD)(style & 3) << kScGridShift));
}
} // namespace

WCHAR epDocView::SymbolCharOf(UINT id)
{
    for (const ScSymbolRun& run : kScSymbolRuns)
    {
        if (id < run.first) continue;
        const size_t at = id - run.first;
        if (at < run.count) return (WCHAR)run.chars[at];
    }
    return 0;
}

void epDocView::OnSymbolCommand(UINT id)
{
    const WCHAR ch = SymbolCharOf(id);
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    if (!ch || !ui) return;
    // A locked text (a command of the controller under way) or a caret that takes no input
    // refuses the character: nothing buffered, nothing to flush.
    if (ui->IsLocked() || !ui->OnChar(ch, 1, 0)) return;
    PostMessage(EPM_FLUSHCHARS, 255, 255);
    // Flushed at once as one typing step; the posted flush then finds the buffer empty.
    m_agent.FlushTypedChars();
}

void epDocView::OnInsertAutoText(UINT id)
{
    if (id < EP_ID_AUTOTEXT_FIRST || id > EP_ID_AUTOTEXT_LAST || !m_agent.GetTUI(ES_TUI_ANY)) return;
    m_agent.InsertFormula(kScAutoTextType | kScAutoTextKinds[id - EP_ID_AUTOTEXT_FIRST], -1);
}

void epDocView::OnInsertCircleWord()
{
    m_agent.InsertFormula(kScCircleWord, -1);
}

void epDocView::OnUpdateInsertCircleWord(CCmdUI* cmdUI)
{
    esTextUI* ui = m_agent.GetTUI(ES_TUI_ANY);
    cmdUI->Enable(ui && ui->OnPreInsertCircelWord(1) != 0);
}

esRefLine* epDocView::GridLines()
{
    esPageList* pages = m_agent.GetPageList();
    return pages ? pages->GetRefLine() : nullptr;
}

void epDocView::OnGridCommand(UINT id)
{
    if (id == epcmd::kGridAutoHide)
    {
        epAutoHideGrid = !epAutoHideGrid;
        xProfile().WriteInt(u"Settings", u"AutoHideGrid", epAutoHideGrid);
        Invalidate(FALSE);
        return;
    }
    esRefLine* lines = GridLines();
    if (!lines) return;
    if (id == epcmd::kGridStyleDefault)
    {
        esRefLine::m_def_grid_state = ScGridStyleOf(lines);
        xProfile().WriteInt(u"Settings", u"DefGridStyle", esRefLine::m_def_grid_state);
        return;
    }
    // Changed in place, outside the undo history, as the grid is a view of the page.
    if (id == epcmd::kGrid)
        ScSetGridStyle(lines, (ScGridStyleOf(lines) + 1) % 4);
    else
        ScSetGridStyle(lines, (int)(id - EP_ID_GRID_STYLE_FIRST));
    if (esDocument* doc = m_agent.GetDocument()) doc->NotifyDocumentChange(0);
    Invalidate(FALSE);
}

void epDocView::OnUpdateGridCommand(CCmdUI* cmdUI)
{
    const UINT id = cmdUI->m_nID;
    if (id == epcmd::kGridAutoHide)
    {
        cmdUI->Enable(TRUE);
        cmdUI->SetCheck(epAutoHideGrid ? 1 : 0);
        return;
    }
    esRefLine* lines = GridLines();
    cmdUI->Enable(lines != nullptr);
    if (!lines)
    {
        cmdUI->SetCheck(0);
        return;
    }
    const int style = ScGridStyleOf(lines);
    if (id == epcmd::kGrid)
        cmdUI->SetCheck(style != 0);
    else if (id == epcmd::kGridStyleDefault)
        cmdUI->SetCheck(style == esRefLine::m_def_grid_state);
    else
        cmdUI->SetCheck(style == (int)(id - EP_ID_GRID_STYLE_FIRST));
}

void epDocView::OnCreateDotmap()
{
    if (m_agent.IsDetached()) return;
    esCanvas* canvas = m_agent.GetActiveCanvas();
    if (!canvas || !canvas->GetActive() || !m_agent.OnBeginModify(kScUndoDotmap)) return;
    canvas->CreateDotmap(m_agent.GetStyleSheet());
    m_agent.OnEndModify(1, 0);
}

// ---------------------------------------------------------------- exam marks

void epDocView::OnExamMark(UINT)
{
    // The mark kind is shown, never set here.
}

void epDocView::OnUpdateExamMark(CCmdUI* cmdUI)
{
    esCanvas* canvas = m_agent.GetActiveCanvas();
    esChrObj* host = canvas ? canvas->GetAnchor() : nullptr;
    const BOOL inExam = host && host->isKindOf(esCvsAnchor::ID()) && static_cast<esCvsAnchor*>(host)->IsInExam();
    cmdUI->Enable(inExam);
    cmdUI->SetCheck(inExam && canvas->GetExamMark() == cmdUI->m_nID - EP_ID_EXAM_MARK_FIRST ? 1 : 0);
}
