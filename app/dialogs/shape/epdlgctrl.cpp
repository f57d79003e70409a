// The controller dialogs: their templates, how each loads and builds its controller word, and
// which boxes exclude each other.
#include "app/dialogs/shape/epdlgctrl.h"

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/shell/services/epdialogtemplate.h"
#include "document/core/eshelper.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
// Turns a 16-bit controller word into check marks and radio choices, and builds a new word from
// them. The base class runs the sequence: OnInitDialog calls LoadWord and then UpdateEnabling, a
// click goes through OnBoxClicked and UpdateEnabling, and Add calls BuildWord. A derived dialog
// supplies those four steps and an Init that must run before the dialog opens, because LoadWord
// reads the members Init fills. GetCtrlType gives the answer afterwards. The same bit can mean
// different things in different dialogs, so a word must go back to the dialog kind that built it.
constexpr DWORD kCtrlRadio = BS_AUTORADIOBUTTON;

// The item count comes from sizeof, so items has to be a real array here; a pointer would give a
// wrong count.
#define CTRL_TEMPLATE(name, caption, w, h, items)                                                             \
    const PLATFORM_DLGTEMPLATE name = {caption, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, w, h, \
                                       u"MS Shell Dlg", 8, items, (int)(sizeof items / sizeof items[0])};      \
    PLATFORM_CATALOGUE_DIALOG(name)

#include "app/dialogs/shape/epdlgctrl.dlg.h"
CTRL_TEMPLATE(kMoveTemplate, u"Move Control", 271, 124, kMoveItems);

#include "app/dialogs/shape/epdlgctrl.dlg.h"
CTRL_TEMPLATE(kScaleTemplate, u"Scaling Control", 271, 104, kScaleItems);

#include "app/dialogs/shape/epdlgctrl.dlg.h"
CTRL_TEMPLATE(kCtrlRotateTemplate, u"Rotation Control", 271, 140, kCtrlRotateItems);

#include "app/dialogs/shape/epdlgctrl.dlg.h"
CTRL_TEMPLATE(kScRotateTemplate, u"Drag Rotation", 271, 110, kScRotateItems);

#include "app/dialogs/shape/epdlgctrl.dlg.h"
CTRL_TEMPLATE(kAnyRotTemplate, u"Intract Rotation", 226, 68, kAnyRotItems);

void RegisterCtrlTemplates()
{
    epRegisterDialogTemplates({{IDD_EPDLGMOVECTR, kMoveTemplate},
                               {IDD_EPDLGCTRS, kScaleTemplate},
                               {IDD_EPDLGCTRROTATE, kCtrlRotateTemplate},
                               {IDD_EPDLGSCROTATE, kScRotateTemplate},
                               {IDD_EPDLGANYROT, kAnyRotTemplate}});
}

// The eight direction boxes (5046 to 5053), their bits 0x01 to 0x80, and each one's partner.
constexpr int kCtrlDirFirst = 5046;
constexpr int kCtrlDirCount = 8;
// Pairs are neighbours counted from 5046, so flipping the lowest bit of the offset finds the other
// one: 5048 is offset 2, 2 ^ 1 is 3, giving 5049, and 5049 leads back to 5048. Pass direction ids
// only.
int CtrlPartner(int id)
{
    return kCtrlDirFirst + ((id - kCtrlDirFirst) ^ 1);
}
bool CtrlIsDirection(int id)
{
    return id >= kCtrlDirFirst && id < kCtrlDirFirst + kCtrlDirCount;
}
} // namespace

// ---------------------------------------------------------------- epDlgCtrlBase

epDlgCtrlBase::epDlgCtrlBase(UINT templateId, CWnd* parent) : xDialog(templateId, parent)
{
    // Runs for each dialog constructed, so the templates are registered before the dialog can be
    // opened.
    RegisterCtrlTemplates();
}

void epDlgCtrlBase::SetPlace(int left, int top, int right, int bottom)
{
    m_place = RECT{left, top, right, bottom};
    // An empty or inverted rectangle counts as no place, and OnInitDialog then leaves the dialog
    // where it was created. Coordinates are screen coordinates, since they are compared with
    // GetWindowRect.
    m_bPlace = right > left && bottom > top;
}

BOOL epDlgCtrlBase::IsChecked(int id) const
{
    return ::IsDlgButtonChecked(GetSafeHwnd(), id) == BST_CHECKED;
}

void epDlgCtrlBase::Check(int id, BOOL on)
{
    ::CheckDlgButton(GetSafeHwnd(), id, on ? BST_CHECKED : BST_UNCHECKED);
}

