// The background page of the paragraph dialog.
#include "app/dialogs/text/eptabbackround.h"
#include "app/dialogs/controls/epitemrect.h"
#include "app/dialogs/controls/epchilditems.h"
#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/dialogs/controls/eppropitems.h"
#include "app/dialogs/text/epminipreview.h"
#include "app/shell/services/epdialogtemplate.h"
#include "platform/user/include/user_dlgtext.h"

#include <algorithm>

#include "app/dialogs/text/epdlgsymbol.h"
#include "base/zsystem.h"
#include "document/core/ephost.h"
#include "document/core/escolorset.h"
#include "document/core/esobject.h"
#include "document/core/esprop.h"
#include "document/core/essettings.h"
#include "document/doc/esminidoc.h"
#include "document/para/espara.h"
#include "document/style/esblockstyle.h"
#include "document/style/esfont.h"
#include "document/style/esfontlist.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "graphics/render/gdc.h"
#include "ui/controls/xmemdc.h"
#include "ui/controls/xvisualcontrol.h"

namespace
{
constexpr WORD kBgGroup = 0x5200;
constexpr DWORD kBgPreviewBack = 0xFF02;
constexpr int kBgPreviewWidth = 48000;
constexpr int kBgPreviewHeight = 2000;
constexpr const WCHAR* kBgPreviewFile = u"preview\\unitc.dt";

// The values last chosen for a frame or a pattern: offered again while the program runs.
struct BlockDefaults
{
    // The initial values serve until CommitBlockDefaults replaces them with what the user chose.
    // LoadColours, LoadFrame and LoadChecksAndMargins use them for items the group lacks.
    int hatchStyle = 8;
    DWORD hatchColour = 0xFF01;
    int lineType = 0;
    int lineWidth = 25;
    DWORD character = 126;
    int fontId = -1; // the style sheet's font 0 on first use
    int size = 250;
    DWORD frameColour = 0xFF04;
    int shadow = 0, round = 1, crossFirst = 0, crossLast = 0, autoClose = 0;
    int insideLR = 200, insideTB = 100;
    int withIndent = 0;
};
// Shared by every instance of the page in the process, so a value committed in one dialog is
// offered in the next.
BlockDefaults g_blockDefaults;

constexpr DWORD kBgCheck = WS_TABSTOP | BS_AUTO3STATE;

// Tab order is template order. The frame's line and character controls share one place (only
// one set shows); the group boxes come last so that clicks reach the controls.
#include "app/dialogs/text/eptabbackround.dlg.h"

// The check boxes, their items and their remembered values.
struct Check
{
    int control;
    WORD item;
    // A pointer to member lets one loop fetch the remembered value of any box from
    // g_blockDefaults.
    int BlockDefaults::*value;
};
const Check kBgChecks[] = {{IDC_BACK_SHADOW, 0x5219, &BlockDefaults::shadow},
                           {IDC_BACK_ROUND, 0x521A, &BlockDefaults::round},
                           {IDC_BACK_CROSS_FIRST, 0x521C, &BlockDefaults::crossFirst},
                           {IDC_BACK_CROSS_LAST, 0x521D, &BlockDefaults::crossLast},
                           {IDC_BACK_AUTO_CLOSE, 0x521E, &BlockDefaults::autoClose},
                           {IDC_BACK_WITH_INDENT, 0x521B, &BlockDefaults::withIndent}};

// Names the items held as DWORD: the four colours, the frame character and its font. Reading,
// adding and updating all ask here, because the group has separate int and DWORD forms; a new
// DWORD item has to be listed or it would be handled as an int.
bool IsDWordItem(WORD id)
{
    return id == 0x5201 || id == 0x5202 || id == 0x5205 || id == 0x5213 || id == 0x5214 || id == 0x5215;
}

// The item, added when missing: with a remembered value modified (state 0), else as 0 (state 1).
// added tells whether it was missing.
esPropItem* Ensure(esPropGroup* group, WORD id, bool remembered, DWORD value, bool& added)
{
    // An existing item is returned untouched with its own state, so the caller must still test for
    // state 1 before showing its value as common to all paragraphs.
    esPropItem* item = group->Find(id);
    added = item == nullptr;
    if (item) return item;
    // The casts choose the overload, and with it the type in which the value is stored. The item
    // counts as changed, so Modified finds it later.
    if (remembered) return IsDWordItem(id) ? group->UpdateItem(id, value, 1) : group->UpdateItem(id, (int)value, 1);
    item = IsDWordItem(id) ? group->AddItem(id, (DWORD)0) : group->AddItem(id, 0);
    // State 1 keeps a filler 0 from passing for a choice of the user: Modified skips it.
    if (item) item->SetModifyState(1);
    return item;
}

// Gives the item only in state 0, that is, changed on the page or added from a remembered value.
// Null covers a missing group, a missing item and an unchanged one alike.
esPropItem* Modified(esPropGroup* group, WORD id)
{
    esPropItem* item = group ? group->Find(id) : nullptr;
    return item && item->GetModifyState() == 0 ? item : nullptr;
}

// DWORD values pass through int and are cast back by the callers, which keeps all 32 bits. A null
// item gives 0.
int ValueOf(esPropItem* item)
{
    return item ? (IsDWordItem(item->GetID()) ? (int)item->GetDWordValue() : item->GetIntValue()) : 0;
}
} // namespace

