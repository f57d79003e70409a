// The default animations of the view: the manager of the document's list, a selected role made
// a default, the loading settings of the selected text; and the style shield's commands.
#include "app/view/epdocview.h"

#include <afxcmdui.h>

#include "app/agents/epuiviewagent.h"
#include "app/exam/epdlgshield.h"
#include "app/shell/epcommandids.h"
#include "app/shell/services/epuifunc.h"
#include "app/slideshow/epanimatmanager.h"
#include "app/slideshow/epdlganimatsetting.h"
#include "app/slideshow/epdlgdefrole.h"
#include "app/slideshow/epwndtimeline.h"
#include "document/animation/anfilm.h"
#include "document/animation/esrole.h"
#include "document/core/eshelper.h"
#include "document/doc/esdocument.h"
#include "document/edit/estextui.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xprofile.h"

namespace
{
const WCHAR kDefAnimNoItems[] = u"动画项不能为空，请添加并设置动画效果或动作。";
const int kDefAnimTextKinds = 23;
const int kDefAnimUndoStep = 585;

// The shield's commands and the bit each toggles (0: the dialog, or nothing).
struct ShieldRow
{
    UINT id;
    DWORD bit;
};
// The entry for 34520 holds the top bit, which OnUpdateStyleShield reads as the master switch for
// the other bits.
const ShieldRow kShieldRows[] = {
    {34520, 0x80000000u}, {34521, 0x1},     {34522, 0x2},     {34523, 0x4},  {34524, 0x8},
    {34525, 0x10},        {34526, 0x20},    {34527, 0x40},    {34528, 0x80}, {34529, 0x8000},
    {34530, 0},           {34531, 0x10000}, {34532, 0x20000}, {34533, 0},
};

// An unlisted id and a listed one without a bit both give 0, so callers handle the two alike.
DWORD ShieldBit(UINT id)
{
    for (const ShieldRow& row : kShieldRows)
        if (row.id == id) return row.bit;
    return 0;
}

// The shield is a static value shared by every view, so it goes to the user's settings and not
// into the document. The cast keeps the bit pattern: a shield of 0x80000000 is stored as
// -2147483648.
void StoreShield()
{
    xProfile profile;
    profile.WriteInt(u"Settings", u"StyleShield", (int)esFontSheet::g_dwStyleShield);
}
} // namespace

// The manager works on the document's style sheet, and the document is marked changed only after
// OK.
void epDocView::OnAnimatManager()
{
    esDocument* doc = m_agent.GetDocument();
    esStyleSheet* sheet = m_agent.GetStyleSheet();
    if (!doc || !sheet) return;
    epAnimatManager dialog(sheet, this);
    if (RunModalDialog(&dialog) == IDOK) doc->NotifyDocumentChange(0);
}

void epDocView::OnUpdateAnimatManager(CCmdUI* cmdUI)
{
    esDocument* doc = m_agent.GetDocument();
    cmdUI->Enable(doc && !doc->IsPlaying() && m_agent.GetStyleSheet());
}

// Returns the role that may become a default, or null. The command and its update handler both ask
// here, so the button's state and the command follow one condition: no playback, an active
// timeline and a selected role.
esRole* epDocView::DefaultableRole()
{
    esDocument* doc = m_agent.GetDocument();
    epWndTimeLine* timeline = doc && !doc->IsPlaying() ? GetTimeLineWnd(0) : nullptr;
    if (!timeline || !timeline->IsTimelineActive()) return nullptr;
    esRole* role = timeline->GetSelectedRole(TRUE);
    // 0xFFFF is the answer of CheckAutoable that rules the role out.
    return role && role->CheckAutoable() != 0xFFFF ? role : nullptr;
}