// Relies on the group's buttons having consecutive ids from IDC_CTRL_RADIO, in the order of the
// index; count must match the dialog's group.
int epDlgCtrlBase::GetRadio(int count) const
{
    for (int i = 0; i < count; i++)
        if (IsChecked(IDC_CTRL_RADIO + i)) return i;
    return -1;
}

void epDlgCtrlBase::SetRadio(int index, int count)
{
    for (int i = 0; i < count; i++) Check(IDC_CTRL_RADIO + i, i == index);
}

BOOL epDlgCtrlBase::OnInitDialog()
{
    xDialog::OnInitDialog();
    // Preset to the incoming word, so that GetCtrlType returns the object's present word when the
    // dialog ends by neither Add nor Remove.
    m_wResult = m_wWord;
    // Must come before UpdateEnabling, which decides from the check marks and the radio choice
    // that LoadWord sets.
    LoadWord();
    UpdateEnabling();
    if (m_bPlace)
    {
        // The bottom-right corner on the view's.
        RECT r{};
        GetWindowRect(&r);
        // Window size is subtracted from the place's far corner: a right edge of 800 and a dialog
        // 300 wide give a left edge of 500.
        SetWindowPos(nullptr, m_place.right - (r.right - r.left), m_place.bottom - (r.bottom - r.top), 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return TRUE;
}

BOOL epDlgCtrlBase::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED)
    {
        if (id == IDC_CTRL_ADD)
        {
            const WORD word = BuildWord();
            // Zero is the detach answer of Remove, so Add may not return it. The dialog stays open
            // and m_wResult keeps its value.
            if (!word)
            {
                esMsgBox((WORD)IDS_CTRL_EMPTY, MB_ICONINFORMATION);
                return TRUE;
            }
            m_wResult = word;
            EndDialog(IDOK);
            return TRUE;
        }
        if (id == IDC_CTRL_REMOVE)
        {
            m_wResult = 0;
            EndDialog(IDOK);
            return TRUE;
        }
        // Reached by every other click, radio buttons and Cancel included; OnBoxClicked has to
        // ignore ids it does not know. Clearing comes before enabling because the enabling depends
        // on which boxes remain checked.
        OnBoxClicked(id);
        UpdateEnabling();
    }
    return xDialog::OnCommand(wParam, lParam);
}

// ---------------------------------------------------------------- epDlgMoveCtr

epDlgMoveCtr::epDlgMoveCtr(CWnd* parent) : epDlgCtrlBase(IDD_EPDLGMOVECTR, parent) {}

void epDlgMoveCtr::Init(WORD word, int left, int top, int right, int bottom, WORD code, BOOL equalStepAllowed)
{
    m_wWord = word;
    m_wCode = code;
    // Both the caller's permission and a fitting controller code are needed. Code 0x7102 with
    // permission offers Equal step; 0x7105 never does.
    m_bEqual = equalStepAllowed && (code == 0x7102 || (code >= 0x710A && code <= 0x710C));
    SetPlace(left, top, right, bottom);
}

void epDlgMoveCtr::LoadWord()
{
    Check(IDC_CTRL_EQUALSTEP, m_wWord == 15);
    Check(IDC_CTRL_DIRECTMOVE, m_wWord == 0x1000);
    // The value 15 is also the four lowest direction bits together, so without this return the
    // loop would check 5046 to 5049 as well.
    if (m_wWord == 15 || m_wWord == 0x1000) return;
    // Bit i belongs to box 5046 + i: the word 0x21 checks 5046 (bit 0) and 5051 (bit 5).
    for (int i = 0; i < kCtrlDirCount; i++) Check(kCtrlDirFirst + i, (m_wWord >> i) & 1);
}

WORD epDlgMoveCtr::BuildWord()
{
    // The two whole-word choices are asked first, because direction boxes keep their marks while
    // greyed and would otherwise be added in. Equal step counts only where it is offered, even if
    // a loaded 15 checked its box.
    if (m_bEqual && IsChecked(IDC_CTRL_EQUALSTEP)) return 15;
    if (IsChecked(IDC_CTRL_DIRECTMOVE)) return 0x1000;
    WORD word = 0;
    for (int i = 0; i < kCtrlDirCount; i++)
        if (IsChecked(kCtrlDirFirst + i)) word |= (WORD)(1 << i);
    return word;
}

