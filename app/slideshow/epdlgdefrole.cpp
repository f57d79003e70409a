// The default animation item dialog.
#include "app/slideshow/epdlgdefrole.h"
#include "app/shell/services/epdialogtemplate.h"

#include "app/slideshow/epanimatmanager.h"
#include "app/slideshow/epdlgeffect.h"
#include "app/slideshow/epeffectcatalog.h"
#include "document/animation/anaction.h"
#include "document/animation/aneffect.h"
#include "document/animation/anfilm.h"
#include "document/animation/esrole.h"
#include "document/core/eshelper.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xddx.h"

namespace
{
const DWORD kDefRoleCombo = WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
const DWORD kDefRoleCheck = WS_TABSTOP | BS_AUTOCHECKBOX;
const DWORD kDefRoleEdit = WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
#include "app/slideshow/epdlgdefrole.dlg.h"

void RegisterDefRoleTemplate()
{
    epRegisterDialogTemplate(IDD_DEF_ROLE, kDefRoleTemplate);
}

// Indexed by m_nMode, so the order must follow the Mode enumeration: new, clone, modify.
const WCHAR* const kDefRoleCaptions[3] = {u"默认动画(新建)", u"默认动画(克隆)", u"默认动画(修改)"};
const WORD kDefRoleKindStrings[6] = {5079, 5078, 5072, 5073, 5074, 5080};
const WORD kDefRoleSubParagraph[] = {2484, 2481, 2482, 2483, 2485, 2486, 2487};
const WORD kDefRoleSubBody[] = {2480, 7213};
const WORD kDefRoleSubQuestion[] = {7211, 2488, 7210, 2489, 2490};
const WORD kDefRoleSubObject[] = {2543, 2544, 2545, 2546, 2547};
// The position in this array is the sub-kind index of kind 5 and the value is the type byte.
// DecodeType searches it and EncodeType indexes it, so kDefRoleSubObject has to keep the same
// order.
const WORD kDefRoleObjectBytes[5] = {128, 6, 16, 48, 255};
const WORD kDefRoleTriggers[5] = {3780, 3781, 3782, 3783, 3784};

// Film words.
const DWORD kFilmRunOutside = 1u << 16;
// The delay sits in bits 22-29 of dwStop: a delay of 30 is stored as 0x07800000.
const int kFilmDelayShift = 22;
const DWORD kFilmDelayMask = 0xFFu << kFilmDelayShift;
// Bits 19 and 20 of m_dwRepeat. Read takes either bit as batch on, while Apply clears both and
// sets only bit 19.
const int kFilmBatchShift = 19;
const DWORD kFilmBatchMask = 3u << kFilmBatchShift;
const DWORD kActionSmoothStart = 1u << 17, kActionSmoothEnd = 1u << 18;
const WORD kRoleConcurrent = 0x8000;

// The combo's text entries from string numbers; copied, since the loader's buffer is shared.
void FillFromStrings(CComboBox& combo, const WORD* strings, int count)
{
    combo.ResetContent();
    for (int i = 0; i < count; i++)
    {
        const WCHAR* text = esHelper::LoadAppString(strings[i]);
        // A string that cannot be loaded still gets an empty entry. Skipping it would shift the
        // later ones, and the combo index must stay equal to the array index for DecodeType,
        // EncodeType and DDX_CBIndex.
        const zwstr copy(text ? text : u"");
        combo.AddString((const WCHAR*)copy);
    }
}
} // namespace

// ---------------------------------------------------------------- the film values

