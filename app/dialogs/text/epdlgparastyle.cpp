// The paragraph style dialog and its toolbar.
#include "app/dialogs/text/epdlgparastyle.h"
#include "app/dialogs/controls/epchilditems.h"

#include <algorithm>
#include <memory>

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/dialogs/text/epdlgeditbullet.h"
#include "app/dialogs/text/epdlgesmanager.h"
#include "app/dialogs/text/epdlgnewstyle.h"
#include "app/dialogs/text/epdlgpara.h"
#include "app/dialogs/text/epdlgpsmanager.h"
#include "app/dialogs/text/epparastylelist.h"
#include "app/shell/services/epdialogtemplate.h"
#include "app/shell/services/epuifunc.h"
#include "document/core/eshelper.h"
#include "document/core/esprop.h"
#include "document/style/esbulletsmanager.h"
#include "document/style/esbultstyle.h"
#include "document/style/esfont.h"
#include "document/style/esindentstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
constexpr UINT kPdIdsStyles = 2246;
constexpr UINT kPdIdsLevel = 7201;
// The rows stand for belong 0 to 4 in this order; OnTypeChange uses the row number directly as the
// position.
constexpr WORD kPdTypes[] = {5078, 5079, 5072, 5073, 5074};
constexpr WORD kPdBullets[] = {7202, 7203, 7204, 7205, 7206};
// Row s stands for genre s + 1, as OnGenreChange computes it.
constexpr WORD kPdTitles[] = {2484, 2481, 2482, 2483, 2485, 2486, 2487};
constexpr WORD kPdExam[] = {7211, 2488, 7210, 2489, 2490, 2491};
constexpr WORD kPdOther[] = {2480, 7213, 7212};
// The exam genres of the paragraph list and their natures.
constexpr int kPdExamGenres[] = {15, 8, 12, 9, 10, 11};
// Runs parallel to kPdExamGenres and kPdExam: row 0 is genre 15 with nature 8, row 4 is genre 10
// with nature 10. The three arrays must keep the same order.
constexpr int kPdExamNatures[] = {8, 8, 8, 9, 10, 11};
// The special indent that ChangeIndent gives a style when a first-line or hanging indent is
// switched on.
constexpr short kPdIndent = -200;

constexpr DWORD kPdFaces =
    WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;

#include "app/dialogs/text/epdlgparastyle.dlg.h"

void RegisterParaStyleTemplate()
{
    epRegisterDialogTemplate(IDD_PARASTYLE, kParaStyleTemplate);
}

void FillCombo(CWnd* dialog, int id, const WORD* ids, int count)
{
    for (int i = 0; i < count; i++)
    {
        const zwstr text = eString(ids[i]);
        dialog->SendDlgItemMessage(id, CB_ADDSTRING, 0, (LPARAM)(LPCWSTR)text);
    }
}

// Gives -1 when nothing is selected, which the handlers test before using the row.
int Selection(CWnd* dialog, int id)
{
    return (int)dialog->SendDlgItemMessage(id, CB_GETCURSEL, 0, 0);
}

// CB_SETCURSEL sends no CBN_SELCHANGE, so the handlers can put a combo right without calling
// themselves again. An index of -1 clears the selection.
void Select(CWnd* dialog, int id, int index)
{
    dialog->SendDlgItemMessage(id, CB_SETCURSEL, (WPARAM)index, 0);
}
} // namespace

// ------------------------------------------------------------------------------------ toolbar

IMPLEMENT_DYNAMIC(epParaStyleToolbar, epMiniToolbar)

void epParaStyleToolbar::Setup(epDlgParaStyle* dialog)
{
    // Borrowed: the toolbar reads its states from the dialog and sends its commands back to it.
    m_pDialog = dialog;
    for (int c = EP_PS_ALIGN_FIRST; c < EP_PS_ALIGN_FIRST + 5; c++)
        AddButton(c);
    AddSeparator();
    for (int c : {EP_PS_RAISE, EP_PS_LOWER, EP_PS_FIRSTLINE, EP_PS_HANGING})
        AddButton(c);
    AddSeparator();
    AddButton(EP_PS_SPARE1);
    AddButton(EP_PS_SPARE2);
    SetBackColor(::GetSysColor(COLOR_BTNFACE));
    RecalcLayout();
}

