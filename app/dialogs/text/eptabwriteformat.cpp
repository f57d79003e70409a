// The text style page of the text style dialog.
#include "app/dialogs/text/eptabwriteformat.h"
#include "app/dialogs/text/epsheetdefault.h"

#include <algorithm>

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/dialogs/text/epdlgquickset.h"
#include "app/shell/services/epdialogtemplate.h"
#include "app/shell/services/epuifunc.h"
#include "document/core/eshelper.h"
#include "document/core/essettings.h"
#include "document/style/esfontlist.h"
#include "document/style/esfontsheet.h"
#include "document/style/esstylesheet.h"
#include "platform/user/include/user_dlgtext.h"
#include "ui/controls/xprofile.h"

namespace
{
constexpr WORD kWfIdsNoColour = 3246;
constexpr WORD kWfIdsFactoryQuestion = 2003;
constexpr WORD kWfIdsResetQuestion = 2004;
constexpr const WCHAR* kWfSection = u"Settings";

// Per kind: the row caption, the controls, the mask bit and the factory face and style (-1:
// the style is kept).
const struct
{
    const WCHAR* caption;
    int face, bold, italic;
    // L.C.Greek and U.C.Latin share bit 0x4, so a change to either kind reports the same thing to
    // the caller of Apply.
    DWORD mask;
    const WCHAR* factoryFace;
    int factoryBold, factoryItalic;
} kWfKinds[EP_WF_KINDS] = {
    {u"Latin", 5013, 5448, 5449, 0x1000, u"VY Math Type", -1, -1},
    {u"Asian", 5014, 5450, 5451, 0x2000, u"宋体", -1, -1},
    {u"Function", 5030, 5430, 5439, 0x1, u"VY Math Type", 0, 0},
    {u"Variable", 5031, 5431, 5440, 0x2, u"VY Math Type", 0, 1},
    {u"L.C.Greek", 5032, 5432, 5441, 0x4, u"VY Math Type", 0, 1},
    {u"U.C.Greek", 5033, 5433, 5442, 0x8, u"VY Math Type", 0, 0},
    {u"Symbol", 5034, 5434, 5443, 0x10, u"RI Zadez", 0, 0},
    {u"Number", 5035, 5435, 5444, 0x20, u"VY Math Type", 0, 0},
    {u"Vctor-Matrix", 5036, 5436, 5445, 0x40, u"VY Math Type", 1, 1},
    {u"Font Name", 5037, 5446, 5447, 0x80, u"Times New Roman", 0, 0},
    {u"U.C.Latin", 5040, 5437, 5452, 0x4, u"VY Math Type", 0, 1},
};
// The order Apply stores the kinds in.
constexpr int kWfStoreOrder[EP_WF_KINDS] = {2, 3, 4, 5, 6, 7, 8, 10, 9, 0, 1};
// The kinds the quick set face goes to: not the symbols and not the custom kinds.
constexpr int kWfQuickKinds[] = {2, 3, 4, 5, 7, 8, 10};

// Per type (math, custom 1, custom 2): the colour button, the marker check, its display flag
// bit, the profile keys and the colours of the factory and of the reset.
const struct
{
    int button, marker;
    // The three flags and the chemistry bit 0x1 together make up the low four bits of the sheet's
    // flags, which Apply rewrites as a group.
    DWORD flag;
    const WCHAR* key;
    const WCHAR* defaultKey;
    // The reset colour is the fallback for a profile that holds nothing under defaultKey; the
    // factory colour is used without asking the profile.
    DWORD factory, reset;
} kWfTypes[3] = {
    {IDC_WF_MATH_COLOR, IDC_WF_MATH_MARKER, 0x2, u"MathTypeColor", u"DefMathTypeColor", 0xFF7B4B23, 0xFF7030A0},
    {IDC_WF_CUSTOM1_COLOR, IDC_WF_CUSTOM1_MARKER, 0x4, u"CustTypeColor1", u"DefCustTypeColor1", 0xFF008000, 0xFF008000},
    {IDC_WF_CUSTOM2_COLOR, IDC_WF_CUSTOM2_MARKER, 0x8, u"CustTypeColor2", u"DefCustTypeColor2", 0xFF000080, 0xFF000080},
};

// Returns a reference to a static of esFontSheet, so an assignment through it changes the marker
// colour for the whole program and not for one sheet.
DWORD& MarkerStatic(int type)
{
    return type == 0 ? esFontSheet::g_crMathType : type == 1 ? esFontSheet::g_crCustType1 : esFontSheet::g_crCustType2;
}
// Gives a reference into the sheet, so that Apply and ApplyColours can assign through it. The
// casts to const at the reading calls pick the by-value overload below.
DWORD& DocColour(esFontSheet* sheet, int type)
{
    return type == 0 ? sheet->m_crMath : type == 1 ? sheet->m_crCustom1 : sheet->m_crCustom2;
}
DWORD DocColour(const esFontSheet* sheet, int type)
{
    return type == 0 ? sheet->m_crMath : type == 1 ? sheet->m_crCustom1 : sheet->m_crCustom2;
}

// A kind's row at y: caption, face combo, bold and italic boxes.
#define EP_WF_ROW(caption, face, bold, italic, y, faceStyle, boldStyle, italicStyle)                                    \
    {u"Static", -1, caption, 12, (y) + 2, 51, 10, SS_LEFT, 0},                                                          \
        {u"ComboBox", face, u"", 64, (y), 130, 120, kEpDrawnComboStyle | (faceStyle), 0},                                            \
        {u"Button", bold, u"", 210, (y) + 1, 12, 10, kEpCheckStyle | (boldStyle), 0},                                           \
        {u"Button", italic, u"", 244, (y) + 1, 12, 10, kEpCheckStyle | (italicStyle), 0}

// Tab order is template order; the group boxes come last so that clicks reach the controls.
// Disabled as the resource has them: the Symbol face, bold and italic of Function, Variable
// and Symbol, and the bold of Vctor-Matrix (they show the sheet's values).
#include "app/dialogs/text/eptabwriteformat.dlg.h"
#undef EP_WF_ROW
#include "app/dialogs/text/eptabwriteformat.dlg.h"
} // namespace

