// The question mark-up dialog and the process-wide mark plan.
#include "app/exam/epdlgmarkupexam.h"

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/exam/epdlgbasis.h"
#include "app/exam/epexamtext.h"
#include "app/shell/services/epuifunc.h"
#include "document/core/eshelper.h"
#include "document/exam/marks/esmarkplan.h"

namespace
{
// Ours: the plan's root, the level entries' "all", the question before a deletion; the
// scopes, kinds and refusals are the application's strings.
constexpr WORD kIdsRoot = 2669, kIdsAllLevels = 2667, kIdsDeleteBasis = 2668, kIdsLevel = 2663;
// Body and the three classes fill the source list in this order, so a source index is also the
// scope's bit number in m_wScopes.
constexpr WORD kIdsBody = 5070, kIdsClasses[3] = {5072, 5073, 5074};
// The index is a basis's m_nType and also the index of its category in m_hCategory.
constexpr WORD kIdsKinds[4] = {9504, 9505, 9506, 9507};
const WCHAR* const kKindFallbacks[4] = {u"Question start", u"Answer", u"Explanation", u"Blank space"};
const WCHAR* const kClassFallbacks[3] = {u"Question", u"Answer", u"Explanation"};
constexpr WORD kIdsScopeNotSelected = 3836, kIdsPlanInvalid = 3837;

#include "app/exam/epdlgmarkupexam.dlg.h"

zwstr AppText(WORD id, const WCHAR* fallback)
{
    return epExamText(id, fallback, {});
}
} // namespace

// Runs parallel to kOptionBits: control i stands for bit i, with m_options[i] between them. A new
// option needs an entry at the same index in both tables.
const int epDlgMarkupExam::kOptionIds[kMarkupOptions] = {5047, 5053, 5049, 5052, 5051, 5046,
                                                          5091, 5050, 5048, 5054, 5089};
const DWORD epDlgMarkupExam::kOptionBits[kMarkupOptions] = {0x100,  0x200,  0x400,   0x800,   0x1000, 0x2000,
                                                            0x4000, 0x8000, 0x10000, 0x20000, 0x40000};
// Bit n is set when category n was open at the last SavePlan; being static, it carries over to the
// next dialog. Categories 0 and 2 open give 5.
int epDlgMarkupExam::m_nExpansion = 0;

esMarkPlan& epGetMarkPlan()
{
    // Built on the first call and never deleted, so references and basis pointers handed out do
    // not depend on the order of destruction at exit.
    static esMarkPlan* plan = [] {
        auto* p = new esMarkPlan();
        p->Load(0);
        return p;
    }();
    return *plan;
}

BEGIN_MESSAGE_MAP(epDlgMarkupExam, epDlgForTree)
ON_BN_CLICKED(IDC_MARKUP_NEW, OnNewBasis)
ON_BN_CLICKED(IDC_MARKUP_EDIT, OnEditBasis)
ON_BN_CLICKED(IDC_MARKUP_DELETE, OnDeleteBasis)
ON_BN_CLICKED(IDC_MARKUP_RUN, OnSaveAndRun)
ON_BN_CLICKED(5047, UpdateControls)
ON_BN_CLICKED(5048, UpdateControls)
ON_BN_CLICKED(5053, UpdateControls)
ON_BN_CLICKED(5054, UpdateControls)
ON_NOTIFY(TVN_SELCHANGEDW, IDC_CHECKTREE, OnTreeChange)
ON_NOTIFY(TVN_DELETEITEMW, IDC_CHECKTREE, OnTreeChange)
END_MESSAGE_MAP()

epDlgMarkupExam::epDlgMarkupExam(WORD belongs, CWnd* parent)
    : epDlgForTree(IDD_MARKUPEXAM, parent), m_wScopes(ScopeMask(belongs))
{
    epRegisterDialogTemplateOnce<kMarkupTemplate>(IDD_MARKUPEXAM);
}

int epDlgMarkupExam::EnsureQuestionHead(esMarkPlan& plan)
{
    // Bit 0 of the mask stands for a question head. The return value tells whether one was added:
    // 0 when the plan had it already, 1 otherwise.
    if (plan.GetMarkMask() & 1) return 0;
    auto* basis = new esHeadBasis(0);
    basis->m_nNumberStyle = 1;
    basis->m_strSuffix = zwstr(u".");
    basis->m_wFlags = ES_HB_ENABLED | ES_HB_REMOVE;
    plan.Add(basis);
    return 1;
}