// Works out a button's state from the working style, both for drawing and for accepting a click.
// Without a style every button is enabled and unchecked, but OnChangeNotify then refuses the
// command.
void epParaStyleToolbar::StateOf(int command, BOOL& enabled, BOOL& checked) const
{
    enabled = TRUE;
    checked = FALSE;
    const esParaStyle* style = m_pDialog ? m_pDialog->GetStyle() : nullptr;
    if (!style) return;
    const ESCOMPOS& word = m_pDialog->GetWorkingModel().GetCompos();
    // For genre 12 the alignment buttons are disabled and neither indent button is shown checked.
    const BOOL choice = word.genre() == 12;
    const BOOL head = word.genre() == 15;
    const esIndentStyle* indent = m_pDialog->GetStyleSheet()->m_indentSheet.GetStyleObj(style->m_wIndent);
    const BOOL firstLine = indent && indent->m_nSpecial != 0;
    if (command >= EP_PS_ALIGN_FIRST && command < EP_PS_ALIGN_FIRST + 5)
    {
        int state = style->GetHorzAlign();
        // In genre 15 any alignment above 1 shows as button 1, so a stored 3 checks the second
        // button.
        if (head && state > 1) state = 1;
        enabled = !choice;
        checked = enabled && state == command - EP_PS_ALIGN_FIRST;
    }
    else if (command == EP_PS_RAISE)
        enabled = !head && style->GetLevel() <= 6;
    else if (command == EP_PS_LOWER)
        enabled = !head && style->GetLevel() != 0;
    else if (command == EP_PS_FIRSTLINE)
        checked = !style->IsHanging() && !choice && firstLine;
    else if (command == EP_PS_HANGING)
        checked = style->IsHanging() && !choice && firstLine;
}

void epParaStyleToolbar::DrawToolbar(CDC* dc)
{
    // States are renewed before each drawing, which is why UpdateControls only has to invalidate
    // the toolbar.
    UpdateButtonStates();
    epMiniToolbar::DrawToolbar(dc);
}

void epParaStyleToolbar::UpdateButton(CCmdUI* cmdUI)
{
    BOOL enabled = FALSE, checked = FALSE;
    StateOf((int)cmdUI->m_nID, enabled, checked);
    cmdUI->Enable(enabled);
    cmdUI->SetCheck(checked ? 1 : 0);
}

BOOL epParaStyleToolbar::OnButtonClick(int index)
{
    const epToolButon* b = GetButton(index);
    if (!b || !m_pDialog) return FALSE;
    BOOL enabled = FALSE, checked = FALSE;
    // The state is worked out anew at the click, so the check does not depend on what was last
    // drawn.
    StateOf(b->m_nCommand, enabled, checked);
    if (!enabled) return FALSE;
    const int c = b->m_nCommand;
    // Each command becomes a change item of OnChangeNotify: the alignment travels as its value 0
    // to 4, the others need none. The two spare buttons have no item and give FALSE.
    if (c >= EP_PS_ALIGN_FIRST && c < EP_PS_ALIGN_FIRST + 5)
        m_pDialog->OnChangeNotify(20744, c - EP_PS_ALIGN_FIRST);
    else if (c == EP_PS_RAISE)
        m_pDialog->OnChangeNotify(20763, 0);
    else if (c == EP_PS_LOWER)
        m_pDialog->OnChangeNotify(20764, 0);
    else if (c == EP_PS_FIRSTLINE)
        m_pDialog->OnChangeNotify(20752, 0);
    else if (c == EP_PS_HANGING)
        m_pDialog->OnChangeNotify(20785, 0);
    else
        return FALSE;
    return TRUE;
}

// ------------------------------------------------------------------------------------ dialog

IMPLEMENT_DYNAMIC(epDlgParaStyle, xDialog)

BEGIN_MESSAGE_MAP(epDlgParaStyle, xDialog)
ON_WM_MEASUREITEM()
ON_BN_CLICKED(IDOK, OnOkClicked)
ON_BN_CLICKED(IDCANCEL, OnCancelClicked)
ON_CBN_SELCHANGE(IDC_PS_TYPE, OnTypeChange)
ON_CBN_SELCHANGE(IDC_PS_GENRE, OnGenreChange)
ON_CBN_SELCHANGE(IDC_PS_LEVEL, OnLevelChange)
ON_CBN_SELCHANGE(IDC_PS_NEXT, OnNextChange)
ON_CBN_SELCHANGE(IDC_PS_BULLET, OnBulletChange)
ON_CBN_SELCHANGE(IDC_PS_STYLE, OnStyleChange)
ON_CBN_SELCHANGE(IDC_PS_ASIAN, OnAsianChange)
ON_CBN_SELCHANGE(IDC_PS_LATIN, OnLatinChange)
ON_CBN_SELCHANGE(IDC_PS_SIZE, OnSizeChange)
ON_CBN_EDITCHANGE(IDC_PS_SIZE, OnSizeEdit)
ON_BN_CLICKED(IDC_PS_EDIT_BULLET, OnEditBulletClicked)
ON_BN_CLICKED(IDC_PS_PARAGRAPH, OnParagraph)
ON_BN_CLICKED(IDC_PS_ASIAN_SAME, OnAsianSame)
ON_BN_CLICKED(IDC_PS_LATIN_SAME, OnLatinSame)
ON_CONTROL_RANGE(BN_CLICKED, IDC_PS_SHADOW, IDC_PS_IMPRINT, OnEffect)
END_MESSAGE_MAP()