// The range entry relies on the marker ids being consecutive, 5047 to 5049. Another button given
// an id in that range would reach OnMarker too.
BEGIN_MESSAGE_MAP(epTabWriteFormat, xDialog)
ON_CONTROL_RANGE(BN_CLICKED, IDC_WF_MATH_MARKER, IDC_WF_CUSTOM2_MARKER, OnMarker)
ON_BN_CLICKED(IDC_WF_FACTORY, OnFactory)
ON_BN_CLICKED(IDC_WF_RESET, OnResetToDefault)
ON_BN_CLICKED(IDC_WF_QUICKSET, OnQuickSet)
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

epTabWriteFormat::epTabWriteFormat(esFontSheet* sheet, CWnd* parent) : xDialog(IDD_WRITE_FORMAT, parent), m_pSheet(sheet)
{
    epRegisterDialogTemplateOnce<kWfTemplate>(IDD_WRITE_FORMAT);
}

epTabWriteFormat::~epTabWriteFormat() = default;

// The index is not checked here or in the three functions below: kind has to be from 0 to
// EP_WF_KINDS - 1.
int epTabWriteFormat::FaceControl(int kind) { return kWfKinds[kind].face; }
int epTabWriteFormat::BoldControl(int kind) { return kWfKinds[kind].bold; }
int epTabWriteFormat::ItalicControl(int kind) { return kWfKinds[kind].italic; }
DWORD epTabWriteFormat::KindMask(int kind) { return kWfKinds[kind].mask; }

// Moves just the check boxes between controls and members. The chosen faces and the shown colours
// live in the combos and colour buttons themselves, so UpdateData does not carry them; they are
// read from the controls when needed.
void epTabWriteFormat::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    for (int k = 0; k < EP_WF_KINDS; k++)
    {
        DDX_Control(dx, kWfKinds[k].face, m_faces[k]);
        DDX_Check(dx, kWfKinds[k].bold, m_bold[k]);
        DDX_Check(dx, kWfKinds[k].italic, m_italic[k]);
    }
    for (int t = 0; t < 3; t++)
    {
        DDX_Control(dx, kWfTypes[t].button, m_colors[t]);
        DDX_Check(dx, kWfTypes[t].marker, m_markers[t]);
    }
    DDX_Check(dx, IDC_WF_CHEMISTRY, m_bChemistry);
    DDX_Check(dx, IDC_WF_SET_DEFAULT, m_bSetDefault);
}

