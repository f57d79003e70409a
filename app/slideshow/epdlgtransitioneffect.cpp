// The page-transition dialog and its tab of transitions.
#include "app/slideshow/epdlgtransitioneffect.h"

#include <utility>

#include "app/slideshow/epswitchroleion.h"
#include "base/zsystem.h"
#include "document/core/epinput.h"
#include "document/core/eshelper.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xddx.h"

namespace
{
#include "app/slideshow/epdlgtransitioneffect.dlg.h"

// The static locals are set on the first call alone, so both dialog constructors can call this and
// the templates are still registered once. It must run before either dialog is created, since each
// is created from its template's resource number.
void RegisterTransitionTemplates()
{
    static const PlatformResource kResources[] = {
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_TRANSITION_EFFECT), &kTransitionTemplate, sizeof kTransitionTemplate},
        {RT_DIALOG, MAKEINTRESOURCEW(IDD_TAB_SWITCHING), &kSwitchingTemplate, sizeof kSwitchingTemplate}};
    static const BOOL registered = PlatformRegisterResources(nullptr, kResources, 2);
    (void)registered;
}

// Answers an empty text in place of null, so callers can pass the result straight to a list box or
// combo box. The pointer is good only until the next string is loaded, so a caller that needs two
// at once copies them.
const WCHAR* TransitionString(UINT id)
{
    const WCHAR* text = esHelper::LoadAppString((WORD)id);
    return text ? text : u"";
}

// The inset is taken off each side, so a preview 210 wide leaves 200 for the image.
const int kTransitionPreviewInset = 5;
const int kTransitionPreviewPause = 200;

// A new bitmap of the size: the page being left, dark with a lighter middle.
CBitmap* MakeTransitionPlaceholder(CDC* dc, int width, int height)
{
    auto* bitmap = new CBitmap;
    if (!bitmap->CreateCompatibleBitmap(dc, width, height))
    {
        delete bitmap;
        return nullptr;
    }
    CDC mem;
    mem.CreateCompatibleDC(dc);
    HGDIOBJ old = mem.SelectObject(bitmap);
    const RECT all{0, 0, width, height};
    mem.FillSolidRect(&all, RGB(32, 32, 32));
    // The middle leaves a quarter free on each side: for 200 by 100 it runs from (50, 25) to (150,
    // 75).
    const RECT inner{width / 4, height / 4, width - width / 4, height - height / 4};
    mem.FillSolidRect(&inner, RGB(127, 127, 127));
    // The bitmap must leave this DC before it is returned, because GDI selects a bitmap into one
    // DC at a time and DrawTransitionImage selects it again.
    mem.SelectObject(old);
    return bitmap;
}

// Copies one to one without scaling, so the target must have the bitmap's own size. A null image
// draws nothing.
void DrawTransitionImage(CDC* dc, CBitmap* bitmap, const zRect& at)
{
    if (!bitmap) return;
    CDC mem;
    mem.CreateCompatibleDC(dc);
    HGDIOBJ old = mem.SelectObject(bitmap);
    dc->BitBlt(at.left, at.top, at.Width(), at.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(old);
}

// Takes the pointer by reference and clears it, so a second call does nothing. BuildImages also
// reads a null page pointer as "not built yet".
void DropTransitionImage(CBitmap*& bitmap)
{
    if (!bitmap) return;
    bitmap->DeleteObject();
    delete bitmap;
    bitmap = nullptr;
}
} // namespace

// ------------------------------------------------------------------ the tab of transitions

BEGIN_MESSAGE_MAP(epTabSwitching, xDialog)
ON_CONTROL(LBN_SELCHANGE, IDC_SWITCHING_LIST, OnSelChange)
ON_WM_SIZE()
END_MESSAGE_MAP()

epTabSwitching::epTabSwitching(epDlgTransitionEffect* owner, int entry)
    : xDialog(IDD_TAB_SWITCHING, nullptr), m_pOwner(owner), m_nEntry(entry)
{
    RegisterTransitionTemplates();
}