int epDefRoleValues::Read(const esRole* role)
{
    // Each step tolerates null, so a null role, a role without films and a film without shows all
    // end in the same return of 0, before any field is changed.
    anFilm* film = role ? role->GetFirstFilm() : nullptr;
    anShow* show = film ? film->GetFirstShow() : nullptr;
    if (!show) return 0;
    const DWORD s = film->m_stop.dwStop;
    runOutside = (s & kFilmRunOutside) ? 1 : 0;
    delay = (int)((s & kFilmDelayMask) >> kFilmDelayShift);
    // Capped at 1000, the same limit OnInitDialog gives the start field.
    start = film->pos() > 1000 ? 1000 : film->pos();
    triggerKind = (int)(s & 7);
    // The high word of dwParam counts as the parameter only for trigger kind 3; for the other
    // kinds it is shown as 0.
    triggerParam = triggerKind == 3 ? (int)(film->m_stop.dwParam >> 16) : 0;
    batch = (film->m_dwRepeat & kFilmBatchMask) ? 1 : 0;
    // Cleared before the show is examined, so a show that is not an effect keeps -1 here.
    // RefreshEffect and UpdateEnables take a negative effectId as "no effect".
    effectId = effectKind = option = -1;
    gradient = smoothStart = smoothEnd = isAction = 0;
    if (show->isOf(anEffect::ID()))
    {
        const tag_ANIMAT_EFFECT tag = tag_ANIMAT_EFFECT::FromDword(static_cast<anEffect*>(show)->m_dwEffect);
        effectId = tag.GetId();
        effectKind = tag.GetKind();
        gradient = tag.IsGradient();
        option = tag.GetOption();
        smoothStart = tag.IsSmoothStart();
        smoothEnd = tag.IsSmoothEnd();
    }
    else if (show->isOf(anAction::ID()))
    {
        const DWORD a = static_cast<anAction*>(show)->m_dwAction;
        isAction = 1;
        smoothStart = (a & kActionSmoothStart) ? 1 : 0;
        smoothEnd = (a & kActionSmoothEnd) ? 1 : 0;
    }
    pos = show->pos();
    length = show->length();
    concurrent = (role->GetStyle() & kRoleConcurrent) ? 1 : 0;
    return 1;
}

void epDefRoleValues::Apply(esRole* role) const
{
    anFilm* film = role ? role->GetFirstFilm() : nullptr;
    anShow* show = film ? film->GetFirstShow() : nullptr;
    if (!show) return;
    // Taken before anything moves, since film->pos() changes once the film is offset below.
    int startDelta = start - film->pos();
    DWORD s = film->m_stop.dwStop & ~0x70u;
    // The stored delay keeps eight bits: a larger value is never written.
    if (delay >= 0 && delay <= 200) s = (s & ~kFilmDelayMask) | ((DWORD)delay << kFilmDelayShift);
    s = runOutside ? (s | kFilmRunOutside) : (s & ~kFilmRunOutside);
    // The low three bits of dwStop hold the trigger kind; the other bits come from s as built
    // above.
    film->m_stop.dwStop = (s & ~7u) | ((DWORD)triggerKind & 7);
    // The low word of dwParam is kept. The high word takes the parameter for kind 3 and is zeroed
    // for the other kinds.
    film->m_stop.dwParam = (film->m_stop.dwParam & 0xFFFF) | (triggerKind == 3 ? (DWORD)(triggerParam & 0xFFFF) << 16 : 0);
    film->m_dwRepeat = (film->m_dwRepeat & ~kFilmBatchMask) | (batch ? 1u << kFilmBatchShift : 0);
    if (show->isOf(anEffect::ID()))
    {
        // The existing tag is patched rather than rebuilt, so bits the dialog does not edit
        // survive. In w[0], bits 0-1 are the kind, bit 2 smooth start, bit 3 smooth end, bits 4-7
        // the option and bits 8-15 the low byte of the id; w[1] holds the top of the id in bits
        // 0-3 and the gradient in bit 14.
        tag_ANIMAT_EFFECT tag = tag_ANIMAT_EFFECT::FromDword(static_cast<anEffect*>(show)->m_dwEffect);
        if (effectId >= 0)
        {
            // The id is split over both words: 0x3012 puts 0x12 into the high byte of w[0] and 3
            // into the low bits of w[1]. Its bits 8-11 are not stored.
            tag.w[0] = (WORD)((tag.w[0] & 0x00FF) | ((effectId & 0xFF) << 8));
            tag.w[1] = (WORD)((tag.w[1] & 0xFFF0) | ((effectId >> 12) & 0xF));
        }
        if (effectKind >= 0) tag.w[0] = (WORD)((tag.w[0] & ~3) | (effectKind & 3));
        tag.w[1] = (WORD)(gradient ? (tag.w[1] | 0x4000) : (tag.w[1] & ~0x4000));
        // An option of -1, as an option combo without a selection gives, leaves the stored option
        // alone.
        if (option >= 0) tag.w[0] = (WORD)((tag.w[0] & ~0xF0) | ((option & 0xF) << 4));
        tag.w[0] = (WORD)(smoothStart ? (tag.w[0] | 4) : (tag.w[0] & ~4));
        tag.w[0] = (WORD)(smoothEnd ? (tag.w[0] | 8) : (tag.w[0] & ~8));
        static_cast<anEffect*>(show)->m_dwEffect = tag.ToDword();
    }
    else if (show->isOf(anAction::ID()))
    {
        DWORD& a = static_cast<anAction*>(show)->m_dwAction;
        a = smoothStart ? (a | kActionSmoothStart) : (a & ~kActionSmoothStart);
        a = smoothEnd ? (a | kActionSmoothEnd) : (a & ~kActionSmoothEnd);
    }
    // Both old values are read before ResetPos and ResetLength, because change is measured against
    // them.
    const int oldPos = show->pos(), oldLength = show->length();
    if (pos != oldPos) show->ResetPos(pos);
    if (length != oldLength) show->ResetLength(length);
    // How far the end of the show moves: a show going from position 0, length 20 to position 5,
    // length 30 gives 5 + 10 = 15.
    const int change = (pos - oldPos) + (length - oldLength);
    anFilm* walk = film;
    if (change)
    {
        // The film grows or shrinks with its show, and the shows after it are moved by the same
        // amount.
        film->ResetLength(film->length() + change);
        if (anShow* next = show->GetNext()) next->OffsetAfters(change, nullptr);
        film->Offset(startDelta);
        // Later films move by the start shift plus the change of length. With the start going from
        // 10 to 15 and the show 10 frames longer, the first film moves by 5 and the later ones by
        // 15. The walk then begins at the second film, since the first has already been moved.
        startDelta += change;
        walk = film->GetNextFilm();
    }
    if (startDelta)
        for (anFilm* f = walk; f; f = f->GetNextFilm())
        {
            f->m_stop.dwParam &= 0xFFFF;
            f->Offset(startDelta);
        }
    role->m_wStyle = concurrent ? (WORD)(role->m_wStyle | kRoleConcurrent) : (WORD)(role->m_wStyle & ~kRoleConcurrent);
}