// Most input does not come through this map. OnCommand turns lists, frame buttons and check boxes
// into OnChangeNotify calls, which is also where the notify ids of the colour buttons and edits
// are handled. From there a change goes into the group and then into the preview.
BEGIN_MESSAGE_MAP(epTabBackround, epMiniPreviewPage)
ON_BN_CLICKED(IDC_BACK_CHAR_PICK, OnPickPatternChar)
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

epTabBackround::epTabBackround(CWnd* parent) : epMiniPreviewPage(IDD_PARA_BACKGROUND, parent, kBgPreviewBack)
{
    epRegisterDialogTemplateOnce<kBgTemplate>(IDD_PARA_BACKGROUND);
    // The starting face for the frame character, used until LoadFrame finds the item's font or the
    // user picks one. The copy includes the terminating zero.
    const WCHAR face[] = u"宋体";
    std::copy(std::begin(face), std::end(face), m_charFont.lfFaceName);
    m_charFont.lfWeight = FW_NORMAL;
    m_charFont.lfCharSet = DEFAULT_CHARSET;
}

epTabBackround::~epTabBackround()
{
    // The page owns this font; UpdatePatternFont creates it.
    if (m_hCharFont) ::DeleteObject(m_hCharFont);
}

// Also sets fontId back to -1, so the next LoadFrame takes the font from the style sheet again.
void epTabBackround::ResetDefaults()
{
    g_blockDefaults = BlockDefaults{};
}

void epTabBackround::DoDataExchange(CDataExchange* dx)
{
    // DDX_Control attaches the members to their windows, so calls that need a control's window
    // have to wait until this has run once.
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_BACK_FILL, m_fill);
    DDX_Control(dx, IDC_BACK_HLINE, m_hline);
    DDX_Control(dx, IDC_BACK_DASH, m_dash);
    DDX_Control(dx, IDC_BACK_BORDER, m_border);
    DDX_Control(dx, IDC_BACK_HLINE_STYLE, m_hlineStyle);
    DDX_Control(dx, IDC_BACK_LINE_TYPE, m_lineType);
    DDX_Control(dx, IDC_BACK_PATTERN, m_pattern);
    DDX_Control(dx, IDC_BACK_LINE_WIDTH, m_lineWidth);
    DDX_Control(dx, IDC_BACK_SIZE, m_size);
    DDX_Control(dx, IDC_BACK_INSIDE_LR, m_insideLR);
    DDX_Control(dx, IDC_BACK_INSIDE_TB, m_insideTB);
    DDX_Control(dx, IDC_BACK_ABOVE, m_above);
    DDX_Control(dx, IDC_BACK_BELOW, m_below);
}