void epDlgMarkupExam::DoDataExchange(CDataExchange* dx)
{
    epDlgForTree::DoDataExchange(dx);
    DDX_Control(dx, IDC_CHECKTREE, m_tree);
    for (int i = 0; i < kMarkupOptions; ++i) DDX_Check(dx, kOptionIds[i], m_options[i]);
    DDX_CBIndex(dx, IDC_MARKUP_TARGET, m_nTarget);
    DDX_CBIndex(dx, IDC_MARKUP_SOURCE, m_nSource);
    DDX_CBIndex(dx, IDC_MARKUP_LEVEL, m_nLevel);
}

HTREEITEM epDlgMarkupExam::AddBasisItem(esHeadBasis* basis, int kind)
{
    // MakeText's buffer is shared: it is copied at once.
    const zwstr text(basis->MakeText());
    HTREEITEM item = m_tree.InsertItem(text, m_hCategory[kind], TVI_LAST);
    // The item carries the plan's own pointer, not a copy: edits, deletions and the check marks
    // reach the basis through it. It must therefore be an entry that stays in the plan as long as
    // the item exists.
    m_tree.SetItemData(item, (DWORD_PTR)basis);
    return item;
}

void epDlgMarkupExam::LoadPlanTree()
{
    m_tree.Expand(m_hRoot, TVE_EXPAND);
    esMarkPlan& plan = epGetMarkPlan();
    // The plan is loaded again each time the dialog opens. The tree is built from what this load
    // gives, so no item may be made before it.
    if (plan.Load(0))
    {
        for (unsigned i = 0; i < plan.GetCount(); ++i)
        {
            esHeadBasis* basis = plan.GetAt(i);
            // A type outside 0 to 3 has no category to hang under and would index past
            // m_hCategory, so such a basis gets no item.
            if (!basis || basis->m_nType < 0 || basis->m_nType > 3) continue;
            HTREEITEM item = AddBasisItem(basis, basis->m_nType);
            m_tree.CheckItem(item, (basis->GetFlags() & ES_HB_ENABLED) ? 1 : 0);
        }
        for (int kind = 0; kind < 4; ++kind)
            if (m_nExpansion & (1 << kind)) m_tree.Expand(m_hCategory[kind], TVE_EXPAND);
        return;
    }
    // No plan file, or one the plan refused: the default question head.
    m_tree.CheckItem(m_hCategory[0], 1);
    EnsureQuestionHead(plan);
    esHeadBasis* basis = plan.GetAt(plan.GetCount() - 1);
    m_tree.CheckItem(AddBasisItem(basis, 0), 1);
    m_tree.Expand(m_hCategory[0], TVE_EXPAND);
}

BOOL epDlgMarkupExam::OnInitDialog()
{
    // DoDataExchange has no entry for this edit, so it is attached by hand. Its number goes in by
    // SetValue below and comes out by GetValue in SavePlan.
    m_limitEdit.SubclassDlgItem(IDC_MARKUP_LIMIT, this);
    m_limitEdit.Format(5, 50, 3, 0, 0, -1);
    epDlgForTree::OnInitDialog();
    blockEndDialog = FALSE;
    m_tree.InitCheckImages(m_images);
    // The three lists are filled by messages below, so a template without one of them ends the
    // setup here.
    if (!GetDlgItem(IDC_MARKUP_TARGET) || !GetDlgItem(IDC_MARKUP_SOURCE) || !GetDlgItem(IDC_MARKUP_LEVEL)) return FALSE;
    SendDlgItemMessage(IDC_MARKUP_SOURCE, CB_ADDSTRING, 0, (LPARAM)(const WCHAR*)AppText(kIdsBody, u"Body"));
    for (int i = 0; i < 3; ++i)
    {
        const zwstr name = AppText(kIdsClasses[i], kClassFallbacks[i]);
        SendDlgItemMessage(IDC_MARKUP_SOURCE, CB_ADDSTRING, 0, (LPARAM)(const WCHAR*)name);
        SendDlgItemMessage(IDC_MARKUP_TARGET, CB_ADDSTRING, 0, (LPARAM)(const WCHAR*)name);
    }
    SendDlgItemMessage(IDC_MARKUP_LEVEL, CB_ADDSTRING, 0, (LPARAM)(const WCHAR*)AppText(kIdsAllLevels, u"All"));
    // The entry for all levels sits at index 0, so level n is at index n + 1: level 3 is stored as
    // 4. The plan keeps this index, not the bare level.
    for (int level = 0; level < 8; ++level)
    {
        zwstr number;
        number.Format(u"%d", level);
        const zwstr entry = epExamText(kIdsLevel, u"Level %d", {number});
        SendDlgItemMessage(IDC_MARKUP_LEVEL, CB_ADDSTRING, 0, (LPARAM)(const WCHAR*)entry);
    }
    // The root and the categories must exist before LoadPlanTree, which hangs the bases under
    // them.
    m_hRoot = m_tree.InsertItem(AppText(kIdsRoot, u"Plan"), TVI_ROOT, TVI_LAST);
    for (int kind = 0; kind < 4; ++kind)
        m_hCategory[kind] = m_tree.InsertItem(AppText(kIdsKinds[kind], kKindFallbacks[kind]), m_hRoot, TVI_LAST);
    LoadPlanTree();
    m_tree.Expand(m_hRoot, TVE_EXPAND);
    esMarkPlan& plan = epGetMarkPlan();
    m_nTarget = plan.GetTargetExamType();
    m_nSource = plan.GetSourceParaType();
    m_nLevel = plan.GetSourceParaLevel();
    if (!m_wScopes)
        EnableDlgItem(IDC_MARKUP_TARGET, FALSE);
    else if (!(m_wScopes & (1 << m_nSource)))
        for (int scope = 0; scope < 4; ++scope)
            if (m_wScopes & (1 << scope))
            {
                m_nSource = scope;
                break;
            }
    m_limitEdit.SetValue(plan.GetBlankBoxLimit());
    for (int i = 0; i < kMarkupOptions; ++i) m_options[i] = (plan.GetOption() & kOptionBits[i]) ? 1 : 0;
    // Comes after the lists are filled, so the indexes can select, and before UpdateControls,
    // which reads the boxes from the window and not from m_options.
    UpdateData(FALSE);
    m_tree.InitCheckStates(FALSE);
    UpdateControls();
    UpdateButtons();
    return TRUE;
}