// ---------------------------------------------------------------- the type word

void epDlgDefRole::DecodeType(WORD type, int& kind, int& sub)
{
    const int owner = (type >> 12) & 0xF, byte = type & 0xFF;
    kind = sub = -1;
    // Object types are tested first because their byte is looked up whole, not by its low four
    // bits: 0x8006 gives kind 5, sub 1. A byte not in the table leaves both results at -1.
    if (type & 0x8000)
    {
        for (int i = 0; i < 5; i++)
            if (kDefRoleObjectBytes[i] == byte) kind = 5, sub = i;
        return;
    }
    // The low four bits name the paragraph kind; the owner picks among the question kinds.
    static const int kQuestionSub[16] = {-1, -1, -1, -1, -1, -1, -1, -1, 1, 3, 4, 5, 2, -1, -1, 0};
    // Examples: 0x1205 has n = 5 and gives kind 0, sub 4; 0x2009 has n = 9 and gives kind 2, sub
    // 3. The owner decides only for n of 8 to 12 and 15; for the rest the number alone fixes the
    // kind.
    const int n = byte & 0xF;
    if (n == 0)
        kind = 1, sub = 0;
    else if (n <= 7)
        kind = 0, sub = n - 1;
    else if (n == 13 || n == 14)
        kind = 1, sub = n - 12;
    else
        kind = owner, sub = kQuestionSub[n];
}

// Counterpart of DecodeType. Kind 0, sub 4, level 2 gives 0x1000 + 0x200 + 5 = 0x1205. A kind
// outside 0 to 5 yields owner 0 and byte 0, with only the level bits left.
WORD epDlgDefRole::EncodeType(int kind, int sub, int level)
{
    int byte = 0, owner = 0;
    switch (kind)
    {
    case 0:
        // No selection (-1) falls to 7, the last paragraph sub-kind.
        byte = sub >= 0 && sub <= 5 ? sub + 1 : 7;
        owner = 1;
        break;
    case 1:
        if (sub == 1)
            byte = 13, owner = 5;
        else if (sub == 2)
            byte = 14, owner = 6;
        break;
    case 2:
    case 3:
    case 4:
    {
        // The inverse of kQuestionSub in DecodeType, so the two tables must be changed together.
        // Without a selection the byte is 8.
        static const int kBytes[6] = {15, 8, 12, 9, 10, 11};
        byte = sub >= 0 && sub <= 5 ? kBytes[sub] : 8;
        owner = kind;
        break;
    }
    case 5:
        byte = sub >= 0 && sub <= 4 ? kDefRoleObjectBytes[sub] : 0;
        // Owner 8 sets bit 15 of the word, the bit DecodeType and OnInitDialog test to recognise
        // an object type.
        owner = 8;
        break;
    default:
        break;
    }
    // A level of -1 adds nothing, which reads back as level field 0.
    const int levelBits = level >= 0 ? (level & 0xF) << 8 : 0;
    return (WORD)((owner << 12) + levelBits + byte);
}