BOOL epTabBackround::OnInitDialog()
{
    m_lineWidth.Format(1, 200, 0, 2, TRUE, -1);
    m_size.Format(100, 1000, 0, 2, TRUE, -1);
    xDialog::OnInitDialog();
    for (xNumEdit* edit : {&m_insideLR, &m_insideTB, &m_above, &m_below}) edit->Format(0, 5000, 0, 2, TRUE, -1);
    m_lineWidth.Format(1, 200, 0, 2, TRUE, -1);
    m_size.Format(100, 1000, 0, 2, TRUE, -1);
    // Each list is given the item it edits. OnCommand later asks it for that id and so needs no
    // table of its own.
    m_hlineStyle.InitItems(0x521F);
    m_lineType.InitItems(0x5211);
    m_pattern.InitItems(0x5204);
    const struct
    {
        xNumEdit* edit;
        WORD item;
    } edits[] = {{&m_lineWidth, 0x5212}, {&m_size, 0x5216}, {&m_insideLR, 0x5217},
                 {&m_insideTB, 0x5218},  {&m_above, 0x5220}, {&m_below, 0x5221}};
    // The edits get their item ids, all of which lie in the ranges that OnChangeNotify accepts.
    for (const auto& e : edits) e.edit->SetID(e.item);
    // A colour of 0 stands for "none" throughout the page, and these three may be without one. The
    // border button gets no such choice.
    for (xColorButton* b : {&m_fill, &m_hline, &m_dash}) b->EnableNoneButton(TRUE, u"");
    m_fill.SetNotifyProtocol(0x5201);
    m_hline.SetNotifyProtocol(0x5202);
    m_dash.SetNotifyProtocol(0x5205);
    m_border.SetNotifyProtocol(0x5213);
    OpenPreview(IDC_BACK_PREVIEW, kBgPreviewWidth, kBgPreviewHeight, kBgPreviewFile);
    // Before a group is loaded there is no frame, so the controls for frames start hidden.
    UpdateBackgroundControls(0);
    return TRUE;
}

// Reads m_pLoading, because m_pGroup is null during loading so that notifications from the
// controls write nothing.
void epTabBackround::LoadColours()
{
    esPropGroup* g = m_pLoading;
    bool added = false;
    esPropItem* fill = Ensure(g, 0x5201, false, 0, added);
    // A missing colour and one that differs between paragraphs both show as 0, no colour. Only a
    // common value (state 1) is displayed.
    m_fill.InitColor(added || fill->GetModifyState() != 1 ? 0 : fill->GetDWordValue());
    if (!added && fill->GetModifyState() == 1) m_pattern.SetBackColor(fill->GetDWordValue(), FALSE);
    esPropItem* hline = Ensure(g, 0x5202, false, 0, added);
    m_hline.InitColor(added || hline->GetModifyState() != 1 ? 0 : hline->GetDWordValue());
    esPropItem* hstyle = Ensure(g, 0x521F, false, 0, added);
    // Three cases: a missing style selects entry 0, a common one selects its own entry, and
    // differing ones select nothing (-1).
    m_hlineStyle.SetCurSel(added ? 0 : hstyle->GetModifyState() == 1 ? hstyle->GetIntValue() : -1);
    // A missing pattern colour is filled with the remembered one, so turning the pattern on has a
    // colour to start from.
    esPropItem* dash = Ensure(g, 0x5205, true, g_blockDefaults.hatchColour, added);
    if (added || dash->GetModifyState() == 1)
    {
        m_dash.InitColor(dash->GetDWordValue());
        m_pattern.SetForeColor(dash->GetDWordValue(), FALSE);
    }
    // Has to follow the block above, which may have put a colour on the button. Unless the pattern
    // is on for all, the button shows none, while the item and the pattern list keep the colour.
    esPropItem* on = epSingleItem(g, 0x5203);
    if (!on || on->GetIntValue() != 1) m_dash.InitColor(0);
    esPropItem* style = Ensure(g, 0x5204, true, (DWORD)g_blockDefaults.hatchStyle, added);
    m_pattern.SetCurSel(added || style->GetModifyState() == 1 ? style->GetIntValue() : -1);
}