void epDlgMoveCtr::OnBoxClicked(int id)
{
    // Only checking a box clears its partner; unchecking leaves the partner alone, so a pair may
    // also be empty.
    if (CtrlIsDirection(id) && IsChecked(id)) Check(CtrlPartner(id), FALSE);
    if (id == IDC_CTRL_EQUALSTEP && IsChecked(id)) Check(IDC_CTRL_DIRECTMOVE, FALSE);
    if (id == IDC_CTRL_DIRECTMOVE && IsChecked(id)) Check(IDC_CTRL_EQUALSTEP, FALSE);
}

void epDlgMoveCtr::UpdateEnabling()
{
    EnableDlgItem(IDC_CTRL_EQUALSTEP, m_bEqual);
    // An Equal step that can not be chosen does not hold the directions back.
    const BOOL whole = (m_bEqual && IsChecked(IDC_CTRL_EQUALSTEP)) || IsChecked(IDC_CTRL_DIRECTMOVE);
    // The upper four boxes need a code from 0x7105 to 0x710C, and no whole-word choice in force.
    // The lower four depend on the latter alone.
    const BOOL vertical = !whole && m_wCode >= 0x7105 && m_wCode <= 0x710C;
    for (int i = 0; i < kCtrlDirCount; i++) EnableDlgItem(kCtrlDirFirst + i, i < 4 ? !whole : vertical);
    EnableDlgItem(IDC_CTRL_VGROUP, m_wCode >= 0x7105 && m_wCode <= 0x710C);
}

// ---------------------------------------------------------------- epDlgCtrS

namespace
{
// The radio values of the scaling dialog; the sixth is the relative move.
constexpr WORD kScaleRadioWords[5] = {0x0200, 0x0400, 0x0800, 0x0100, 0x1000};
// Five radios stand for a fixed word from the table; index 5 has no table entry and takes its word
// from the boxes 5046 to 5049.
constexpr int kScaleRadios = 6;
constexpr int kScaleRelative = 5;
} // namespace

epDlgCtrS::epDlgCtrS(CWnd* parent) : epDlgCtrlBase(IDD_EPDLGCTRS, parent) {}

void epDlgCtrS::Init(WORD word, int left, int top, int right, int bottom)
{
    m_wWord = word;
    SetPlace(left, top, right, bottom);
}

// The tests run in a fixed priority, so a word with several of these bits shows one radio: 0x0600
// selects index 1. A word that matches nothing, zero included, selects index 0, and Add then gives
// 0x0200 at once.
void epDlgCtrS::LoadWord()
{
    const WORD w = m_wWord;
    int radio = 0;
    if (w & 0x0400)
        radio = 1;
    else if (w & 0x0800)
        radio = 2;
    else if (w & 0x0100)
        radio = 3;
    else if (w & 0x0200)
        radio = 0;
    else if (w & 0x1000)
        radio = 4;
    else if (w & 0x000F)
    {
        radio = kScaleRelative;
        // Bits and ids do not run in step here as they do in the move dialog: 0x08 is 5049, 0x04
        // is 5048, 0x02 is 5046 and 0x01 is 5047. The higher bit wins in each pair, so 0x0E checks
        // 5049 and 5046.
        Check(5049, (w & 0x08) != 0);
        Check(5048, !(w & 0x08) && (w & 0x04));
        Check(5046, (w & 0x02) != 0);
        Check(5047, !(w & 0x02) && (w & 0x01));
    }
    SetRadio(radio, kScaleRadios);
}

WORD epDlgCtrS::BuildWord()
{
    const int radio = GetRadio(kScaleRadios);
    if (radio < 0) return 0;
    if (radio < kScaleRelative) return kScaleRadioWords[radio];
    // At most one bit from each pair: 5048 with 5046 gives 0x04 | 0x02 = 0x06. With no box checked
    // the result is 0, which Add refuses.
    WORD word = IsChecked(5049) ? 0x08 : IsChecked(5048) ? 0x04 : 0;
    word |= IsChecked(5046) ? 0x02 : IsChecked(5047) ? 0x01 : 0;
    return word;
}

void epDlgCtrS::OnBoxClicked(int id)
{
    // The limit keeps to the four boxes this dialog's word uses.
    if (CtrlIsDirection(id) && id <= 5049 && IsChecked(id)) Check(CtrlPartner(id), FALSE);
}

void epDlgCtrS::UpdateEnabling()
{
    const BOOL relative = GetRadio(kScaleRadios) == kScaleRelative;
    for (int id = 5046; id <= 5049; id++) EnableDlgItem(id, relative);
    EnableDlgItem(IDC_CTRL_HGROUP, relative);
}