BOOL epTabWriteFormat::OnInitDialog()
{
    // The base call comes first because the exchange it runs attaches the combos and buttons;
    // filling a combo before that would have no window to work on.
    xDialog::OnInitDialog();
    for (epFontComboBox& face : m_faces) face.FillFontList();
    const eString none(kWfIdsNoColour);
    for (int t = 0; t < 3; t++)
    {
        m_colors[t].EnableNoneColorButton(1, none.GetString());
        // Both colours are copied into the page here, so marker checks can be toggled without
        // touching the sheet or the statics before Apply.
        m_docColours[t] = m_pSheet ? DocColour((const esFontSheet*)m_pSheet, t) : 0;
        m_markerColours[t] = MarkerStatic(t);
    }
    // This has to follow the loops above: selecting a face needs the filled lists, and ShowColour
    // reads the two colour arrays.
    if (m_pSheet) LoadFromSheet(m_pSheet);
    // The answer is kept because Apply ignores the check box when the page may not set defaults.
    m_bCanSetDefault = epOfferSetDefault(this, m_pSheet, IDC_WF_SET_DEFAULT);
    return TRUE;
}

// Shows a sheet's slots and flags on the page and leaves m_pSheet alone, so the global sheet can
// be shown the same way. It does not load the document colours: the caller fills m_docColours
// first, or the buttons show the earlier ones.
void epTabWriteFormat::LoadFromSheet(const esFontSheet* sheet)
{
    for (int k = 0; k < EP_WF_KINDS; k++)
    {
        const esMathSlot& slot = sheet->GetSlot(k);
        m_faces[k].SelectFontID(slot.m_wFontID);
        // Style bit 1 is bold and bit 2 italic, so a style of 3 ticks both boxes. StoreKind packs
        // them back the same way.
        m_bold[k] = (slot.m_wStyle & 1) ? 1 : 0;
        m_italic[k] = (slot.m_wStyle & 2) ? 1 : 0;
    }
    m_bChemistry = (sheet->m_dwFlags & 1) ? 1 : 0;
    for (int t = 0; t < 3; t++)
    {
        // With flags 0x5, for example, chemistry (0x1) and the custom 1 marker (0x4) are ticked
        // and the other two markers are not.
        m_markers[t] = (sheet->m_dwFlags & kWfTypes[t].flag) ? 1 : 0;
        ShowColour(t);
    }
    UpdateData(FALSE);
}

// One button serves two colours: the marker colour while the type's marker is ticked, the
// document's colour otherwise. Apply reads the button back and uses the same check to decide where
// the colour goes.
void epTabWriteFormat::ShowColour(int type)
{
    if (m_colors[type].GetSafeHwnd())
        m_colors[type].SetColor(m_markers[type] ? m_markerColours[type] : m_docColours[type]);
}

void epTabWriteFormat::OnMarker(UINT id)
{
    // The members still hold the state from before the click; without this exchange ShowColour
    // would pick the colour for the old state.
    UpdateData(TRUE);
    for (int t = 0; t < 3; t++)
        if ((int)id == kWfTypes[t].marker) ShowColour(t);
}