WORD epDlgDefRole::NewModeType(WORD autoable)
{
    // An empty level field stays 0, any level. Otherwise its low three bits are the level and one
    // is added: 0x1A05 holds level 2 and becomes 0x1305, and 0x1805 holds level 0 and becomes
    // 0x1105. The result is 1 to 8, matching the entries after the first in the level combo.
    if (!(autoable & 0x0F00)) return autoable;
    return (WORD)((autoable & ~0x0F00) | ((((autoable >> 8) & 7) + 1) << 8));
}

// The returned count must equal the length of the array handed out, because FillFromStrings reads
// that many entries. An unknown kind gives null with 0, which just empties the combo.
int epDlgDefRole::SubKindStrings(int kind, const WORD** strings)
{
    switch (kind)
    {
    case 0:
        *strings = kDefRoleSubParagraph;
        return 7;
    case 1:
        *strings = kDefRoleSubBody;
        return 2;
    // The three question kinds share one list, which lets SetKind keep it when switching between
    // kinds 2 and 3.
    case 2:
    case 3:
    case 4:
        *strings = kDefRoleSubQuestion;
        return 5;
    case 5:
        *strings = kDefRoleSubObject;
        return 5;
    default:
        *strings = nullptr;
        return 0;
    }
}

// ---------------------------------------------------------------- the dialog

epDlgDefRole::epDlgDefRole(const esRole* role, CWnd* parent) : xDialog(IDD_DEF_ROLE, parent), m_nMode(kModeNew)
{
    RegisterDefRoleTemplate();
    // Without a role, m_pRole stays null and m_wType 0xFFFF, and OnInitDialog closes the dialog at
    // once.
    if (!role) return;
    m_pRole = role->Clone();
    m_pRole->SetAsAutoRole();
    const WORD autoable = role->CheckAutoable();
    // 0xFFFF must pass through unchanged: NewModeType would turn it into 0xF8FF and OnInitDialog
    // would no longer recognise it as "no type".
    m_wType = autoable == 0xFFFF ? autoable : NewModeType(autoable);
}

epDlgDefRole::epDlgDefRole(const epAniItem* entry, BOOL clone, CWnd* parent)
    : xDialog(IDD_DEF_ROLE, parent), m_nMode(clone ? kModeClone : kModeModify)
{
    RegisterDefRoleTemplate();
    const esRoleItem* item = entry ? entry->editItem : nullptr;
    if (!item) return;
    // Edits go to a clone, so the manager entry keeps its own role whether the dialog ends with OK
    // or Cancel.
    if (item->GetRole()) m_pRole = item->GetRole()->Clone();
    m_wType = item->GetType();
    m_strComment = item->GetName() ? item->GetName() : u"";
}

epDlgDefRole::~epDlgDefRole()
{
    // Frees the clone if nobody took it; after TakeRole the pointer is null and the delete does
    // nothing.
    delete m_pRole;
}

esRole* epDlgDefRole::TakeRole()
{
    esRole* role = m_pRole;
    m_pRole = nullptr;
    return role;
}