// ---------------------------------------------------------------- epDlgCtrRotate

namespace
{
constexpr int kRotateRadios = 3;
// Under this choice the word comes from the boxes, not from a radio bit.
constexpr int kRotateNone = 2;
} // namespace

void epDlgRotateCtrlBase::Init(WORD word, int left, int top, int right, int bottom, BOOL singlePoint, BOOL equalStepAllowed)
{
    m_wWord = word;
    m_bSingle = singlePoint;
    m_bEqual = equalStepAllowed;
    SetPlace(left, top, right, bottom);
}

epDlgCtrRotate::epDlgCtrRotate(CWnd* parent) : epDlgRotateCtrlBase(IDD_EPDLGCTRROTATE, parent) {}

void epDlgCtrRotate::LoadWord()
{
    const WORD w = m_wWord;
    // Compared as whole values before any bit test, since 1 and 15 are also made of direction
    // bits.
    if (w == 1 || w == 15)
    {
        SetRadio(kRotateNone, kRotateRadios);
        Check(w == 1 ? IDC_CTRLROT_DIRECTMOVE : IDC_CTRL_EQUALSTEP, TRUE);
        return;
    }
    if (w & 0x6000)
    {
        // If both turning bits are set, 0x2000 wins.
        SetRadio((w & 0x2000) ? 0 : 1, kRotateRadios);
        Check(IDC_CTRL_OVERALL, (w & 0x1000) != 0);
        // The direction boxes wait preset for a switch to None.
        Check(5049, TRUE);
        // Should the user switch to None and press Add, 5049 gives 0x8 in the first group and 5051
        // gives 0x2 in the second, making 0x28.
        Check(5051, TRUE);
        return;
    }
    SetRadio(kRotateNone, kRotateRadios);
    if (!w)
    {
        // Greyed under None, but ready: for a whole object, choosing radio 0 and pressing Add
        // gives 0x3000.
        Check(IDC_CTRL_OVERALL, TRUE);
        return;
    }
    // In each group: Up or else Down, Left or else Right.
    for (int group = 0; group < 2; group++)
    {
        // Each group is four bits wide. The word 0x52 has 0x2 in the first group, checking 5047,
        // and 0x5 in the second, checking 5050 and 5052.
        const int shift = group * 4, first = kCtrlDirFirst + shift;
        Check(first, (w >> shift) & 0x1);
        Check(first + 1, !((w >> shift) & 0x1) && ((w >> shift) & 0x2));
        Check(first + 2, (w >> shift) & 0x4);
        Check(first + 3, !((w >> shift) & 0x4) && ((w >> shift) & 0x8));
    }
}

WORD epDlgCtrRotate::BuildWord()
{
    const int radio = GetRadio(kRotateRadios);
    if (radio == 0 || radio == 1)
    {
        WORD word = radio == 0 ? 0x2000 : 0x4000;
        // A single attached point never gets the 0x1000 bit, even when LoadWord has checked the
        // greyed box.
        if (IsChecked(IDC_CTRL_OVERALL) && !m_bSingle) word |= 0x1000;
        return word;
    }
    if (radio != kRotateNone) return 0;
    if (IsChecked(IDC_CTRLROT_DIRECTMOVE)) return 1;
    if (m_bEqual && IsChecked(IDC_CTRL_EQUALSTEP)) return 15;
    WORD word = 0;
    for (int group = 0; group < 2; group++)
    {
        const int first = kCtrlDirFirst + group * 4;
        WORD bits = IsChecked(first) ? 0x1 : IsChecked(first + 1) ? 0x2 : 0;
        bits |= IsChecked(first + 2) ? 0x4 : IsChecked(first + 3) ? 0x8 : 0;
        word |= (WORD)(bits << (group * 4));
    }
    return word;
}

void epDlgCtrRotate::OnBoxClicked(int id)
{
    if (!IsChecked(id)) return;
    if (CtrlIsDirection(id))
    {
        Check(CtrlPartner(id), FALSE);
        Check(IDC_CTRL_EQUALSTEP, FALSE);
        Check(IDC_CTRLROT_DIRECTMOVE, FALSE);
    }
    else if (id == IDC_CTRL_EQUALSTEP || id == IDC_CTRLROT_DIRECTMOVE)
    {
        Check(id == IDC_CTRL_EQUALSTEP ? IDC_CTRLROT_DIRECTMOVE : IDC_CTRL_EQUALSTEP, FALSE);
        // Unlike the move dialog, choosing one of these two wipes the direction boxes, and
        // checking a direction wipes these two in turn.
        for (int i = 0; i < kCtrlDirCount; i++) Check(kCtrlDirFirst + i, FALSE);
    }
}