// Changes the page alone; the sheet, the statics and the profile follow when Apply runs.
void epTabWriteFormat::OnFactory()
{
    if (esMsgBox(kWfIdsFactoryQuestion, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    // Fetches the current checks first, since the closing UpdateData(FALSE) writes all of them
    // back. Otherwise the bold and italic of the Latin and Asian rows, which the table keeps, and
    // "Set as Default" would fall back to old values.
    UpdateData(TRUE);
    for (int k = 0; k < EP_WF_KINDS; k++)
    {
        // A face that is not installed leaves its combo as it was.
        const int before = m_faces[k].GetCurSel();
        if (m_faces[k].SelectFontName(kWfKinds[k].factoryFace) < 0 && before >= 0) m_faces[k].SetCurSel(before);
        if (kWfKinds[k].factoryBold >= 0) m_bold[k] = kWfKinds[k].factoryBold;
        if (kWfKinds[k].factoryItalic >= 0) m_italic[k] = kWfKinds[k].factoryItalic;
    }
    for (int t = 0; t < 3; t++)
    {
        // The marker is switched on, so the button shows the factory marker colour; the zero
        // document colour appears only once the user unticks the marker.
        m_markers[t] = 1;
        m_markerColours[t] = kWfTypes[t].factory;
        m_docColours[t] = 0;
        ShowColour(t);
    }
    m_bChemistry = 0;
    UpdateData(FALSE);
}

// Brings the page back to the stored defaults: faces, styles, flags and document colours from the
// global sheet, marker colours from the profile. Without a global sheet just the marker colours
// are reset, and the faces and checks stay.
void epTabWriteFormat::OnResetToDefault()
{
    if (esMsgBox(kWfIdsResetQuestion, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
    const esStyleSheet* global = esStyleSheet::GetGlobalStyleSheet();
    xProfile profile;
    for (int t = 0; t < 3; t++)
    {
        // The document colours are taken before LoadFromSheet, which shows them but does not read
        // them from the sheet.
        if (global) m_docColours[t] = DocColour((const esFontSheet*)global, t);
        // Reads the key that Apply writes for "Set as Default". The colour passes through a signed
        // int, which keeps all 32 bits, so 0xFF7030A0 comes back unchanged.
        m_markerColours[t] = profile.GetInt(kWfSection, kWfTypes[t].defaultKey, (int)kWfTypes[t].reset);
    }
    if (global)
        LoadFromSheet(global);
    else
        for (int t = 0; t < 3; t++) ShowColour(t);
}

void epTabWriteFormat::OnQuickSet()
{
    epDlgQuickSet dialog(this);
    WORD preset = 0xFFFF;
    // The dialog starts with the face of the Variable row, or with 0xFFFF when that combo has no
    // selection.
    if (!m_faces[3].GetSelFontID(preset)) preset = 0xFFFF;
    dialog.m_wFontID = preset;
    if (RunModalDialog(&dialog) != IDOK) return;
    for (int k : kWfQuickKinds) m_faces[k].SelectFontID(dialog.m_wFontID);
}

// The measure message of an owner-drawn combo arrives while the dialog is creating its controls,
// before DoDataExchange has attached m_faces. The combo is therefore found by its control id, and
// the base class gets the ids that are not faces.
void epTabWriteFormat::OnMeasureItem(int idCtl, LPMEASUREITEMSTRUCT item)
{
    for (int k = 0; k < EP_WF_KINDS; k++)
        if (idCtl == kWfKinds[k].face)
        {
            m_faces[k].MeasureItem(item);
            return;
        }
    CWnd::OnMeasureItem(idCtl, item);
}

// Writes one row into its slot and tells whether the face or the style differs from what the slot
// held. The page must have been exchanged before, because bold and italic come from the members.
BOOL epTabWriteFormat::StoreKind(int kind)
{
    const esMathSlot& slot = m_pSheet->GetSlot(kind);
    WORD id = 0xFFFF;
    const BOOL selected = m_faces[kind].GetSelFontID(id);
    // Without a selection the face cannot count as changed; only the style is compared.
    BOOL changed = selected && id != slot.m_wFontID;
    // Bold and italic together give 3. The comparison takes in the whole stored style, so any
    // further bit in the slot counts as a difference.
    const WORD style = (WORD)((m_bold[kind] ? 1 : 0) | (m_italic[kind] ? 2 : 0));
    changed = changed || style != slot.m_wStyle;
    // The face's own name, by which a stored sheet finds the face again; the shown name only
    // without a font list.
    zwstr name;
    if (selected && esSetting::m_pFontList)
        name = esSetting::m_pFontList->GetFontName(id, 1);
    else if (selected)
    {
        CString text;
        m_faces[kind].GetLBText(m_faces[kind].GetCurSel(), text);
        name = (LPCWSTR)text;
    }
    // slot refers to the sheet's own entry, so the id to keep is read before SetSlot rewrites that
    // entry.
    const WORD keptId = selected ? id : slot.m_wFontID;
    m_pSheet->SetSlot(kind, name.GetString(), style);
    // SetSlot looks the name up again; the id is the selected entry's, or the sheet's own when
    // nothing is selected.
    const_cast<esMathSlot&>(m_pSheet->GetSlot(kind)).m_wFontID = keptId;
    return changed;
}

// Stores the button colours and returns their change bits. A colour equal to the stored one causes
// no write and no bit. Apply has checked that m_pSheet is not null, which the document branch
// needs.
DWORD epTabWriteFormat::ApplyColours()
{
    DWORD mask = 0;
    xProfile profile;
    for (int t = 0; t < 3; t++)
    {
        const DWORD colour = m_colors[t].GetColor();
        if (m_markers[t])
        {
            if (colour == MarkerStatic(t)) continue;
            // A marker colour goes to the program-wide static and the profile, and the sheet's own
            // colour for the type stays as it is.
            MarkerStatic(t) = colour;
            profile.WriteInt(kWfSection, kWfTypes[t].key, (int)colour);
            // Each marker colour reports its bit so that the view redraws; custom 1 its sheet bit.
            mask |= t == 0 ? 0x1000000 : t == 1 ? 0x200 : 0x800;
        }
        else if (colour != DocColour((const esFontSheet*)m_pSheet, t))
        {
            // Here the sheet takes the colour. For math the bit is 0x100 against 0x1000000 for a
            // marker; the custom types report the same bit either way.
            DocColour(m_pSheet, t) = colour;
            mask |= t == 0 ? 0x100 : t == 1 ? 0x200 : 0x800;
        }
    }
    return mask;
}

// The result speaks of the defaults alone: FALSE also follows a page that was stored normally, so
// the caller learns of changes from mask.
BOOL epTabWriteFormat::Apply(DWORD* mask)
{
    // Without a sheet or a window there is nothing to store, and mask stays untouched.
    if (!m_pSheet || !GetSafeHwnd()) return FALSE;
    UpdateData(TRUE);
    DWORD bits = 0;
    for (int k : kWfStoreOrder)
        if (StoreKind(k)) bits |= kWfKinds[k].mask;
    const DWORD before = m_pSheet->m_dwFlags;
    // Clears the low four bits, which the page owns, and carries the other flags over.
    DWORD flags = before & ~(DWORD)0xF;
    for (int t = 0; t < 3; t++)
        if (m_markers[t]) flags |= kWfTypes[t].flag;
    if (m_bChemistry) flags |= 1;
    // Going from 0x3 (chemistry, math marker) to 0xA (math and custom 2 markers) gives a
    // difference of 0x9: bit 0x8 reports 0x4000 and bit 0x1 reports 0x400.
    if ((flags ^ before) & 0x6) bits |= 0x400;
    if ((flags ^ before) & 0x8) bits |= 0x4000;
    if ((flags ^ before) & 0x1) bits |= 0x400;
    // The colours are weighed against the marker checks as they are now.
    m_pSheet->m_dwFlags = flags;
    bits |= ApplyColours();
    // The bits are added to what the caller already collected; a null mask is accepted.
    if (mask) *mask |= bits;
    if (!m_bSetDefault || !m_bCanSetDefault) return FALSE;
    esStyleSheet* global = esStyleSheet::GetGlobalStyleSheet();
    if (global)
    {
        // The copy is made from the sheet after the page was stored in it, so the defaults match
        // what was just applied.
        for (int k = 0; k < EP_WF_KINDS; k++)
        {
            const esMathSlot& slot = m_pSheet->GetSlot(k);
            global->SetSlot(k, slot.m_szName, slot.m_wStyle);
            // The id is set by hand after SetSlot for the same reason as in StoreKind.
            const_cast<esMathSlot&>(global->GetSlot(k)).m_wFontID = slot.m_wFontID;
        }
        for (int t = 0; t < 3; t++) DocColour((esFontSheet*)global, t) = DocColour((const esFontSheet*)m_pSheet, t);
        global->m_dwFlags = (global->m_dwFlags & ~(DWORD)0xF) | (flags & 0xF);
    }
    xProfile profile;
    // Only ticked types store a default marker colour; for an unticked type the button shows the
    // document's colour, and the earlier default stays.
    for (int t = 0; t < 3; t++)
        if (m_markers[t]) profile.WriteInt(kWfSection, kWfTypes[t].defaultKey, (int)m_colors[t].GetColor());
    return TRUE;
}
