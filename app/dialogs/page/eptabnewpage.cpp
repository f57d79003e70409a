// The new-page tab of the new-document dialog.
#include "app/dialogs/page/eptabnewpage.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include "app/dialogs/page/epdlgdoctype.h"
#include "app/dialogs/page/eppapersize.h"
#include "app/shell/services/epuifunc.h"
#include "document/core/eshelper.h"
#include "document/doc/esmstpage.h"
#include "ui/controls/xprofile.h"

namespace
{
// Gathers the choices for a new page: one of three page types, and a size set from the paper list,
// the two edits or the two slide boxes. Whichever control is used, the size ends in m_nWidth and
// m_nHeight, and the paper list is matched to it. Showing a value in an edit can report back
// through OnChangeNotify, so the methods that show a size put the intended pair back afterwards.
// The start values come from the "Settings" profile section, which SaveDefaults writes.
constexpr WORD kIdsPageTypes[3] = {3107, 3108, 3109};
constexpr WORD kIdsDescriptions[3] = {3121, 3122, 3123};
// The slide sizes: 16:9 and 4:3, 16 cm wide.
constexpr int kSlideWidth = 1600;
constexpr int kSlideHeight169 = 900;
constexpr int kSlideHeight43 = 1200;
constexpr WORD kDefaultPaperCode = 9;

#include "app/dialogs/page/eptabnewpage.dlg.h"

void RegisterNewPageTemplate()
{
    epRegisterDialogTemplate(IDD_NEWPAGE, kNewPageTemplate);
}
} // namespace

BEGIN_MESSAGE_MAP(epTabNewPage, xDialog)
ON_NOTIFY(TVN_SELCHANGEDW, IDC_NEWPAGE_TYPES, OnTypeChanged)
ON_CBN_SELCHANGE(IDC_NEWPAGE_PAPERS, OnPaperSelchange)
ON_BN_CLICKED(IDC_NEWPAGE_SLIDE169, OnSlide169)
ON_BN_CLICKED(IDC_NEWPAGE_SLIDE43, OnSlide43)
ON_WM_PAINT()
END_MESSAGE_MAP()

epTabNewPage::epTabNewPage(epDlgDocType* owner, CWnd* parent) : xDialog(IDD_NEWPAGE, parent), m_pOwner(owner)
{
    // Registered here, so the template is in place before a window can be created from this
    // object.
    RegisterNewPageTemplate();
}

void epTabNewPage::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_NEWPAGE_TYPES, m_types);
    DDX_Control(dx, IDC_NEWPAGE_PAPERS, m_papers);
    DDX_Control(dx, IDC_NEWPAGE_WIDTH, m_width);
    DDX_Control(dx, IDC_NEWPAGE_HEIGHT, m_height);
}

BOOL epTabNewPage::OnInitDialog()
{
    xProfile profile;
    // With nothing stored the first type is offered; a stored choice ("Set as default") stays.
    int type = (int)profile.GetInt(u"Settings", u"DefaultPage", 0);
    if (type == 3) type = 0;
    m_nWidth = (int)profile.GetInt(u"Settings", u"DefaultPageWidth", 2100);
    m_nHeight = (int)profile.GetInt(u"Settings", u"DefaultPageHeight", 2970);
    xDialog::OnInitDialog();
    HideDlgItem(IDC_NEWPAGE_DESCRIPTION);
    m_width.Format(0, 10000, 1, 2, TRUE, -1);
    m_height.Format(0, 10000, 1, 2, TRUE, -1);
    m_width.SetID(ES_PROP_WIDTH);
    m_height.SetID(ES_PROP_HEIGHT);

    epTreeListCtrl::CreateTreeImages(m_images);
    epTreeListCtrl::SetUpTree(m_types, m_images);
    HTREEITEM items[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        // Each item carries its type number as data. OnTypeChanged and GetPageType read that
        // number, so it does not depend on the item's place in the tree.
        items[i] = m_types.InsertItem(eString(kIdsPageTypes[i]), kTreeImagePageType, kTreeImagePageType);
        m_types.SetItemData(items[i], (DWORD_PTR)i);
    }
    // Only 1 and 2 pick another item. A stored 7 or -1 falls back to the first, so the index stays
    // inside items. Selecting also sends TVN_SELCHANGED, which loads the first description.
    m_types.SelectItem(items[type == 1 || type == 2 ? type : 0]);

    FillPaperSizes(&m_papers, &m_codes);
    ShowSize();
    SelectPaperEntry();
    return TRUE;
}

void epTabNewPage::ShowSize()
{
    // Each SetValue may report through OnChangeNotify and overwrite a member, so the pair is
    // copied first and restored after both edits are filled.
    const int width = m_nWidth, height = m_nHeight;
    m_width.SetValue(width);
    m_height.SetValue(height);
    m_nWidth = width;
    m_nHeight = height;
}

void epTabNewPage::SelectPaperEntry()
{
    const int entry = FindPaperEntry(&m_papers, m_nWidth, m_nHeight);
    m_papers.SetCurSel(entry);
    if (entry == m_papers.GetCount() - 1) SyncSlideBoxes();
}