void epDlgCtrRotate::UpdateEnabling()
{
    const int radio = GetRadio(kRotateRadios);
    const BOOL none = radio == kRotateNone;
    EnableDlgItem(IDC_CTRLROT_DIRECTMOVE, none);
    EnableDlgItem(IDC_CTRL_EQUALSTEP, none && m_bEqual);
    for (int i = 0; i < kCtrlDirCount; i++) EnableDlgItem(kCtrlDirFirst + i, none);
    EnableDlgItem(IDC_CTRL_OVERALL, (radio == 0 || radio == 1) && !m_bSingle);
}

// ---------------------------------------------------------------- epDlgScRotate

epDlgScRotate::epDlgScRotate(CWnd* parent) : epDlgRotateCtrlBase(IDD_EPDLGSCROTATE, parent) {}

void epDlgScRotate::LoadWord()
{
    const WORD w = m_wWord;
    if (w == 1 || w == 15)
    {
        SetRadio(kRotateNone, kRotateRadios);
        Check(w == 1 ? IDC_CTRL_DIRECTMOVE : IDC_CTRL_EQUALSTEP, TRUE);
        return;
    }
    // An empty word opens on index 0, so a newly attached object can be added without a further
    // click. Index 2 remains for words with neither turning bit.
    const int radio = (w & 0x2000) || !w ? 0 : (w & 0x4000) ? 1 : kRotateNone;
    SetRadio(radio, kRotateRadios);
    if (radio == kRotateNone) return;
    if (radio == 0)
    {
        if (w & 0x0100)
            Check(IDC_SCROT_ALIGNMENT, TRUE);
        else if (w & 0x0002)
            Check(IDC_SCROT_ROPE, TRUE);
    }
    // Reads back the mark set just above: a rope excludes diffusion and scaling. Otherwise
    // diffusion goes before scaling when both bits are set.
    if (!IsChecked(IDC_SCROT_ROPE))
    {
        Check(IDC_SCROT_DIFFUSION, (w & 0x0008) != 0);
        Check(IDC_SCROT_SCALING, (w & 0x8000) && !(w & 0x0008) && !m_bSingle);
    }
    // For a whole object the word 0xB000 ends as radio 0 with Scaling and Overall checked.
    Check(IDC_CTRL_OVERALL, (w & 0x1000) && !m_bSingle && w);
}

// Only the boxes that belong to the chosen radio are read, so marks left under another radio do
// not leak in. Radio 0 with Alignment, Diffusion and Overall on a whole object gives 0x2000 |
// 0x0100 | 0x0008 | 0x1000 = 0x3108.
WORD epDlgScRotate::BuildWord()
{
    const int radio = GetRadio(kRotateRadios);
    WORD word = 0;
    if (radio == kRotateNone)
        word = IsChecked(IDC_CTRL_DIRECTMOVE) ? 1 : (m_bEqual && IsChecked(IDC_CTRL_EQUALSTEP)) ? 15 : 0;
    else if (radio == 0)
        word = (WORD)(0x2000 | (IsChecked(IDC_SCROT_ALIGNMENT) ? 0x0100 : IsChecked(IDC_SCROT_ROPE) ? 0x0002 : 0));
    else if (radio == 1)
        word = 0x4000;
    if (radio == 0 || radio == 1)
    {
        // 0x0002 is the rope, which takes neither diffusion nor scaling.
        if (!(word & 0x0002))
        {
            if (IsChecked(IDC_SCROT_DIFFUSION))
                word |= 0x0008;
            else if (IsChecked(IDC_SCROT_SCALING) && !m_bSingle)
                word |= 0x8000;
        }
        if (!m_bSingle && IsChecked(IDC_CTRL_OVERALL)) word |= 0x1000;
    }
    return word;
}