void epDlgMarkupExam::UpdateControls()
{
    // Either box of a pair is enough to keep its dependent controls enabled; they go grey when
    // both are off. The four boxes read here are the ones the message map routes to this method.
    const int brackets = IsDlgButtonChecked(5047) == BST_CHECKED || IsDlgButtonChecked(5053) == BST_CHECKED;
    const int underlines = IsDlgButtonChecked(5048) == BST_CHECKED || IsDlgButtonChecked(5054) == BST_CHECKED;
    for (int id : {5051, 5049, 5052}) EnableDlgItem((UINT)id, brackets ? TRUE : FALSE);
    for (int id : {5089, 5091, IDC_MARKUP_LIMIT, IDC_MARKUP_LIMITNOTE}) EnableDlgItem((UINT)id, underlines ? TRUE : FALSE);
}

int epDlgMarkupExam::CategoryOf(HTREEITEM item) const
{
    // Answers -1 for the root, for a basis and for no selection, so OnNewBasis can use the result
    // as its only test.
    for (int kind = 0; kind < 4; ++kind)
        if (item && item == m_hCategory[kind]) return kind;
    return -1;
}

void epDlgMarkupExam::UpdateButtons()
{
    // Tree notices also lead here, and one may come while m_tree has no window; nothing then
    // counts as selected.
    HTREEITEM selected = m_tree.GetSafeHwnd() ? m_tree.GetSelectedItem() : nullptr;
    HTREEITEM parent = selected ? m_tree.GetParentItem(selected) : nullptr;
    // The tree has three levels: the root, the categories, the bases. A parent equal to the root
    // means a category, where a basis can be added; a deeper item is a basis, which can be edited
    // or deleted.
    EnableDlgItem(IDC_MARKUP_NEW, selected && parent == m_hRoot ? TRUE : FALSE);
    const BOOL leaf = selected && parent && parent != m_hRoot ? TRUE : FALSE;
    EnableDlgItem(IDC_MARKUP_EDIT, leaf);
    EnableDlgItem(IDC_MARKUP_DELETE, leaf);
}

void epDlgMarkupExam::OnTreeChange(NMHDR*, LRESULT* result)
{
    *result = 0;
    UpdateButtons();
}

void epDlgMarkupExam::OnNewBasis()
{
    HTREEITEM category = m_tree.GetSelectedItem();
    const int kind = CategoryOf(category);
    if (kind < 0) return;
    // The dialog works on a local basis, so cancelling or leaving an invalid one adds nothing to
    // the plan.
    esHeadBasis fresh(kind);
    epDlgBasis dialog(&fresh, this);
    if (RunModalDialog(&dialog) != IDOK || !dialog.GetBasis().IsValid()) return;
    // The plan needs an object that outlives this call, hence the copy on the heap. It is enabled
    // here to agree with the tick set below, since SavePlan takes the flag from the tick.
    auto* basis = new esHeadBasis(dialog.GetBasis());
    basis->SetFlags(1, ES_HB_ENABLED);
    epGetMarkPlan().Add(basis);
    HTREEITEM item = AddBasisItem(basis, kind);
    m_tree.CheckItem(item, 1);
    m_tree.Expand(category, TVE_EXPAND);
}