epDlgParaStyle::epDlgParaStyle(esStyleSheet* sheet, const esParaLine* model, esColorScheme* scheme,
                               CWnd* parent)
    : epModalDialog(IDD_PARASTYLE, parent), m_pSheet(sheet), m_pScheme(scheme), m_preview(sheet)
{
    RegisterParaStyleTemplate();
    // The dialog works on its own m_model, filled from the caller's line, so later choices do not
    // alter that line.
    if (model) m_model.CopyStylesFrom(model);
    // Remembered so that ApplyWord can bring the bullet back when the paragraph leaves genre 12.
    if (const esParaStyle* style = GetStyle()) m_wBullet = style->m_wBullet;
    m_preview.SetPreviewMode(4);
    // The exam manager offers one kind of style only.
    m_bFixedType = dynamic_cast<epDlgEsManager*>(parent) != nullptr;
}

// Looked up through the model's current index on each call. After SetStyleIdx an earlier result
// still points at the former style, so code that needs the new one must call again.
const esParaStyle* epDlgParaStyle::GetStyle() const
{
    return m_pSheet ? m_pSheet->m_paraSheet.GetStyleObj(m_model.GetStyleIdx()) : nullptr;
}

const esFont* epDlgParaStyle::GetFont() const
{
    return m_pSheet ? m_pSheet->GetStyleObj(m_model.m_wFont) : nullptr;
}

// Genres 13 and 14 are rows 1 and 2 of kPdOther, the reverse of kGenres in OnGenreChange. A value
// outside the range of a WORD gives row 0.
int epDlgParaStyle::GenreToComboIndex(int genre)
{
    // The style manager also shows these two genres on the rows of their title levels.
    if (genre == 13) return 1;
    if (genre == 14) return 2;
    return genre >= 0 && genre <= 0xFFFF ? epStyleTypeIndex((WORD)genre) : 0;
}

// The toolbar and the preview are not bound here, because OnInitDialog creates them itself.
void epDlgParaStyle::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PS_ASIAN, m_asian);
    DDX_Control(dx, IDC_PS_LATIN, m_latin);
    DDX_Control(dx, IDC_PS_SIZE, m_size);
    DDX_Control(dx, IDC_PS_COLOR, m_color);
}

BOOL epDlgParaStyle::OnInitDialog()
{
    xDialog::OnInitDialog();
    RECT bar{};
    // The template's item only marks the place: it is hidden and the real toolbar is created in
    // its rectangle. The preview is placed the same way.
    if (GetItemRect(IDC_PS_TOOLBAR, &bar))
    {
        HideDlgItem(IDC_PS_TOOLBAR);
        m_toolbar.Create(this, bar, IDC_PS_TOOLBAR);
        m_toolbar.Setup(this);
    }
    m_size.SetupList();
    // The size and face lists must be filled before LoadFontControls selects in them.
    m_asian.FillFontList();
    m_latin.FillFontList();
    FillCombo(this, IDC_PS_TYPE, kPdTypes, 5);
    LoadComboboxStrings(IDC_PS_STYLE, kPdIdsStyles, 0, 1000);
    epParaStyleListBox::InitActionLabels();
    RECT area{};
    if (!GetItemRect(IDC_PS_PREVIEW, &area)) return FALSE;
    HideDlgItem(IDC_PS_PREVIEW);
    m_preview.Create(this, area, IDC_PREBOX);
    FillTypeCombos();
    const int belong = m_model.GetBelong();
    // Belongs above 4 have no row of their own and show on row 0; their genre list tells them
    // apart.
    Select(this, IDC_PS_TYPE, belong <= 4 ? belong : 0);
    zwstr level = eString(kPdIdsLevel);
    // Row and level are the same number, 0 to 7, which OnLevelChange and SyncCombos rely on.
    for (int i = 0; i < 8; i++)
        SendDlgItemMessage(IDC_PS_LEVEL, CB_ADDSTRING, 0, (LPARAM)(LPCWSTR)epLevelEntry(level, i));
    FillCombo(this, IDC_PS_BULLET, kPdBullets, 5);
    // The colour button reports under the number that ChangeFont handles as the text colour.
    m_color.SetNotifyProtocol(20483);
    LoadFontControls();
    ShowPreview();
    // SyncCombos has to run before UpdateControls, which enables the bullet's edit button by the
    // row selected in the bullet combo.
    SyncCombos();
    UpdateData(FALSE);
    UpdateControls();
    return TRUE;
}