void epDlgScRotate::OnBoxClicked(int id)
{
    if (!IsChecked(id)) return;
    // Setting a check mark from code sends no click notification, so clearing a box does not lead
    // back into this method.
    auto clear = [&](std::initializer_list<int> ids)
    {
        for (int other : ids) Check(other, FALSE);
    };
    switch (id)
    {
    case IDC_SCROT_ROPE:
        clear({IDC_CTRL_DIRECTMOVE, IDC_CTRL_EQUALSTEP, IDC_SCROT_ALIGNMENT, IDC_CTRL_OVERALL, IDC_SCROT_SCALING,
               IDC_SCROT_DIFFUSION});
        break;
    case IDC_CTRL_OVERALL: clear({IDC_CTRL_EQUALSTEP, IDC_CTRL_DIRECTMOVE}); break;
    case IDC_SCROT_DIFFUSION:
        clear({IDC_CTRL_DIRECTMOVE, IDC_SCROT_ROPE, IDC_CTRL_EQUALSTEP, IDC_SCROT_SCALING});
        break;
    case IDC_SCROT_SCALING:
        clear({IDC_CTRL_DIRECTMOVE, IDC_SCROT_ROPE, IDC_CTRL_EQUALSTEP, IDC_SCROT_DIFFUSION});
        break;
    case IDC_SCROT_ALIGNMENT: clear({IDC_CTRL_DIRECTMOVE, IDC_SCROT_ROPE, IDC_CTRL_EQUALSTEP}); break;
    case IDC_CTRL_EQUALSTEP:
    case IDC_CTRL_DIRECTMOVE:
        clear({IDC_SCROT_ROPE, id == IDC_CTRL_EQUALSTEP ? IDC_CTRL_DIRECTMOVE : IDC_CTRL_EQUALSTEP,
               IDC_SCROT_ALIGNMENT, IDC_CTRL_OVERALL, IDC_SCROT_SCALING, IDC_SCROT_DIFFUSION});
        break;
    default: break;
    }
}

void epDlgScRotate::UpdateEnabling()
{
    const int radio = GetRadio(kRotateRadios);
    const BOOL none = radio == kRotateNone, turning = radio == 0 || radio == 1;
    EnableDlgItem(IDC_CTRL_DIRECTMOVE, none);
    EnableDlgItem(IDC_CTRL_EQUALSTEP, none && m_bEqual);
    EnableDlgItem(IDC_SCROT_DIFFUSION, turning);
    // Rope and Alignment go with radio 0 alone, the only branch in which BuildWord reads them.
    EnableDlgItem(IDC_SCROT_ROPE, radio == 0);
    EnableDlgItem(IDC_SCROT_ALIGNMENT, radio == 0);
    EnableDlgItem(IDC_CTRL_OVERALL, turning && !m_bSingle);
    EnableDlgItem(IDC_SCROT_SCALING, turning && !m_bSingle);
}

// ---------------------------------------------------------------- epDlgAnyRot

epDlgAnyRot::epDlgAnyRot(CWnd* parent) : epDlgCtrlBase(IDD_EPDLGANYROT, parent) {}

// Sets no place, so this dialog is not moved to a corner.
void epDlgAnyRot::Init(WORD word, BOOL wholeObject)
{
    m_wWord = word;
    m_bWhole = wholeObject;
}

void epDlgAnyRot::LoadWord()
{
    const WORD w = m_wWord;
    Check(5046, (w & 0x0100) != 0);
    // Each stage depends on the one before: 0x0200 is looked at only with 0x0100, and the two
    // option bits only with both and a whole object. The word 0x0700 then checks 5046, 5047 and
    // 5049.
    if (IsChecked(5046)) Check(5047, (w & 0x0200) != 0);
    if (IsChecked(5046) && IsChecked(5047) && m_bWhole)
    {
        Check(5049, (w & 0x0400) != 0);
        Check(5048, (w & 0x0800) != 0);
    }
}

WORD epDlgAnyRot::BuildWord()
{
    const BOOL a = IsChecked(5046), b = IsChecked(5047);
    WORD word = (WORD)((a ? 0x0100 : 0) | (b ? 0x0200 : 0));
    // Without a whole object the options are dropped, and both main boxes give 0x0300. If both
    // options are checked, 5049 wins.
    if (a && b && m_bWhole) word |= IsChecked(5049) ? 0x0400 : IsChecked(5048) ? 0x0800 : 0;
    return word;
}

void epDlgAnyRot::OnBoxClicked(int id)
{
    // Only the two options exclude each other; 5046 and 5047 may be checked together here, so
    // CtrlPartner does not apply.
    if ((id == 5048 || id == 5049) && IsChecked(id)) Check(id == 5048 ? 5049 : 5048, FALSE);
}

void epDlgAnyRot::UpdateEnabling()
{
    const BOOL options = m_bWhole && IsChecked(5046) && IsChecked(5047);
    EnableDlgItem(5048, options);
    EnableDlgItem(5049, options);
}