// The names are added in entry order, and OnSelChange takes the list index as the entry number, so
// the two orders must stay the same. Selecting the first entry by message sends no LBN_SELCHANGE,
// so opening a tab starts no preview.
BOOL epTabSwitching::OnInitDialog()
{
    xDialog::OnInitDialog();
    HWND list = ::GetDlgItem(m_hWnd, IDC_SWITCHING_LIST);
    if (!list) return TRUE;
    for (int i = 0; i < eppageswitch::kTransitionEntries; ++i)
        ::SendMessageW(list, LB_ADDSTRING, 0, (LPARAM)TransitionString(eppageswitch::EntryNameString(i)));
    ::SendMessageW(list, LB_SETCURSEL, (WPARAM)m_nEntry, 0);
    CRect client;
    GetClientRect(&client);
    OnSize(0, client.Width(), client.Height());
    return TRUE;
}

// Leaves 5 pixels at the left and top and 4 at the right and bottom: a width of 200 gives a list
// from 5 to 196. A size message can come before the list exists, hence the test.
void epTabSwitching::OnSize(UINT, int cx, int cy)
{
    if (CWnd* list = GetDlgItem(IDC_SWITCHING_LIST)) list->MoveWindow(5, 5, cx - 9, cy - 9);
}

void epTabSwitching::OnSelChange()
{
    const int at = (int)SendDlgItemMessage(IDC_SWITCHING_LIST, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL answers -1 without a selection; the earlier entry is then kept and the owner is
    // not told.
    if (at < 0) return;
    m_nEntry = at;
    if (m_pOwner) m_pOwner->OnEffectPicked(at);
}

// ------------------------------------------------------------------ the dialog

BEGIN_MESSAGE_MAP(epDlgTransitionEffect, xDialog)
ON_WM_PAINT()
ON_CBN_SELCHANGE(IDC_TRANSITION_SPEED, OnSpeedChange)
ON_BN_CLICKED(IDC_TRANSITION_DELAY_ON, OnDelayOn)
END_MESSAGE_MAP()

epDlgTransitionEffect::epDlgTransitionEffect(const tag_SLIDEINFO* info, PageImageFn pageImage, CWnd* parent)
    : xDialog(IDD_TRANSITION_EFFECT, parent), m_bHasInfo(info != nullptr), m_pageImage(std::move(pageImage))
{
    if (info) m_info = *info;
    RegisterTransitionTemplates();
}

epDlgTransitionEffect::~epDlgTransitionEffect()
{
    DropTransitionImage(m_pPlaceholder);
    DropTransitionImage(m_pPage);
}

BOOL epDlgTransitionEffect::OnInitDialog()
{
    m_delayEdit.Format(eppageswitch::kDelayMin, eppageswitch::kDelayMax, -1, 0, 0, 1);
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    m_delayEdit.SetID(IDC_TRANSITION_DELAY);
    m_delayEdit.SetValue(m_choice.delay);
    RECT preview;
    HWND speed = ::GetDlgItem(m_hWnd, IDC_TRANSITION_SPEED);
    // Leaving here keeps m_bInitialised FALSE, so OnPaint builds no images and PlayPreview finds
    // none to play.
    if (!GetItemRect(IDC_TRANSITION_PREVIEW, &preview) || !speed) return TRUE;
    // The control serves only to give the preview's rectangle; it is hidden because the dialog
    // paints that area itself.
    HideDlgItem(IDC_TRANSITION_PREVIEW);
    m_rcPreview = zRect(preview.left, preview.top, preview.right, preview.bottom);
    for (int i = 0; i < 4; ++i)
        ::SendMessageW(speed, CB_ADDSTRING, 0, (LPARAM)TransitionString(eppageswitch::SpeedNameString(i)));
    if (m_bHasInfo)
    {
        // Must come before UpdateData(FALSE) and the tabs, which take their speed, check box and
        // starting entries from the choice.
        m_choice = eppageswitch::ReadTransition(&m_info);
        m_nDelayOn = m_choice.delayOn ? 1 : 0;
        if (m_choice.delayOn) m_delayEdit.SetValue(m_choice.delay);
    }
    // Runs after the speed names are added, because DDX_CBIndex can select only an entry that
    // exists.
    UpdateData(FALSE);
    if (m_tab.GetSafeHwnd())
    {
        // Copied: the host's string lives only until its next string is asked for.
        const zwstr first(TransitionString(3543)), second(TransitionString(3544));
        m_tab.AddPage(new epTabSwitching(this, m_choice.first), IDD_TAB_SWITCHING, first.GetString());
        m_tab.AddPage(new epTabSwitching(this, m_choice.second), IDD_TAB_SWITCHING, second.GetString());
    }
    m_delayEdit.EnableWindow(m_nDelayOn != 0);
    // Set last, as OnPaint may use the tabs and the choice only when both are complete.
    m_bInitialised = TRUE;
    return TRUE;
}

void epDlgTransitionEffect::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TRANSITION_TAB, m_tab);
    DDX_ControlEx(dx, IDC_TRANSITION_DELAY, m_delayEdit);
    DDX_CBIndex(dx, IDC_TRANSITION_SPEED, m_choice.speed);
    // DDX_Check needs an int, so the tick lives in m_nDelayOn and OnOK carries it over to
    // m_choice.delayOn.
    DDX_Check(dx, IDC_TRANSITION_DELAY_ON, m_nDelayOn);
    DDX_Check(dx, IDC_TRANSITION_ALL_PAGES, m_nAllPages);
}