void epDlgParaStyle::LoadFontControls()
{
    const esFont* font = GetFont();
    if (!font) return;
    m_asian.SelectFontID(font->GetFontRefFont(0));
    m_latin.SelectFontID(font->GetFontRefFont(1));
    // Bits 16 and 17 of the flags are the style row: 0x20000 selects row 2. Item 20500 in
    // ChangeFont writes them back the same way.
    Select(this, IDC_PS_STYLE, (int)((font->m_dwFlags >> 16) & 3));
    m_size.SetFontSize(font->GetFontSize());
    m_color.InitColor(font->m_crColor);
    SetButtonCheck(IDC_PS_EMBOSS, font->Is(ES_FONT_EMBOSS) ? 1 : 0);
    SetButtonCheck(IDC_PS_IMPRINT, font->Is(ES_FONT_ENGRAVE) ? 1 : 0);
    SetButtonCheck(IDC_PS_OUTLINE, font->Is(ES_FONT_HOLLOW) ? 1 : 0);
    SetButtonCheck(IDC_PS_SHADOW, font->Is(ES_FONT_SHADOW) ? 1 : 0);
}

// The genre list depends on the belong, so it is rebuilt whenever type or genre changes. This also
// empties the Next list, so SyncCombos must follow to select in it again.
void epDlgParaStyle::FillTypeCombos()
{
    SendDlgItemMessage(IDC_PS_GENRE, CB_RESETCONTENT, 0, 0);
    SendDlgItemMessage(IDC_PS_NEXT, CB_RESETCONTENT, 0, 0);
    const int belong = m_model.GetBelong();
    if (belong == 1)
    {
        FillCombo(this, IDC_PS_GENRE, kPdTitles, 7);
        // The body entry comes first and the seven titles after it, so the row is the follower
        // number itself: 0 for body, 3 for the third title.
        FillCombo(this, IDC_PS_NEXT, kPdOther, 1);
        FillCombo(this, IDC_PS_NEXT, kPdTitles, 7);
    }
    else if (belong >= 2 && belong <= 4)
        FillCombo(this, IDC_PS_GENRE, kPdExam, 6);
    else
        FillCombo(this, IDC_PS_GENRE, kPdOther, 3);
    Select(this, IDC_PS_GENRE, GenreToComboIndex(m_model.GetCompos().genre()));
}

void epDlgParaStyle::SyncCombos()
{
    const ESCOMPOS& word = m_model.GetCompos();
    Select(this, IDC_PS_LEVEL, word.level());
    Select(this, IDC_PS_BULLET, word.bullet());
    // Only position 1 has a follower; for the others the combo is left without a selection.
    Select(this, IDC_PS_NEXT, word.position() == 1 ? word.follower() : -1);
}

void epDlgParaStyle::UpdateControls()
{
    EnableDlgItem(IDC_PS_TYPE, !m_bFixedType);
    EnableDlgItem(IDC_PS_NEXT, m_model.GetBelong() == 1);
    // Goes by the combo's row, not by the model, so the combo must already be up to date.
    EnableDlgItem(IDC_PS_EDIT_BULLET, Selection(this, IDC_PS_BULLET) > 0);
    if (m_toolbar.GetSafeHwnd()) m_toolbar.Invalidate();
    if (m_preview.GetSafeHwnd()) m_preview.Invalidate();
}

void epDlgParaStyle::ShowPreview()
{
    if (m_preview.GetSafeHwnd()) m_preview.ShowParaSample(&m_model, nullptr, 1);
}

// Gives the model a new composition word and adjusts the style that goes with it in the callback.
// bulletRule is the genre row just chosen, or -1 to leave the bullet alone; autoHead asks for the
// automatic heading to be set again.
void epDlgParaStyle::ApplyWord(const ESCOMPOS& word, int bulletRule, BOOL autoHead)
{
    // Read before SetCompos, which replaces the word being asked about.
    const BOOL wasChoice = m_model.GetCompos().genre() == 12;
    const WORD remembered = m_wBullet;
    const int showTags = epDlgPsManager::GetShowTags();
    esStyleSheet* sheet = m_pSheet;
    m_model.SetCompos(word, sheet,
                      [&](esParaStyle* clone)
                      {
                          // Index 2 of the paragraph list drops the bullet; leaving a choice paragraph brings
                          // the remembered one back.
                          if (bulletRule == 2)
                              clone->m_wBullet = 0;
                          else if (bulletRule >= 0 && wasChoice && clone->m_wBullet == 0)
                              clone->m_wBullet = remembered;
                          // With tags switched off the heading is cleared, not kept.
                          if (autoHead) clone->m_wAutoHead = showTags ? sheet->GetAutoHead(word) : 0;
                      });
}

