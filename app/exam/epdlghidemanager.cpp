// The hidden-paragraph manager.
#include "app/exam/epdlghidemanager.h"

#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <algorithm>

#include "app/exam/epexamtext.h"

namespace
{
// Ours: the tab-separated class, kind and global names, the global root and the level format.
constexpr WORD kIdsClassNames = 2656, kIdsKindNames = 2657, kIdsGlobalRoot = 2658, kIdsGlobalItems = 2659,
               kIdsLevelFormat = 2660, kIdsQuestionKind = 2661;
// An entry's index is the class number that Place gives, 0 to 4, so entries can be reworded but
// not moved.
const WCHAR kClassNames[] = u"Headings\tContent\tClass 1 questions\tClass 2 questions\tClass 3 questions\t";
// The index is the kind number: 9 is Answers, 10 Explanations and 11 Blank spaces, the three that
// BuildEntries tests by number.
const WCHAR kKindNames[] = u"Body text\tMain title\tHeading 1\tHeading 2\tHeading 3\tSmall title\tSubtitle\t"
                           u"Appendix title\tStem\tAnswers\tExplanations\tBlank spaces\tOption paragraphs\t"
                           u"Special paragraphs\tTable of contents\t";
// Entry n names bit n of the global byte.
const WCHAR kGlobalItems[] = u"Answers\tExplanations\tBlank spaces\t";
constexpr int kGlobalByte = 32;

#include "app/exam/epdlghidemanager.dlg.h"

// Entry n of a tab-separated list (empty past its end).
zwstr ListEntry(WORD id, const WCHAR* fallback, int n)
{
    const zwstr list = epExamText(id, fallback, {});
    int start = 0;
    // The end of the text closes the last entry just as a tab would, and is tested first so that
    // list[i] is not read there. For n = 1 in the class names, the tab at 8 moves start to 9 and
    // the tab at 16 returns Content.
    for (int i = 0; i <= list.GetLength(); ++i)
        if (i == list.GetLength() || list[i] == u'\t')
        {
            if (n-- == 0) return list.Mid((unsigned)start, (unsigned)(i - start));
            start = i + 1;
        }
    return zwstr();
}

// The class and kind of a position, -1 for a kind never listed.
void Place(int position, int& cls, int& kind)
{
    // Body text, special paragraphs and the table of contents are content. They must be taken out
    // first, because 13 and 14 would otherwise fall into the first question class below.
    if (position == 0 || position == 13 || position == 14)
    {
        cls = 1;
        kind = position;
        return;
    }
    if (position < 8)
    {
        cls = 0;
        kind = position;
        return;
    }
    // From 8 on, each question class takes eight positions. Position 17 gives class 3, kind 9, the
    // answers of class 2 questions; position 23 gives kind 15, turned into 0 for the question
    // itself. Positions 21, 22, 29 and 30 have no kind.
    cls = 2 + (position - 8) / 8;
    kind = 8 + (position - 8) % 8;
    if (kind == 15) kind = 0;
    else if (kind == 13 || kind == 14) kind = -1;
}
} // namespace

epDlgHideManager::epDlgHideManager(BYTE* record, CWnd* parent)
    : epDlgForTree(IDD_HIDEMANAGER, parent), m_pRecord(record)
{
    epRegisterDialogTemplateOnce<kHideTemplate>(IDD_HIDEMANAGER);
}

std::vector<DWORD> epDlgHideManager::BuildEntries(const BYTE* record)
{
    std::vector<DWORD> entries;
    if (!record) return entries;
    const BYTE global = record[kGlobalByte];
    for (int position = 0; position < 32; ++position)
    {
        if (!record[position]) continue;
        int cls = 0, kind = 0;
        Place(position, cls, kind);
        if (kind < 0) continue;
        // What the global entry covers is not listed again.
        if (cls >= 2 && ((kind == 9 && (global & 1)) || (kind == 10 && (global & 2)) || (kind == 11 && (global & 4))))
            continue;
        // Class in the top byte, then kind, makes the plain sort below group entries by class,
        // with kind 0 first. Position 17 with levels 0 and 2 hidden gives 0x03091105.
        entries.push_back(((DWORD)cls << 24) | ((DWORD)kind << 16) | ((DWORD)position << 8) | record[position]);
    }
    std::sort(entries.begin(), entries.end());
    return entries;
}