void epTabBackround::LoadFrame()
{
    esPropGroup* g = m_pLoading;
    bool added = false;
    esPropItem* type = Ensure(g, 0x5210, false, 0, added);
    // -1 stands for paragraphs with different frames; UpdateBackgroundControls then hides the
    // controls of both frame kinds.
    m_nFrame = type->GetModifyState() == 1 ? type->GetIntValue() : -1;
    esPropItem* lineType = Ensure(g, 0x5211, true, (DWORD)g_blockDefaults.lineType, added);
    // Where the paragraphs differ the control is left as it is, and the item keeps its state. The
    // width, size and colour below follow the same rule.
    if (added || lineType->GetModifyState() == 1) m_lineType.SetCurSel(lineType->GetIntValue());
    esPropItem* width = Ensure(g, 0x5212, true, (DWORD)g_blockDefaults.lineWidth, added);
    if (added || width->GetModifyState() == 1) m_lineWidth.SetValue(width->GetIntValue());
    esFontList* fonts = esSetting::m_pFontList;
    // Resolved at the first load, because the font comes from the style sheet of the loaded bag.
    // Without a sheet or a font 0, id 0 is remembered.
    if (g_blockDefaults.fontId < 0)
    {
        esStyleSheet* sheet = m_pManager ? m_pManager->GetSheet() : nullptr;
        const esFont* font0 = sheet ? sheet->GetStyleObj(0) : nullptr;
        g_blockDefaults.fontId = font0 ? font0->m_wFontID : 0;
    }
    esPropItem* font = Ensure(g, 0x5215, true, (DWORD)g_blockDefaults.fontId, added);
    // The states 0 and 1 both mean that one font id is known; a higher state means that the fonts
    // differ.
    const bool fontKnown = added || font->GetModifyState() <= 1;
    if (fontKnown && fonts)
    {
        const zwstr face = fonts->GetFontName((WORD)font->GetDWordValue(), 0);
        if (!face.IsEmpty())
        {
            // The whole name is zeroed first and at most LF_FACESIZE - 1 (31) characters are
            // copied, so it stays terminated and keeps no tail of a longer name.
            std::fill(std::begin(m_charFont.lfFaceName), std::end(m_charFont.lfFaceName), 0);
            std::copy(face.GetString(), face.GetString() + std::min(face.GetLength(), LF_FACESIZE - 1), m_charFont.lfFaceName);
        }
    }
    esPropItem* ch = Ensure(g, 0x5214, true, g_blockDefaults.character, added);
    // The character is shown only with a known font, since in another font the same code can be a
    // different sign.
    if (fontKnown && (added || ch->GetModifyState() == 1)) ShowChar(ch->GetDWordValue());
    esPropItem* size = Ensure(g, 0x5216, true, (DWORD)g_blockDefaults.size, added);
    if (added || size->GetModifyState() == 1) m_size.SetValue(size->GetIntValue());
    esPropItem* colour = Ensure(g, 0x5213, true, g_blockDefaults.frameColour, added);
    if (added || colour->GetModifyState() == 1) m_border.InitColor(colour->GetDWordValue());
}

void epTabBackround::LoadChecksAndMargins()
{
    esPropGroup* g = m_pLoading;
    bool added = false;
    for (const Check& c : kBgChecks)
    {
        esPropItem* item = Ensure(g, c.item, true, (DWORD)(g_blockDefaults.*c.value), added);
        // A box gets 0 or 1 for a common or newly added value and 2 where the paragraphs differ.
        SetButtonCheck(c.control, added || item->GetModifyState() == 1 ? (item->GetIntValue() ? 1 : 0) : 2);
    }
    const struct
    {
        WORD item;
        xNumEdit* edit;
        // The spaces above and below have no remembered value and start at 0 when missing; the two
        // inside margins start from the last ones used.
        int value;
    } margins[] = {{0x5217, &m_insideLR, g_blockDefaults.insideLR},
                   {0x5218, &m_insideTB, g_blockDefaults.insideTB},
                   {0x5220, &m_above, 0},
                   {0x5221, &m_below, 0}};
    for (const auto& m : margins)
    {
        esPropItem* item = Ensure(g, m.item, true, (DWORD)m.value, added);
        if (added || item->GetModifyState() == 1) m.edit->SetValue(item->GetIntValue());
    }
}

void epTabBackround::LoadBlockGroup(esPropManager* manager)
{
    esPropGroup* group = manager ? manager->FindGroup(kBgGroup) : nullptr;
    if (!group) return;
    // Set before loading, because LoadFrame takes the style sheet from it.
    m_pManager = manager;
    // The controls report what is set here; nothing is written until the group is bound.
    m_pGroup = nullptr;
    // The three loaders work on this pointer, which is valid only until they are done. They also
    // add missing items, so the group is complete before it is bound.
    m_pLoading = group;
    LoadColours();
    LoadFrame();
    LoadChecksAndMargins();
    m_pLoading = nullptr;
    const int frame = m_nFrame;
    // The buttons stand for 0 none, 1 line and 2 characters. For -1 no button is set.
    if (frame >= 0 && frame <= 2)
        CheckRadioButton(IDC_BACK_LINEAR, IDC_BACK_NONE, frame == 0 ? IDC_BACK_NONE : frame == 1 ? IDC_BACK_LINEAR : IDC_BACK_LACES);
    m_pGroup = group;
    // Needs the face that LoadFrame stored in m_charFont. The rebuild after it needs m_pGroup, so
    // both come after the binding.
    UpdatePatternFont();
    RebuildPreviewBlock();
}