void epDlgParaStyle::OnTypeChange()
{
    const int s = Selection(this, IDC_PS_TYPE);
    const int belong = m_model.GetBelong();
    // Mapped like the row shown by OnInitDialog, so with belong 5 or 6 choosing row 0 again counts
    // as no change.
    const int old = belong <= 4 ? belong : 0;
    if (s < 0 || s == old) return;
    ESCOMPOS w = m_model.GetCompos();
    if (s == 0)
    {
        w.set_examhead(0), w.set_nature(0), w.set_genre(0), w.set_position(0), w.set_follower(0);
    }
    else if (s == 1)
    {
        // A change to titles starts at genre 2 with the body, 0, as its follower.
        w.set_nature(2), w.set_genre(2), w.set_examhead(0), w.set_position(1), w.set_follower(0),
            w.set_exambit(0);
    }
    else
    {
        // Moving between exam parts keeps a nature of 8 to 11. A word that is a head, or comes
        // from outside the exam, becomes the head of the new part: row 3 gives nature 8, genre 15
        // and examhead 2.
        if (w.examhead() || w.nature() < 8 || w.nature() > 11)
        {
            w.set_nature(8), w.set_examhead((s - 1) & 3), w.set_follower(0), w.set_genre(15);
        }
        w.set_exambit(1);
        w.set_position(s);
    }
    // The word is applied first, because FillTypeCombos reads belong and genre from the model;
    // SyncCombos then selects in the rebuilt lists.
    ApplyWord(w, -1, TRUE);
    FillTypeCombos();
    ShowPreview();
    SyncCombos();
    UpdateControls();
}

void epDlgParaStyle::OnGenreChange()
{
    const int s = Selection(this, IDC_PS_GENRE);
    if (s < 0) return;
    ESCOMPOS w = m_model.GetCompos();
    const int belong = w.position();
    if (belong == 1)
    {
        // Row 0 is genre 1 and row 6 genre 7; nature and genre are kept equal.
        w.set_nature(s + 1), w.set_genre(s + 1), w.set_examhead(0), w.set_exambit(0);
    }
    else if (belong >= 2 && belong <= 4)
    {
        w.set_exambit(1), w.set_examhead(0), w.set_follower(0);
        if (s < 6) w.set_nature(kPdExamNatures[s]), w.set_genre(kPdExamGenres[s]);
        // Only row 0 is a head, so examhead is cleared above and set again here: belong 4 gives 3.
        if (s == 0) w.set_examhead((belong - 1) & 3);
    }
    else
    {
        static const int kGenres[] = {0, 13, 14};
        static const int kBelongs[] = {0, 5, 6};
        w.set_follower(0), w.set_examhead(0), w.set_exambit(0);
        // Outside titles and exam the genre also decides the position: row 1 gives genre 13 at
        // position 5, row 2 genre 14 at position 6. Neither is in 1 to 4, so the next choice comes
        // through this branch again.
        if (s < 3) w.set_genre(kGenres[s]), w.set_nature(kGenres[s]), w.set_position(kBelongs[s]);
    }
    // The row doubles as the bullet rule, which may drop the bullet or bring the remembered one
    // back.
    ApplyWord(w, s, TRUE);
    FillTypeCombos();
    ShowPreview();
    SyncCombos();
    UpdateControls();
}

// The genre lists do not depend on the level, so they are not rebuilt; the heading is looked up
// again for the new word.
void epDlgParaStyle::OnLevelChange()
{
    const int s = Selection(this, IDC_PS_LEVEL);
    if (s < 0) return;
    ESCOMPOS w = m_model.GetCompos();
    w.set_level(s);
    ApplyWord(w, -1, TRUE);
    ShowPreview();
    UpdateControls();
}

// The follower changes only the word: the heading is left as it is and the preview is not redrawn.
void epDlgParaStyle::OnNextChange()
{
    const int s = Selection(this, IDC_PS_NEXT);
    if (s < 0) return;
    ESCOMPOS w = m_model.GetCompos();
    w.set_follower(s);
    ApplyWord(w, -1, FALSE);
}

// Edits a bullet in its own dialog and gives the index of the result. An index of 0 means no
// bullet and returns 0 at once; 0xFFFF passed in asks for a fresh tag, and 0xFFFF returned means
// the dialog was cancelled.
WORD epDlgParaStyle::EditBullet(WORD index)
{
    if (index == 0 || !m_pSheet) return 0;
    esPropManager bag(m_pSheet);
    const esBultStyle* stored = index != 0xFFFF ? m_pSheet->m_bulletSheet.GetStyleObj(index) : nullptr;
    // An automatic tag is edited as a fresh tag.
    if (stored && stored->GetBulletType() > 4) stored = nullptr;
    // Lives on the stack beside the bag because source may point at it until the clone is made.
    const esBultStyle fresh(127);
    const esBultStyle* source = stored ? stored : &fresh;
    source->LoadProp(&bag, nullptr);
    esPropGroup* group = bag.GetPropGroup(0x5100, nullptr);
    // Tells the bullet dialog which sheet entry is edited, 0xFFFF for a fresh tag. LoadProp may
    // already have put the item in the group, so it is looked for before one is added.
    if (esPropItem* held = group->Find(0x5160))
        held->SetValue((int)(stored ? index : 0xFFFF));
    else
        group->AddItem(0x5160, (int)(stored ? index : 0xFFFF));
    group->AddItem(0x511D, (DWORD)m_model.m_wFont);
    esBulletsManager bullets(m_pSheet);
    bullets.Initialize();
    epDlgEditBullet dialog(&bag, &bullets, m_pScheme, FALSE, this);
    if (RunModalDialog(&dialog) != IDOK) return 0xFFFF;
    // The edited values go into a clone, so the stored bullet style, which other paragraphs may
    // use, stays unchanged.
    esBultStyle* edited = source->Clone();
    edited->SavePropForBullet(&bag);
    const int at = m_pSheet->m_bulletSheet.GetIndex(edited);
    // When the sheet gives no index the result is 0, no bullet, and cannot be mistaken for a
    // cancel.
    return at < 0 ? (WORD)0 : (WORD)at;
}