void epDlgMarkupExam::OnEditBasis()
{
    HTREEITEM selected = m_tree.GetSelectedItem();
    if (selected && m_tree.GetParentItem(selected)) OnEditItem(selected);
}

void epDlgMarkupExam::OnEditItem(HTREEITEM item)
{
    // Repeats the level test of UpdateButtons, because the item data is cast to a basis pointer
    // and the root and categories carry none.
    HTREEITEM parent = item ? m_tree.GetParentItem(item) : nullptr;
    if (!parent || parent == m_hRoot) return;
    auto* basis = reinterpret_cast<esHeadBasis*>(m_tree.GetItemData(item));
    if (!basis) return;
    epDlgBasis dialog(basis, this);
    if (RunModalDialog(&dialog) != IDOK || !dialog.GetBasis().IsValid()) return;
    // Updates the basis in place: its address stays the same, so the item data and the plan's
    // entry remain valid, and only the item's text has to be renewed.
    basis->UpdateFrom(dialog.GetBasis());
    const zwstr text(basis->MakeText());
    m_tree.SetItemText(item, text);
}

void epDlgMarkupExam::OnDeleteBasis()
{
    HTREEITEM selected = m_tree.GetSelectedItem();
    HTREEITEM parent = selected ? m_tree.GetParentItem(selected) : nullptr;
    if (!parent || parent == m_hRoot) return;
    const zwstr question = AppText(kIdsDeleteBasis, u"Delete the selected basis?");
    if (esMsgBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    auto* basis = reinterpret_cast<esHeadBasis*>(m_tree.GetItemData(selected));
    esMarkPlan& plan = epGetMarkPlan();
    // The index is looked up first, so an item whose basis is not in the plan is left alone, in
    // the tree as well.
    const int at = basis ? plan.Find(basis) : -1;
    if (at < 0) return;
    // The item goes before the basis, so no item is left pointing at an entry the plan has
    // dropped.
    m_tree.DeleteCheckItem(selected);
    plan.Remove((unsigned)at);
    UpdateButtons();
}

int epDlgMarkupExam::SavePlan()
{
    // Both checks come before the first change to the plan; on 0 the callers keep the dialog open.
    if (!m_limitEdit.UpdateData(TRUE)) return 0;
    if (!UpdateData(TRUE)) return 0;
    m_tree.EnumLeaves(nullptr, [this](HTREEITEM leaf) {
        // The null test passes over an item without a basis, such as a category that has no
        // children.
        if (auto* basis = reinterpret_cast<esHeadBasis*>(m_tree.GetItemData(leaf)))
            basis->SetFlags(m_tree.GetCheckState(leaf) == 1, ES_HB_ENABLED);
    });
    esMarkPlan& plan = epGetMarkPlan();
    // A list with nothing selected gives -1, which is stored as index 0: body text, all levels or
    // the first target.
    plan.SetSourceParaType(m_nSource < 0 ? 0 : m_nSource);
    plan.SetSourceParaLevel(m_nLevel < 0 ? 0 : m_nLevel);
    plan.SetTargetExamType(m_nTarget < 0 ? 0 : m_nTarget);
    plan.SetBlankBoxLimit((int)m_limitEdit.GetValue());
    // The options are set bit by bit, so other bits of the plan's option word are not named here.
    for (int i = 0; i < kMarkupOptions; ++i) plan.SetOption(m_options[i], kOptionBits[i]);
    m_nExpansion = 0;
    for (int kind = 0; kind < 4; ++kind)
        if (m_tree.GetItemState(m_hCategory[kind], TVIS_EXPANDED) & TVIS_EXPANDED) m_nExpansion |= 1 << kind;
    plan.Save();
    return 1;
}

void epDlgMarkupExam::OnOK()
{
    if (SavePlan()) EndDialog(IDOK);
}

void epDlgMarkupExam::OnSaveAndRun()
{
    // Brings the current source into m_nSource, which the scope test needs. An empty mask refuses
    // whichever source is chosen.
    if (!UpdateData(TRUE)) return;
    if (!(m_wScopes & (1 << (m_nSource < 0 ? 0 : m_nSource))))
    {
        esMsgBox(kIdsScopeNotSelected, MB_ICONINFORMATION);
        return;
    }
    // The test below judges the plan with the dialog's choices in it, so saving comes first. An
    // invalid plan has thus been saved too, and the dialog stays open; IDYES tells the caller to
    // run, IDOK that it was just saved.
    if (!SavePlan()) return;
    if (epGetMarkPlan().IsValid())
        EndDialog(IDYES);
    else
        esMsgBox(kIdsPlanInvalid, MB_ICONINFORMATION);
}