void epTabBackround::ShowChar(DWORD c)
{
    // Codes below 32 are control characters and leave the box empty. The code is cut to one 16-bit
    // unit.
    const WCHAR text[2] = {(WCHAR)c, 0};
    SetDlgItemText(IDC_BACK_CHAR, c >= 32 ? text : u"");
}

void epTabBackround::UpdatePatternFont()
{
    if (m_hCharFont) ::DeleteObject(m_hCharFont);
    // The height is set in a copy, so m_charFont stays a description of the face alone. A negative
    // height asks for the character height without the internal leading.
    LOGFONTW lf = m_charFont;
    lf.lfHeight = -zPixel(18);
    m_hCharFont = ::CreateFontIndirectW(&lf);
    if (CWnd* edit = GetDlgItem(IDC_BACK_CHAR)) edit->SendMessage(WM_SETFONT, (WPARAM)m_hCharFont, TRUE);
}

// The parameter is the frame kind. With 1 the line type and width show, with 2 the character, its
// button and size; with 0 or -1 neither set does. Showing one set always hides the other, as they
// occupy the same place.
void epTabBackround::UpdateBackgroundControls(int t)
{
    EnableDlgItem(IDC_BACK_PATTERN, m_dash.GetColor() != 0);
    EnableDlgItem(IDC_BACK_HLINE_STYLE, m_hline.GetColor() != 0);
    for (UINT id : {IDC_BACK_LINE_TYPE_LABEL, IDC_BACK_LINE_WIDTH_LABEL, IDC_BACK_LINE_TYPE, IDC_BACK_LINE_WIDTH})
        VisibleDlgItem(id, t == 1);
    for (UINT id : {IDC_BACK_CHAR_LABEL, IDC_BACK_SIZE_LABEL, IDC_BACK_CHAR_PICK, IDC_BACK_CHAR, IDC_BACK_SIZE})
        VisibleDlgItem(id, t == 2);
    for (UINT id : {IDC_BACK_CROSS_FIRST, IDC_BACK_CROSS_LAST, IDC_BACK_AUTO_CLOSE, IDC_BACK_ROUND}) VisibleDlgItem(id, t > 0);
    for (UINT id : {IDC_BACK_SHADOW, IDC_BACK_BORDER}) VisibleDlgItem(id, t == 1 || t == 2);
    // The indent matters only when something is drawn: a frame, a pattern or a fill.
    EnableDlgItem(IDC_BACK_WITH_INDENT, t == 1 || t == 2 || m_dash.GetColor() != 0 || m_fill.GetColor() != 0);
}

// Runs after loading and after each accepted change. Without a preview or a group the sample is
// skipped, but the controls are still updated at the end.
void epTabBackround::RebuildPreviewBlock()
{
    esCell* cell = m_pPreview && m_pGroup ? m_pPreview->GetMainTable()->GetFirstCell() : nullptr;
    if (cell)
    {
        // A new block of every value the page shows (loaded alike or set here; values that still
        // differ are left out), which every paragraph of the sample points to.
        esStyleSheet* sheet = m_pPreview->GetStyleSheet();
        auto* block = new esBlockStyle();
        block->SaveProp(sheet, m_pGroup, 1);
        const int index = sheet->m_blockSheet.GetIndex(block);
        // The sample changes only for an index above 0; otherwise the loop has no first line and
        // the paragraphs keep their blocks.
        for (esTextLine* line = index > 0 ? cell->GetFirst() : nullptr; line; line = line->m_pNext)
        {
            if (!line->isKindOf(esPara::ID())) continue;
            auto* para = static_cast<esPara*>(line);
            const esParaStyle* style = para->GetStyle(sheet);
            // Paragraphs refer to styles by index, so several may share one. A copy is changed
            // instead, and the paragraph is pointed to the index the sheet gives for it.
            esParaStyle* copy = style ? style->Clone() : new esParaStyle();
            copy->m_wBlock = (WORD)index;
            const int at = sheet->m_paraSheet.GetIndex(copy);
            if (at >= 0 && para->ResetParaSIdx((WORD)at, nullptr)) para->SetModifiedFlags(0);
        }
    }
    UpdateBackgroundControls(m_nFrame);
}