void epDlgDefRole::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    // The combos are attached before any DDX_CBIndex below. The sub-kind has no exchange of its
    // own: SetKind sets it and OnOK reads it from the combo. The effect id and kind are not
    // exchanged either and change only through Read and ChooseEffect.
    DDX_Control(dx, IDC_DEFROLE_KIND, m_kindCombo);
    DDX_Control(dx, IDC_DEFROLE_SUBKIND, m_subCombo);
    DDX_Control(dx, IDC_DEFROLE_LEVEL, m_levelCombo);
    DDX_Control(dx, IDC_DEFROLE_OPTION, m_optionCombo);
    DDX_Control(dx, IDC_DEFROLE_TRIGGER, m_triggerCombo);
    DDX_Text(dx, IDC_DEFROLE_COMMENT, m_strEditComment);
    DDX_CBIndex(dx, IDC_DEFROLE_LEVEL, m_nLevel);
    DDX_CBIndex(dx, IDC_DEFROLE_TRIGGER, m_values.triggerKind);
    DDX_CBIndex(dx, IDC_DEFROLE_OPTION, m_values.option);
    DDX_Check(dx, IDC_DEFROLE_GRADIENT, m_values.gradient);
    DDX_Check(dx, IDC_DEFROLE_SMOOTH_START, m_values.smoothStart);
    DDX_Check(dx, IDC_DEFROLE_SMOOTH_END, m_values.smoothEnd);
    DDX_Check(dx, IDC_DEFROLE_BATCH, m_values.batch);
    DDX_Check(dx, IDC_DEFROLE_OUTSIDE, m_values.runOutside);
    DDX_Check(dx, IDC_DEFROLE_CONCURRENT, m_values.concurrent);
    // Checked in this order; the first refusal keeps the dialog open on its field.
    DDX_ControlEx(dx, IDC_DEFROLE_PARAM, m_paramEdit);
    DDX_NUM(dx, m_paramEdit, m_values.triggerParam);
    DDX_ControlEx(dx, IDC_DEFROLE_START, m_startEdit);
    DDX_NUM(dx, m_startEdit, m_values.start);
    DDX_ControlEx(dx, IDC_DEFROLE_DELAY, m_delayEdit);
    DDX_NUM(dx, m_delayEdit, m_values.delay);
    DDX_ControlEx(dx, IDC_DEFROLE_POS, m_posEdit);
    DDX_NUM(dx, m_posEdit, m_values.pos);
    DDX_ControlEx(dx, IDC_DEFROLE_LENGTH, m_lengthEdit);
    DDX_NUM(dx, m_lengthEdit, m_values.length);
}

BOOL epDlgDefRole::OnInitDialog()
{
    // The number fields and the comment are set up before the base call, because MFC runs the
    // first data exchange there. That exchange also attaches the combos used further down.
    m_paramEdit.Format(0, 100, -1, 0, 0, 1);
    m_startEdit.Format(0, 1000, -1, 0, 0, 1);
    m_delayEdit.Format(0, 200, -1, 0, 0, 1);
    m_posEdit.Format(0, 10000, -1, 0, 0, 1);
    m_lengthEdit.Format(1, 10000, -1, 0, 0, 1);
    m_strEditComment = (const WCHAR*)m_strComment;
    xDialog::OnInitDialog();
    blockEndDialog = FALSE;
    // Read comes last in the chain, so it runs only when there is a role with a film and the level
    // combo is attached; its 0 also closes the dialog.
    if (!m_pRole || m_wType == 0xFFFF || !m_pRole->GetFirstFilm() || !m_levelCombo.GetSafeHwnd() ||
        !m_values.Read(m_pRole))
    {
        // Nothing to edit: the caller hears of it as a cancel.
        EndDialog(IDCANCEL);
        return FALSE;
    }
    SetWindowTextW(PlatformDialogText(kDefRoleCaptions[m_nMode]));
    m_levelCombo.ResetContent();
    m_levelCombo.AddString(PlatformDialogText(u"所有"));
    for (int i = 0; i < 8; i++)
    {
        zwstr text;
        text.Format(PlatformDialogText(u"级别 %d"), i);
        m_levelCombo.AddString((const WCHAR*)text);
    }
    FillFromStrings(m_kindCombo, kDefRoleKindStrings, 6);
    int kind = -1, sub = -1;
    DecodeType(m_wType, kind, sub);
    m_nKind = -2; // so that SetKind fills the sub-kind list
    SetKind(kind, sub);
    FillFromStrings(m_triggerCombo, kDefRoleTriggers, 5);
    // The field is used directly as the combo index: 0x1305 selects index 3, shown as level 2.
    // Object types have no level and get -1, no selection.
    m_nLevel = (m_wType & 0x8000) ? -1 : (m_wType >> 8) & 0xF;
    // The jump details of the first film are not a default animation's.
    m_pRole->GetFirstFilm()->m_stop.dwStop &= ~0xFF00u;
    // Has to follow the filling of the combos: it ends in UpdateData(FALSE), which selects the
    // level, trigger and option entries by index.
    RefreshEffect();
    UpdateEnables();
    return TRUE;
}

void epDlgDefRole::FillSubKinds(int kind)
{
    const WORD* strings = nullptr;
    const int count = SubKindStrings(kind, &strings);
    FillFromStrings(m_subCombo, strings, count);
}