// Makes the bullet part of the working style: a clone of the paragraph style carries the index,
// then the word's bullet field is brought into line. Without a style nothing changes.
void epDlgParaStyle::TakeBullet(WORD bullet)
{
    const esParaStyle* style = GetStyle();
    if (!style) return;
    esParaStyle* clone = style->Clone();
    clone->m_wBullet = bullet;
    const esBultStyle* b = m_pSheet->m_bulletSheet.GetStyleObj(bullet);
    // Index 0, or one the sheet does not know, counts as kind 0.
    const int kind = bullet && b ? b->GetBulletType() : 0;
    const int at = m_pSheet->m_paraSheet.GetIndex(clone);
    if (at >= 0) m_model.SetStyleIdx((WORD)at);
    ESCOMPOS w = m_model.GetCompos();
    // The field is capped at 7, so a bullet of type 9 is stored as 7.
    w.set_bullet(std::min(kind, 7));
    m_model.SetCompos(w, nullptr, nullptr);
    // From now on this is the bullet that ApplyWord restores.
    m_wBullet = bullet;
}

void epDlgParaStyle::OnBulletChange()
{
    const int s = Selection(this, IDC_PS_BULLET);
    const int kind = m_model.GetCompos().bullet();
    const esParaStyle* style = GetStyle();
    // Choosing the kind already in use does nothing; IDC_PS_EDIT_BULLET is the way to edit that
    // bullet.
    if (s < 0 || s == kind || !style) return;
    std::unique_ptr<esBultStyle> made(epMakeDefaultBulletStyle(
        s, m_pSheet, m_pSheet->m_bulletSheet.GetStyleObj(style->m_wBullet), m_model.m_wFont));
    // No style could be made for this kind, so the combo goes back to the old row.
    if (!made)
    {
        Select(this, IDC_PS_BULLET, kind);
        return;
    }
    // Stays 0xFFFF for a tag, which EditBullet takes as a request for a fresh one; otherwise it
    // becomes the index in the sheet.
    WORD g = 0xFFFF;
    // A tag is made in the bullets dialog; anything else joins the sheet first.
    if (!made->IsParaTag())
    {
        // release() gives up the style to the sheet's list; made is empty afterwards and must not
        // be used.
        const int at = m_pSheet->m_bulletSheet.GetIndex(made.release());
        g = at < 0 ? (WORD)0 : (WORD)at;
    }
    // Index 0 is no bullet, so there is nothing to edit and the dialog is skipped.
    if (g != 0)
    {
        g = EditBullet(g);
        if (g == 0xFFFF)
        {
            // After a cancel the paragraph style is untouched, and the combo must show its kind
            // again.
            Select(this, IDC_PS_BULLET, kind);
            return;
        }
    }
    if (g == 0 && style->m_wBullet == 0) return;
    TakeBullet(g);
    UpdateData(FALSE);
    ShowPreview();
    // Read back from the model, because the bullet dialog may have ended with another kind than
    // the one chosen.
    Select(this, IDC_PS_BULLET, m_model.GetCompos().bullet());
    UpdateControls();
}

void epDlgParaStyle::OnEditBulletClicked()
{
    const esParaStyle* style = GetStyle();
    if (Selection(this, IDC_PS_BULLET) == 0 || !style || !style->m_wBullet) return;
    const WORD a = style->m_wBullet;
    const WORD r = EditBullet(a);
    // A cancel or the same index leaves the paragraph style alone. An edited result of 0 differs
    // from a, so it does remove the bullet.
    if (r != 0xFFFF && r != a) TakeBullet(r);
    Select(this, IDC_PS_BULLET, m_model.GetCompos().bullet());
    UpdateData(FALSE);
    ShowPreview();
    UpdateControls();
}