// Takes an item id and its new value, stores it, and refreshes the preview. Ids other than the
// page's items are ignored, as is everything while no group is bound. The result is 0 in each
// case.
BOOL epTabBackround::OnChangeNotify(UINT id, long value)
{
    if (!m_pGroup) return 0;
    const WORD item = (WORD)id;
    if (item == 0x5205)
    {
        // No colour turns the pattern off and keeps the colour it had.
        if (value) m_pGroup->UpdateItem(item, (DWORD)value, 1);
        if (value) m_pattern.SetForeColor((DWORD)value, TRUE);
        // The switch 0x5203 has no control of its own and follows the colour: a value of 0 writes
        // 0, any other colour writes 1.
        m_pGroup->UpdateItem(0x5203, value ? 1 : 0, 1);
    }
    else if (IsDWordItem(item))
    {
        // Unlike the pattern colour, these items store a 0 as it is.
        m_pGroup->UpdateItem(item, (DWORD)value, 1);
        if (item == 0x5201) m_pattern.SetBackColor((DWORD)value, TRUE);
    }
    else if (item == 0x5204 || (item >= 0x5210 && item <= 0x5212) || (item >= 0x5216 && item <= 0x5221))
        m_pGroup->UpdateItem(item, (int)value, 1);
    else
        return 0;
    // Must precede the rebuild, which shows and hides controls by m_nFrame.
    if (item == 0x5210) m_nFrame = (int)value;
    RebuildPreviewBlock();
    Redraw();
    return 0;
}

// Handles the lists, frame buttons and check boxes of the page and returns TRUE for them; other
// commands go on to xDialog.
BOOL epTabBackround::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (code == CBN_SELCHANGE && (id == IDC_BACK_HLINE_STYLE || id == IDC_BACK_LINE_TYPE || id == IDC_BACK_PATTERN))
    {
        const int sel = (int)SendDlgItemMessage(id, CB_GETCURSEL, 0, 0);
        const int notify = id == IDC_BACK_HLINE_STYLE ? m_hlineStyle.GetNotifyID()
                           : id == IDC_BACK_LINE_TYPE ? m_lineType.GetNotifyID()
                                                      : m_pattern.GetNotifyID();
        // -1 means that nothing is selected and must not reach the group as a value.
        if (sel >= 0) OnChangeNotify((UINT)notify, sel);
        return TRUE;
    }
    if (code == BN_CLICKED && (id == IDC_BACK_NONE || id == IDC_BACK_LINEAR || id == IDC_BACK_LACES))
    {
        // A local copy is passed on, so m_nFrame changes only when OnChangeNotify accepts the
        // value with a group bound.
        int frame = m_nFrame;
        UpdateRadioValue(IDC_BACK_NONE, frame);
        OnChangeNotify(0x5210, frame);
        return TRUE;
    }
    for (const Check& c : kBgChecks)
        if (code == BN_CLICKED && (int)id == c.control)
        {
            OnChangeNotify(c.item, GetButtonCheck(id, TRUE));
            return TRUE;
        }
    return xDialog::OnCommand(wParam, lParam);
}

void epTabBackround::OnPickPatternChar()
{
    epDlgSymbol symbol(0, this);
    symbol.SetFontName(m_charFont.lfFaceName);
    // Cancelling, or a code below 32, leaves font, character and items as they were.
    if (symbol.DoModal() != IDOK || symbol.GetSelChar() < 32) return;
    const zwstr face = symbol.GetFontName();
    std::fill(std::begin(m_charFont.lfFaceName), std::end(m_charFont.lfFaceName), 0);
    std::copy(face.GetString(), face.GetString() + std::min(face.GetLength(), LF_FACESIZE - 1), m_charFont.lfFaceName);
    // The font is replaced first, so the box already has the right face when the character appears
    // in it.
    UpdatePatternFont();
    ShowChar(symbol.GetSelChar());
    OnChangeNotify(0x5214, (long)symbol.GetSelChar());
    esFontList* fonts = esSetting::m_pFontList;
    // The font is a second item, stored as an id of the font list. Each of the two notifications
    // rebuilds the preview, so it is complete after this one; without a font list only the
    // character is stored.
    if (fonts) OnChangeNotify(0x5215, (long)fonts->GetFontID(face, nullptr));
}