void epDlgDefRole::SetKind(int kind, int sub)
{
    m_kindCombo.SetCurSel(kind);
    if (kind != m_nKind)
    {
        // Kinds 2 and 3 offer the same sub-kinds, so the list is not refilled between them.
        const bool keep = (kind == 2 || kind == 3) && (m_nKind == 2 || m_nKind == 3);
        m_nKind = kind;
        if (!keep) FillSubKinds(kind);
    }
    // Stands in for a sub-kind that is not given, as after a change of kind by the user: entry 4
    // for kind 0, entry 3 for kinds 2 to 4, entry 0 otherwise.
    if (sub == -1) sub = kind == 0 ? 4 : (kind >= 2 && kind <= 4) ? 3 : 0;
    // A sub-kind the list does not offer leaves the combo without a selection.
    m_subCombo.SetCurSel(sub < m_subCombo.GetCount() ? sub : -1);
}

void epDlgDefRole::RefreshEffect()
{
    // A custom action has neither id nor kind, so it gets the fixed text, an empty option list and
    // a disabled option combo.
    const bool set = m_values.effectId >= 0 && m_values.effectKind >= 0;
    zwstr text = set ? zwstr(EffectName(m_values.effectKind, m_values.effectId)) : zwstr(PlatformDialogText(u"自定义动作"));
    if (m_values.effectKind >= 0)
    {
        text += u" (";
        text += EffectKindName(m_values.effectKind);
        text += u")";
    }
    SetDlgItemTextW(IDC_DEFROLE_EFFECT, (const WCHAR*)text);
    m_optionCombo.ResetContent();
    if (set) FillEffectOptions(EffectOptionList(m_values.effectKind, m_values.effectId), &m_optionCombo);
    m_optionCombo.EnableWindow(set && m_optionCombo.GetCount() > 0);
    // Needed after the refill, since ResetContent has dropped the selection that m_values.option
    // stands for.
    UpdateData(FALSE);
}

void epDlgDefRole::UpdateEnables()
{
    // The parameter field and the "outside" box are never shown together: trigger kind 3 shows the
    // first, the other kinds the second.
    const bool param = m_values.triggerKind == 3;
    if (CWnd* w = GetDlgItem(IDC_DEFROLE_PARAM)) w->ShowWindow(param ? SW_SHOW : SW_HIDE);
    if (CWnd* w = GetDlgItem(IDC_DEFROLE_OUTSIDE)) w->ShowWindow(param ? SW_HIDE : SW_SHOW);
    EnableDlgItem(IDC_DEFROLE_LEVEL, m_nKind < 5);
    EnableDlgItem(IDC_DEFROLE_CONCURRENT, m_nKind < 5);
    EnableDlgItem(IDC_DEFROLE_CHOOSE, m_values.effectId >= 0);
    EnableDlgItem(IDC_DEFROLE_GRADIENT, m_values.effectId >= 0 && m_values.effectKind != 1);
}

void epDlgDefRole::ChooseEffect()
{
    epDlgEffect chooser(this);
    if (chooser.DoModal() != IDOK) return;
    tag_ANIMAT_EFFECT tag;
    chooser.GetEffect(&tag);
    // GetEffect works from stored members, so it can be called after the chooser's window is gone.
    // Smooth start and end are not copied: the chooser reports them as 0, and the values already
    // in this dialog stay.
    m_values.effectId = tag.GetId();
    m_values.effectKind = tag.GetKind();
    m_values.option = tag.GetOption();
    m_values.gradient = tag.IsGradient();
    RefreshEffect();
    UpdateEnables();
}

BOOL epDlgDefRole::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_DEFROLE_KIND && code == CBN_SELCHANGE)
    {
        SetKind(m_kindCombo.GetCurSel(), -1);
        UpdateEnables();
        return TRUE;
    }
    if (id == IDC_DEFROLE_TRIGGER && code == CBN_SELCHANGE)
    {
        // Read straight from the combo so that the fields can be switched at once, without
        // validating the numbers as UpdateData(TRUE) would.
        m_values.triggerKind = m_triggerCombo.GetCurSel();
        UpdateEnables();
        return TRUE;
    }
    if (id == IDC_DEFROLE_CHOOSE && code == BN_CLICKED)
    {
        ChooseEffect();
        return TRUE;
    }
    return xDialog::OnCommand(wParam, lParam);
}

void epDlgDefRole::OnOK()
{
    // A refused field stops here with the dialog open and the role untouched, because the role is
    // written only by Apply below.
    if (!UpdateData(TRUE) || !m_pRole) return;
    m_wType = EncodeType(m_nKind, m_subCombo.GetCurSel(), m_nLevel);
    m_wFlags = 0;
    m_strComment = (const WCHAR*)m_strEditComment;
    m_values.Apply(m_pRole);
    EndDialog(IDOK);
}