// Tab 1 stands for the second transition; any other answer, also -1 for no tab, means the first.
// OnEffectPicked uses the same rule for writing.
int epDlgTransitionEffect::CurrentEntry() const
{
    const int tab = m_tab.GetSafeHwnd() ? m_tab.GetCurSel() : 0;
    return tab == 1 ? m_choice.second : m_choice.first;
}

void epDlgTransitionEffect::OnEffectPicked(int entry)
{
    const int tab = m_tab.GetSafeHwnd() ? m_tab.GetCurSel() : 0;
    (tab == 1 ? m_choice.second : m_choice.first) = entry;
    PlayPreview();
}

// With no speed selected the old one stays, but the preview still plays.
void epDlgTransitionEffect::OnSpeedChange()
{
    const int at = (int)SendDlgItemMessage(IDC_TRANSITION_SPEED, CB_GETCURSEL, 0, 0);
    if (at >= 0) m_choice.speed = at;
    PlayPreview();
}

// Reads the one check box directly, so the other controls' values are not transferred before OK.
void epDlgTransitionEffect::OnDelayOn()
{
    m_nDelayOn = IsDlgButtonChecked(IDC_TRANSITION_DELAY_ON) == BST_CHECKED ? 1 : 0;
    m_delayEdit.EnableWindow(m_nDelayOn != 0);
}

void epDlgTransitionEffect::OnOK()
{
    // The edit's own check is asked only with the delay ticked; when it refuses, the dialog stays
    // open.
    if (m_nDelayOn && !m_delayEdit.UpdateData(TRUE)) return;
    if (!UpdateData(TRUE)) return;
    // Starts from the stored delay, which stays in place when the edit gives no number.
    int delay = m_choice.delay;
    if (m_delayEdit.GetNumValue(delay)) m_choice.delay = delay;
    m_choice.delayOn = m_nDelayOn != 0;
    EndDialog(IDOK);
}

// Picks change m_choice at once, not at OK, so after a cancel this would still contain them. The
// caller must use it only when the dialog ended with IDOK.
tag_SLIDEINFO epDlgTransitionEffect::GetSlideInfo() const
{
    return eppageswitch::BuildTransition(m_bHasInfo ? &m_info : nullptr, m_choice);
}