void epDocView::OnDefaultRole()
{
    esRole* role = DefaultableRole();
    esStyleSheet* sheet = m_agent.GetStyleSheet();
    if (!role || !sheet) return;
    // A role without a film, or whose first film has no show, is turned away with a message before
    // the dialog opens.
    anFilm* film = role->GetFirstFilm();
    if (!film || !film->GetFirstShow())
    {
        esMsgBox(PlatformDialogText(kDefAnimNoItems), MB_ICONINFORMATION);
        return;
    }
    epDlgDefRole dialog(role, this);
    if (RunModalDialog(&dialog) != IDOK) return;
    // The new item is handed to the style sheet's list and is not freed here.
    esRoleItem* item = new esRoleItem(dialog.TakeRole(), (const WCHAR*)dialog.GetComment(), dialog.GetRoleType(),
                                      dialog.GetFlags());
    esRoleList* list = sheet->GetRoleList();
    list->Append(item);
    // Records in the list's flags which group the item belongs to, one bit per value: a GetBelong
    // of 3 sets 0x8.
    list->m_dwFlags |= 1u << item->GetBelong();
    m_agent.GetDocument()->NotifyDocumentChange(0);
}

void epDocView::OnUpdateDefaultRole(CCmdUI* cmdUI)
{
    cmdUI->Enable(DefaultableRole() != nullptr);
}

// Selection states 0 and 2 edit the allow and deny masks of the text; other states go to the
// paragraph animation, except while table cells are selected.
void epDocView::OnTextAnimation()
{
    esTextUI* ui = m_agent.GetTUI(kDefAnimTextKinds);
    if (!ui) return;
    const int state = ui->GetSelState();
    if (state == 0 || state == 2)
    {
        // The masks start as everything allowed and nothing denied, and GetAnimatSetting may then
        // adjust them or refuse.
        DWORD allow = 0xFFFFFFFFu, deny = 0;
        if (!ui->GetAnimatSetting(allow, deny)) return;
        epDlgAnimatSetting dialog(m_agent.GetStyleSheet(), allow, deny, this);
        // The undo step is opened only after OK, because the second test is skipped on cancel; a
        // cancelled dialog therefore leaves no step behind.
        if (RunModalDialog(&dialog) != IDOK || !m_agent.OnBeginModify(kDefAnimUndoStep)) return;
        ui->SetAnimatSetting(dialog.GetAllowMask(), dialog.GetDenyMask());
        m_agent.OnEndModify(0, 0);
        return;
    }
    if (!ui->IsTableSelectMode()) m_agent.EditParaAnimation();
}

void epDocView::OnUpdateTextAnimation(CCmdUI* cmdUI)
{
    esTextUI* ui = m_agent.GetTUI(kDefAnimTextKinds);
    cmdUI->Enable(ui && !ui->IsTableSelectMode());
}

// Apart from the dialog, each command flips one bit of the shared shield and stores the result at
// once. Clearing 0x4 from 0x80000005 leaves 0x80000001.
void epDocView::OnStyleShield(UINT id)
{
    if (id == epcmd::kStyleShieldDialog)
    {
        epDlgShield dialog(this);
        if (m_agent.DoModal(&dialog, FALSE) != IDOK) return;
        StoreShield();
        return;
    }
    const DWORD bit = ShieldBit(id);
    if (!bit) return;
    if (esFontSheet::get_shield_ex(bit))
        esFontSheet::g_dwStyleShield &= ~bit;
    else
        esFontSheet::add_shield(bit);
    StoreShield();
}

void epDocView::OnUpdateStyleShield(CCmdUI* cmdUI)
{
    const UINT id = cmdUI->m_nID;
    const bool on = (esFontSheet::g_dwStyleShield & 0x80000000u) != 0;
    const DWORD bit = ShieldBit(id);
    // The master switch and the dialog stay enabled while the shield is off; otherwise it could
    // not be turned on again from here.
    if (id == 34520 || id == epcmd::kStyleShieldDialog)
        cmdUI->Enable(TRUE);
    else
        cmdUI->Enable(on);
    // Commands without a bit never show checked.
    cmdUI->SetCheck(bit && esFontSheet::get_shield_ex(bit) ? 1 : 0);
}