BOOL epTabBackround::CheckDDX()
{
    if (!xDialog::CheckDDX()) return FALSE;
    // Hidden edits are skipped: with a character frame the line width cannot be seen, so the user
    // could not correct it.
    for (xNumEdit* edit : {&m_lineWidth, &m_size, &m_insideLR, &m_insideTB, &m_above, &m_below})
        if (edit->IsWindowVisible() && !edit->IsValidState(TRUE)) return FALSE;
    return TRUE;
}

// Copies the changed values of the bound group into g_blockDefaults for later dialogs. Values in
// other states are passed over, so opening the page on existing text does not replace what was
// remembered. It has to run while the group is still alive.
void epTabBackround::CommitBlockDefaults()
{
    esPropGroup* g = m_pGroup;
    if (!g) return;
    BlockDefaults& d = g_blockDefaults;
    esPropItem* pattern = Modified(g, 0x5203);
    // An untouched switch counts as on, so a changed style or colour is remembered then too. With
    // the pattern turned off both keep their old values.
    const bool patternOn = !pattern || pattern->GetIntValue() == 1;
    if (patternOn)
    {
        if (esPropItem* i = Modified(g, 0x5204)) d.hatchStyle = ValueOf(i);
        if (esPropItem* i = Modified(g, 0x5205)) d.hatchColour = (DWORD)ValueOf(i);
    }
    esPropItem* type = Modified(g, 0x5210);
    // The frame kind is read as two bits: 1 keeps the line values, 2 the character values, 0
    // neither. An unchanged kind becomes 3, so changes of either set are kept.
    const int f = type ? type->GetIntValue() : 3;
    if (f & 1)
    {
        if (esPropItem* i = Modified(g, 0x5211)) d.lineType = ValueOf(i);
        if (esPropItem* i = Modified(g, 0x5212)) d.lineWidth = ValueOf(i);
    }
    if (f & 2)
    {
        // The character goes with its font.
        if (esPropItem* i = Modified(g, 0x5214))
        {
            d.character = (DWORD)ValueOf(i);
            // Uses Find and not Modified, so the font is remembered with the character even if
            // only the character was changed.
            if (esPropItem* font = g->Find(0x5215)) d.fontId = ValueOf(font);
        }
        if (esPropItem* i = Modified(g, 0x5216)) d.size = ValueOf(i);
    }
    if (f > 0)
    {
        const struct
        {
            WORD item;
            int BlockDefaults::*value;
        } framed[] = {{0x521A, &BlockDefaults::round}, {0x521C, &BlockDefaults::crossFirst},
                      {0x521D, &BlockDefaults::crossLast}, {0x5219, &BlockDefaults::shadow}};
        for (const auto& x : framed)
            if (esPropItem* i = Modified(g, x.item)) d.*x.value = ValueOf(i);
        if (esPropItem* i = Modified(g, 0x5213)) d.frameColour = (DWORD)ValueOf(i);
    }
    // The inside margins are remembered whatever the frame kind is.
    if (esPropItem* i = Modified(g, 0x5217)) d.insideLR = ValueOf(i);
    if (esPropItem* i = Modified(g, 0x5218)) d.insideTB = ValueOf(i);
    esPropItem* fill = g->Find(0x5201);
    const bool filled = fill && (fill->GetDWordValue() >> 24) != 0;
    if (patternOn || m_nFrame > 0 || filled)
        if (esPropItem* i = Modified(g, 0x521B)) d.withIndent = ValueOf(i);
}

RECT epTabBackround::GetPreviewRect()
{
    // The control's rectangle is used without an inset, unlike on the Asian typography page.
    return epItemRectIn(this, IDC_BACK_PREVIEW, RECT{0, 0, 0, 0});
}

void epTabBackround::DrawPreview(CDC* dc)
{
    // Drawing is left to the base class, and only once both the sample document and its control
    // exist.
    if (dc && m_pPreview && GetDlgItem(IDC_BACK_PREVIEW)) epMiniPreviewPage::DrawPreview(dc);
}

void epTabBackround::OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT item)
{
    // Windows can ask for the size of an owner-drawn combo box before WM_INITDIALOG, when
    // m_pattern is not yet attached to its window. The id is therefore paired with the member
    // here; requests for other controls go to xDialog.
    if (!epMeasureChildItem(idCtl, item, epChild(IDC_BACK_PATTERN, m_pattern)))
        xDialog::OnMeasureItem(idCtl, item);
}