// The page image fits the preview less its margin; the placeholder has the same size; both
// stand centred in the preview.
void epDlgTransitionEffect::BuildImages()
{
    // A page image already there ends the call, so the page is drawn once and later paints reuse
    // it.
    if (m_pPage || m_rcPreview.IsRectEmpty() || !m_pageImage) return;
    CClientDC dc(this);
    const SIZE fit{m_rcPreview.Width() - 2 * kTransitionPreviewInset, m_rcPreview.Height() - 2 * kTransitionPreviewInset};
    if (fit.cx <= 0 || fit.cy <= 0) return;
    m_pPage = m_pageImage(&dc, fit);
    BITMAP info{};
    // The real size is read back, as the image may be smaller than the space offered. On failure
    // the pointer is cleared and the next paint tries again.
    if (!m_pPage || !m_pPage->GetBitmap(&info) || info.bmWidth <= 0 || info.bmHeight <= 0)
    {
        DropTransitionImage(m_pPage);
        return;
    }
    m_pPlaceholder = MakeTransitionPlaceholder(&dc, info.bmWidth, info.bmHeight);
    // For a preview 210 wide and an image 150 wide, the image starts 30 pixels from the preview's
    // left edge.
    const int left = m_rcPreview.left + (m_rcPreview.Width() - info.bmWidth) / 2;
    const int top = m_rcPreview.top + (m_rcPreview.Height() - info.bmHeight) / 2;
    m_rcImage = zRect(left, top, left + info.bmWidth, top + info.bmHeight);
}

void epDlgTransitionEffect::OnPaint()
{
    // Created before any return, because it validates the painted area; without it Windows would
    // keep sending WM_PAINT.
    CPaintDC paint(this);
    if (!m_bInitialised) return;
    BuildImages();
    if (!m_bPreviewStarted)
    {
        // The first paint with a transition chosen plays it instead of drawing the page; with
        // entry 0 the page is simply shown.
        if (CurrentEntry() != 0)
        {
            PlayPreview();
            return;
        }
        m_bPreviewStarted = TRUE;
    }
    paint.FillSolidRect(&m_rcPreview, RGB(0, 0, 0));
    DrawTransitionImage(&paint, m_pPage, m_rcImage);
}

// Shows the placeholder, waits, then plays the change from it to the page, all within this call,
// so the dialog handles no input during the pause.
void epDlgTransitionEffect::PlayPreview()
{
    if (!m_pPage || !m_pPlaceholder) return;
    {
        // The block releases this DC before the pause, so that the placeholder is on the screen
        // while it lasts.
        CClientDC dc(this);
        dc.FillSolidRect(&m_rcPreview, RGB(0, 0, 0));
        DrawTransitionImage(&dc, m_pPlaceholder, m_rcImage);
    }
    if (!m_bPreviewStarted)
    {
        // Set before epDoEvent, so a paint arriving from then on draws the page and does not start
        // the preview again.
        m_bPreviewStarted = TRUE;
        epDoEvent(-1);
    }
    ::Sleep(kTransitionPreviewPause);
    const int entry = CurrentEntry();
    if (entry == 0)
    {
        // Entry 0 has no effect to play; the repaint replaces the placeholder with the page.
        InvalidateRect(&m_rcPreview, FALSE);
        return;
    }
    const int steps = eppageswitch::StepsFromSpeedEntry(m_choice.speed);
    const int effect = eppageswitch::EffectFromEntry(entry);
    CClientDC dc(this);
    epSwitchRoleion player;
    if (!player.Prepare(&dc, m_rcImage, m_rcImage, m_pPlaceholder, m_pPage)) return;
    player.Play(&dc, effect, steps);
    // Reached only when the player could be prepared, so failed previews and entry 0 leave the
    // effect and the count unchanged.
    m_nPreviewed = player.GetEffect();
    ++m_nPreviews;
}