void epDlgParaStyle::OnParagraph()
{
    if (!m_pSheet) return;
    esPropManager bag(m_pSheet);
    m_model.LoadProp(&bag, 0);
    // With nothing loaded there is nothing to show, and the dialog is not opened.
    if (bag.IsEmpety()) return;
    // The genre serves as the dialog's mode, which decides whether the ApplyTo list is shown.
    epDlgPara dialog(m_model.GetCompos().genre(), this);
    dialog.SetPropManager(&bag);
    if (RunModalDialog(&dialog) != IDOK) return;
    // The pages write only into the bag; the model takes the values over here, after IDOK.
    m_model.SaveProp(&bag, 2);
    ShowPreview();
    UpdateControls();
}

// Switches the first-line (20752) or hanging (20785) indent on or off. The two share one special
// value, so switching one on replaces the other in a single click.
void epDlgParaStyle::ChangeIndent(UINT item)
{
    const esParaStyle* style = GetStyle();
    const esIndentStyle* indent = style ? m_pSheet->m_indentSheet.GetStyleObj(style->m_wIndent) : nullptr;
    if (!style || !indent) return;
    esIndentStyle* clone = indent->Clone();
    esParaStyle* paraClone = style->Clone();
    const BOOL hanging = style->IsHanging();
    if (item == 20752)
    {
        // A first-line indent already there goes to 0; with none, or with a hanging one, the value
        // becomes -200.
        clone->m_nSpecial = (hanging || clone->m_nSpecial == 0) ? kPdIndent : (short)0;
        paraClone->Remove(2);
    }
    else
    {
        // The mirror case: a hanging indent goes to 0, anything else becomes -200 and hanging.
        clone->m_nSpecial = (hanging && clone->m_nSpecial != 0) ? (short)0 : kPdIndent;
        paraClone->Set(2, clone->m_nSpecial != 0);
    }
    // The indent is placed in its sheet first, because the paragraph clone has to hold its index
    // before it is indexed itself.
    const int at = m_pSheet->m_indentSheet.GetIndex(clone);
    if (at >= 0) paraClone->m_wIndent = (WORD)at;
    const int p = m_pSheet->m_paraSheet.GetIndex(paraClone);
    if (p >= 0) m_model.SetStyleIdx((WORD)p);
}

// Applies one change item to the two clones made by OnChangeNotify; an unknown item leaves both as
// they were. Placing the clones in the sheet is left to the caller, except for the bullet and its
// font in item 20500.
void epDlgParaStyle::ChangeFont(UINT item, long value, esFont* font, esParaStyle* style)
{
    // Only the value 1 sets the flag; any other value clears it.
    auto flag = [&](DWORD bit)
    { font->m_dwFlags = value == 1 ? font->m_dwFlags | bit : font->m_dwFlags & ~bit; };
    switch (item)
    {
    case 20482:
        font->m_nHeight = (int)value;
        break;
    case 20483:
        font->SetColor((DWORD)value);
        break;
    case 20492:
        flag(ES_FONT_SHADOW);
        break;
    case 20493:
        flag(ES_FONT_HOLLOW);
        break;
    case 20494:
        flag(ES_FONT_EMBOSS);
        break;
    case 20511:
        flag(ES_FONT_ENGRAVE);
        break;
    case 20498:
        font->m_wRefFont1 = font->m_wFontID = (WORD)value;
        break;
    case 20499:
        font->m_wRefFont2 = (WORD)value;
        break;
    case 20500:
    {
        const DWORD bits = ((DWORD)value & 3) << 16;
        // The mask clears bits 0 and 1 together with 16 and 17, but only the upper pair is set
        // again: flags 0x10001 with value 2 become 0x20000.
        font->m_dwFlags = (font->m_dwFlags & ~(DWORD)0x30003) | bits;
        // The bullet follows the text's bold and italic.
        const esBultStyle* bullet =
            style->m_wBullet ? m_pSheet->m_bulletSheet.GetStyleObj(style->m_wBullet) : nullptr;
        const esFont* bulletFont = bullet ? m_pSheet->GetStyleObj(bullet->m_wFont) : nullptr;
        if (bullet && bulletFont)
        {
            // Built from the inside out: the bullet's font gets its index, then the bullet that
            // refers to it, then the paragraph clone that refers to the bullet. If an index cannot
            // be had, the old reference stays.
            esFont* fontClone = bulletFont->Clone();
            fontClone->m_dwFlags = (fontClone->m_dwFlags & ~(DWORD)0x30003) | bits;
            esBultStyle* bulletClone = bullet->Clone();
            const int f = m_pSheet->GetIndex(fontClone);
            if (f >= 0) bulletClone->m_wFont = (WORD)f;
            const int b = m_pSheet->m_bulletSheet.GetIndex(bulletClone);
            if (b >= 0) style->m_wBullet = (WORD)b;
        }
        break;
    }
    case 20744:
        style->SetHorzAlign((int)value);
        break;
    case 20763:
        // Levels stay within 0 to 7, so a step past either end changes nothing.
        style->SetLevel(std::min(7, style->GetLevel() + 1));
        break;
    case 20764:
        style->SetLevel(std::max(0, style->GetLevel() - 1));
        break;
    default:
        break;
    }
}