void epTabNewPage::SyncSlideBoxes()
{
    // Compares what the edits hold, not the members. 1600 by 900 ticks the first box and clears
    // the second, 1600 by 1200 does the reverse, and 2100 by 2970 clears both. A box already in
    // the right state is left alone.
    const int width = (int)m_width.GetValue(), height = (int)m_height.GetValue();
    const bool wide = width == kSlideWidth && height == kSlideHeight169;
    const bool classic = width == kSlideWidth && height == kSlideHeight43;
    if ((IsDlgButtonChecked(IDC_NEWPAGE_SLIDE169) != 0) != wide) CheckDlgButton(IDC_NEWPAGE_SLIDE169, wide);
    if ((IsDlgButtonChecked(IDC_NEWPAGE_SLIDE43) != 0) != classic) CheckDlgButton(IDC_NEWPAGE_SLIDE43, classic);
}

void epTabNewPage::OnTypeChanged(NMHDR*, LRESULT* result)
{
    HTREEITEM selected = m_types.GetSelectedItem();
    const int type = selected ? (int)m_types.GetItemData(selected) : 0;
    m_strDescription = eString(kIdsDescriptions[type >= 0 && type < 3 ? type : 0]);
    RECT box;
    // Only the text is chosen here; OnPaint draws it. No erase is needed because OnPaint fills the
    // whole box first.
    if (GetItemRect(IDC_NEWPAGE_DESCRIPTION, &box)) InvalidateRect(&box, FALSE);
    if (result) *result = 0;
}

void epTabNewPage::OnPaperSelchange()
{
    const int sel = m_papers.GetCurSel();
    if (sel < 0) return;
    const DWORD data = (DWORD)m_papers.GetItemData(sel);
    // Zero data means the entry carries no size, so the edits keep theirs. Otherwise the high word
    // is the width and the low word the height: 0x08340B9A gives 2100 and 2970, that is 21 by 29.7
    // cm.
    if (!data) return;
    const int width = (int)(data >> 16), height = (int)(data & 0xFFFF);
    // Both members are set before the edits, so a report from the width edit looks up the new
    // width with the new height and not with the old one.
    m_nWidth = width;
    m_nHeight = height;
    if (width > 0) m_width.SetValue(width);
    if (height > 0) m_height.SetValue(height);
    m_nWidth = width;
    m_nHeight = height;
    // A report may have moved the selection to another entry of the same size; the user's own
    // choice is put back.
    m_papers.SetCurSel(sel);
    SyncSlideBoxes();
}

void epTabNewPage::ChooseSlide(UINT box, int width, int height)
{
    // A click that clears the box changes nothing: the size stays as it was.
    if (!IsDlgButtonChecked(box)) return;
    m_nWidth = width;
    m_nHeight = height;
    ShowSize();
    SelectPaperEntry();
}

void epTabNewPage::OnSlide169()
{
    ChooseSlide(IDC_NEWPAGE_SLIDE169, kSlideWidth, kSlideHeight169);
}

void epTabNewPage::OnSlide43()
{
    ChooseSlide(IDC_NEWPAGE_SLIDE43, kSlideWidth, kSlideHeight43);
}

BOOL epTabNewPage::OnChangeNotify(UINT id, long value)
{
    if (id == ES_PROP_WIDTH)
        m_nWidth = (int)value;
    else if (id == ES_PROP_HEIGHT)
        m_nHeight = (int)value;
    else
        return 0;
    SelectPaperEntry();
    return 0;
}

int epTabNewPage::GetPageType()
{
    // An edit with refused text gives -1, which SaveDefaults takes as a reason to store nothing.
    if (!m_width.IsValidState(TRUE) || !m_height.IsValidState(TRUE)) return -1;
    HTREEITEM selected = m_types.GetSelectedItem();
    return selected ? (int)m_types.GetItemData(selected) : 0;
}

WORD epTabNewPage::GetPaperCode() const
{
    const int sel = m_papers.m_hWnd ? m_papers.GetCurSel() : -1;
    // m_codes runs parallel to the paper list, so the selection is also the index; the range check
    // covers no selection and a list longer than the codes.
    return sel >= 0 && sel < (int)m_codes.size() ? m_codes[(size_t)sel] : kDefaultPaperCode;
}

void epTabNewPage::SaveDefaults()
{
    if (!IsDlgButtonChecked(IDC_NEWPAGE_DEFAULT)) return;
    const int type = GetPageType();
    if (type == -1) return;
    xProfile profile;
    profile.WriteInt(u"Settings", u"DefaultPage", type);
    profile.WriteInt(u"Settings", u"DefaultPageWidth", m_nWidth);
    profile.WriteInt(u"Settings", u"DefaultPageHeight", m_nHeight);
}

void epTabNewPage::OnPaint()
{
    CPaintDC dc(this);
    RECT box;
    if (GetItemRect(IDC_NEWPAGE_DESCRIPTION, &box))
    {
        dc.FillSolidRect(&box, ::GetSysColor(COLOR_WINDOW));
        dc.Draw3dRect(&box, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNSHADOW));
        if (!m_strDescription.IsEmpty())
        {
            RECT text{box.left + 5, box.top + 5, box.right - 5, box.bottom - 5};
            epDrawString(&dc, m_strDescription, &text, DT_LEFT | DT_TOP | DT_WORDBREAK, ::GetSysColor(COLOR_WINDOWTEXT));
        }
    }
    // The OK button follows the tree on each paint: it is enabled only while a type is selected.
    if (m_pOwner) m_pOwner->EnableOk(m_types.m_hWnd && m_types.GetSelectedItem() != nullptr);
}