zwstr epDlgHideManager::ClassName(int cls)
{
    return ListEntry(kIdsClassNames, kClassNames, cls);
}

zwstr epDlgHideManager::KindName(int cls, int kind)
{
    // Kind 0 means body text among the content but the question itself in a question class, so the
    // class decides the name.
    if (kind == 0 && cls >= 2) return epExamText(kIdsQuestionKind, u"Question", {});
    return ListEntry(kIdsKindNames, kKindNames, kind);
}

zwstr epDlgHideManager::LevelText(int cls, int kind, int level)
{
    zwstr number;
    number.Format(u"%d", level);
    return epExamText(kIdsLevelFormat, u"%s (level %d)", {KindName(cls, kind), number});
}

void epDlgHideManager::RecordFromLeaves(BYTE* record, const std::vector<DWORD>& ticked)
{
    if (!record) return;
    // The record is rebuilt from nothing: a bit stays set only if a ticked leaf names it.
    for (int i = 0; i < kHideRecordSize; ++i) record[i] = 0;
    for (DWORD data : ticked)
    {
        // Undoes LeafData: 0x01001102 is byte 17, bit 2, and sets 4 in record[17]. Data outside
        // the record or past bit 7 is ignored.
        const int byte = (int)((data >> 8) & 0xFF), bit = (int)(data & 0x1F);
        if (byte < kHideRecordSize && bit < 8) record[byte] |= (BYTE)(1u << bit);
    }
}

void epDlgHideManager::DoDataExchange(CDataExchange* dx)
{
    epDlgForTree::DoDataExchange(dx);
    DDX_Control(dx, IDC_CHECKTREE, m_tree);
}

HTREEITEM epDlgHideManager::AddItem(const zwstr& text, HTREEITEM parent, DWORD data)
{
    HTREEITEM item = m_tree.InsertItem(text, parent ? parent : TVI_ROOT, TVI_LAST);
    m_tree.SetItemData(item, data);
    return item;
}

BOOL epDlgHideManager::OnInitDialog()
{
    epDlgForTree::OnInitDialog();
    blockEndDialog = FALSE;
    m_tree.InitCheckImages(m_images);
    if (!m_pRecord) return TRUE;
    const BYTE global = m_pRecord[kGlobalByte];
    if (global)
    {
        HTREEITEM root = AddItem(epExamText(kIdsGlobalRoot, u"Global", {}), nullptr, 0);
        for (int bit = 0; bit < 3; ++bit)
            if (global & (1 << bit))
                m_tree.CheckItem(AddItem(ListEntry(kIdsGlobalItems, kGlobalItems, bit), root, LeafData(kGlobalByte, bit)),
                                 1);
    }
    HTREEITEM root = nullptr;
    int lastClass = -1;
    // Relies on the ascending order: a new root is made whenever the class changes, so unsorted
    // entries would give a class several roots.
    for (DWORD entry : BuildEntries(m_pRecord))
    {
        const int cls = (int)(entry >> 24), kind = (int)((entry >> 16) & 0xFF), position = (int)((entry >> 8) & 0xFF);
        if (cls != lastClass) root = AddItem(ClassName(cls), nullptr, 0);
        lastClass = cls;
        // The low byte of the entry is the level mask, and each set bit becomes its own ticked
        // leaf, so single levels can be unticked.
        for (int level = 0; level < 8; ++level)
            if (entry & (1u << level)) m_tree.CheckItem(AddItem(LevelText(cls, kind, level), root, LeafData(position, level)), 1);
    }
    m_tree.InitCheckStates(TRUE);
    return TRUE;
}

void epDlgHideManager::OnOK()
{
    std::vector<DWORD> ticked;
    m_tree.EnumLeaves(nullptr, [&](HTREEITEM leaf) {
        if (m_tree.GetCheckState(leaf) == 1) ticked.push_back((DWORD)m_tree.GetItemData(leaf));
    });
    RecordFromLeaves(m_pRecord, ticked);
    EndDialog(IDOK);
}