// The toolbar, the colour button and the font controls all come through here. Styles in the sheet
// are not edited in place: the change goes into clones, and the model is pointed at the indexes
// these get. FALSE means there is no style or font to work on.
BOOL epDlgParaStyle::OnChangeNotify(UINT item, long value)
{
    const esParaStyle* style = GetStyle();
    const esFont* font = GetFont();
    if (!style || !font) return FALSE;
    if (item == 20752 || item == 20785)
        ChangeIndent(item);
    else
    {
        esParaStyle* styleClone = style->Clone();
        esFont* fontClone = font->Clone();
        ChangeFont(item, value, fontClone, styleClone);
        const int f = m_pSheet->GetIndex(fontClone);
        // A negative index leaves the model with its former font; the paragraph style is treated
        // the same way.
        if (f >= 0) m_model.m_wFont = (WORD)f;
        const int p = m_pSheet->m_paraSheet.GetIndex(styleClone);
        if (p >= 0) m_model.SetStyleIdx((WORD)p);
        if (item == 20763 || item == 20764)
        {
            ESCOMPOS w = m_model.GetCompos();
            // Fetched again through the model, since style still points at the paragraph style
            // from before the change. The word and the level combo then follow the level that was
            // really stored.
            w.set_level(GetStyle() ? GetStyle()->GetLevel() : w.level());
            m_model.SetCompos(w, nullptr, nullptr);
            Select(this, IDC_PS_LEVEL, w.level());
        }
    }
    ShowPreview();
    UpdateControls();
    return TRUE;
}

// The row number is the value: ChangeFont shifts it into the font's style bits.
void epDlgParaStyle::OnStyleChange()
{
    const int s = Selection(this, IDC_PS_STYLE);
    if (s >= 0) OnChangeNotify(20500, s);
}

void epDlgParaStyle::OnAsianChange()
{
    WORD id = 0;
    // Without a font id for the selection the working font stays as it is.
    if (m_asian.GetSelFontID(id)) OnChangeNotify(20498, id);
}

void epDlgParaStyle::OnLatinChange()
{
    WORD id = 0;
    if (m_latin.GetSelFontID(id)) OnChangeNotify(20499, id);
}

// Gives the Asian text the Latin face. The box is set first, then OnChangeNotify makes the change
// in the font; nothing happens when the Latin box has no font selected.
void epDlgParaStyle::OnAsianSame()
{
    WORD id = 0;
    if (!m_latin.GetSelFontID(id)) return;
    m_asian.SelectFontID(id);
    OnChangeNotify(20498, id);
}

void epDlgParaStyle::OnLatinSame()
{
    WORD id = 0;
    if (!m_asian.GetSelFontID(id)) return;
    m_latin.SelectFontID(id);
    OnChangeNotify(20499, id);
}

void epDlgParaStyle::OnSizeChange()
{
    const int size = m_size.GetFontSizeFromSel();
    if (size >= 1) OnChangeNotify(20482, size);
}

void epDlgParaStyle::OnSizeEdit()
{
    // Runs at each keystroke, so text that gives no size of at least 1, such as an emptied box, is
    // ignored and the font keeps its last size.
    const int size = m_size.GetFontSizeFromText(FALSE);
    if (size >= 1) OnChangeNotify(20482, size);
}

void epDlgParaStyle::OnEffect(UINT id)
{
    // The message map's range lets only the effect boxes in, and the last case stands for the
    // shadow.
    const UINT item = id == IDC_PS_EMBOSS    ? 20494
                      : id == IDC_PS_IMPRINT ? 20511
                      : id == IDC_PS_OUTLINE ? 20493
                                             : 20492;
    OnChangeNotify(item, GetButtonCheck(id, TRUE) == 1 ? 1 : 0);
}

void epDlgParaStyle::OnMeasureItem(int id, LPMEASUREITEMSTRUCT item)
{
    if (!epMeasureChildItem(id, item, epAttachedChild(IDC_PS_ASIAN, m_asian),
                            epAttachedChild(IDC_PS_LATIN, m_latin), epAttachedChild(IDC_PS_SIZE, m_size)))
        xDialog::OnMeasureItem(id, item);
}

// A failed UpdateData keeps the dialog open. Otherwise the word is taken fresh from UpdateCompos,
// its columns are cleared, and the heading is set once more to match it before the dialog closes.
void epDlgParaStyle::OnOK()
{
    if (!UpdateData(TRUE)) return;
    ESCOMPOS w = m_model.UpdateCompos(m_pSheet);
    w.set_columns(0);
    ApplyWord(w, -1, TRUE);
    EndDialog(IDOK);
}
