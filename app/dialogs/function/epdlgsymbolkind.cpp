// The roughness and part-number dialogs.
#include "app/dialogs/function/epdlgsymbolkind.h"

#include "app/dialogs/controls/epcontrolstyles.h"
#include "app/dialogs/function/epsymbolpreview.h"
#include "app/shell/services/epdialogtemplate.h"
#include "document/segments/esdimseg_rough.h"
#include "document/segments/essegnumberbz.h"
#include "document/style/esstylesheet.h"
#include "platform/user/include/user_dlgtext.h"

namespace
{
// The last choices, kept while the program runs.
int g_roughSymbol = 0;
// The two marks are refreshed from their check boxes by ReadControls; OnOK reads the leader box
// once more.
BOOL g_roughEqual = FALSE;
BOOL g_roughLeader = FALSE;
// An offset from the first style button (0-3), which also forms the low bits of the balloon's
// code.
int g_balloonStyle = 0;

#include "app/dialogs/function/epdlgsymbolkind.dlg.h"

// The limit values offered (no 100), typed values taken as well.
const WCHAR* const kRoughLimits[] = {u"1600", u"800", u"400", u"200", u"50",  u"25",  u"12.5", u"6.3",
                                     u"3.2",  u"1.6", u"0.8", u"0.4", u"0.2", u"0.1", u"0.05", u"0.025"};

#include "app/dialogs/function/epdlgsymbolkind.dlg.h"

// Both dialogs' constructors call this, so either one registers both templates.
void RegisterSymbolKindTemplates()
{
    epRegisterDialogTemplates({{IDD_ROUGHNESS, kRoughTemplate}, {IDD_PARTNUMBER, kBalloonTemplate}});
}

// Gives the offset of the first checked button from first, and 0 when none is checked, so the
// result is always a usable index.
int CheckedIndex(HWND dialog, int first, int count)
{
    for (int i = 0; i < count; i++)
        if (::IsDlgButtonChecked(dialog, first + i) == BST_CHECKED) return i;
    return 0;
}
} // namespace

// ---------------------------------------------------------------- roughness

BEGIN_MESSAGE_MAP(epDlgCCD, xDialog)
ON_WM_PAINT()
ON_CONTROL(CBN_EDITCHANGE, IDC_ROUGHNESS_UPPER_LIMIT, OnTexts)
ON_CONTROL(CBN_KILLFOCUS, IDC_ROUGHNESS_UPPER_LIMIT, OnTexts)
ON_CONTROL(CBN_EDITCHANGE, IDC_ROUGHNESS_LOWER_LIMIT, OnTexts)
ON_CONTROL(CBN_KILLFOCUS, IDC_ROUGHNESS_LOWER_LIMIT, OnTexts)
ON_EN_CHANGE(IDC_ROUGHNESS_UPPER_TEXT, OnTexts)
ON_EN_CHANGE(IDC_ROUGHNESS_LOWER_TEXT, OnTexts)
ON_CONTROL(STN_CLICKED, IDC_ROUGHNESS_SYMBOL, OnGrid)
ON_CONTROL(STN_CLICKED, IDC_ROUGHNESS_TEXTURE, OnGrid)
ON_BN_CLICKED(IDC_ROUGHNESS_EQUAL, OnEqual)
ON_BN_CLICKED(IDC_ROUGHNESS_LEADER, OnLeader)
END_MESSAGE_MAP()

epDlgCCD::epDlgCCD(CWnd* parent)
    : epModalDialog(IDD_ROUGHNESS, parent), m_strTop(esSegRough::m_strTop),
      m_strBottom(esSegRough::m_strBottom), m_strUp(esSegRough::m_strUp), m_strDown(esSegRough::m_strDown)
{
    RegisterSymbolKindTemplates();
}

// Defaulted here and not in the header, where the types held by the unique_ptr members are only
// declared: deleting them needs the full types.
epDlgCCD::~epDlgCCD() = default;

WORD epDlgCCD::MakeCode(int symbol, BOOL equal, BOOL leader)
{
    // An index outside 0-2 becomes 0, as a larger one would run into the mark bits: 4 would read
    // as the equal mark. Symbol 2 with both marks gives 0x8A00 | 2 | 4 | 8 = 0x8A0E.
    if (symbol < 0 || symbol >= kSymbols) symbol = 0;
    return (WORD)(kCodeBase | symbol | (equal ? kEqual : 0) | (leader ? kLeader : 0));
}

// Ties the two grid members to their controls, which must be done before OnInitDialog gives them
// images and selections.
void epDlgCCD::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ROUGHNESS_SYMBOL, m_symbols);
    DDX_Control(dx, IDC_ROUGHNESS_TEXTURE, m_textures);
}

BOOL epDlgCCD::OnInitDialog()
{
    xDialog::OnInitDialog();
    // The symbol is drawn with the preview: the static only marks the place.
    if (GetItemRect(IDC_ROUGHNESS_PREVIEW, &m_rcPreview)) HideDlgItem(IDC_ROUGHNESS_PREVIEW);
    m_symbols.SetImages(kSymbols, 3, IDB_ROUGHNESS_SYMBOLS, 20, 20, 3);
    m_symbols.SetCurSel(g_roughSymbol);
    m_textures.SetImages(kTextures, 4, IDB_TEXTURE_DIRECTIONS, 20, 20, 4);
    // The direction is kept in the segment class. A stored value past the last cell selects cell
    // 7, the same fallback that BuildPreview uses.
    m_textures.SetCurSel(esSegRough::m_wFx < kTextures ? esSegRough::m_wFx : kTextures - 1);
    // Setting an edit's text sends EN_CHANGE, which runs OnTexts. Without this flag, filling the
    // upper note would read the still empty lower note back into m_strDown and the class-wide
    // string, and the unset check boxes into the remembered marks.
    m_bLoading = true;
    for (int id : {IDC_ROUGHNESS_UPPER_LIMIT, IDC_ROUGHNESS_LOWER_LIMIT})
        for (const WCHAR* value : kRoughLimits) ::SendDlgItemMessageW(m_hWnd, id, CB_ADDSTRING, 0, (LPARAM)value);
    ::SetDlgItemTextW(m_hWnd, IDC_ROUGHNESS_UPPER_LIMIT, m_strTop.GetString());
    ::SetDlgItemTextW(m_hWnd, IDC_ROUGHNESS_LOWER_LIMIT, m_strBottom.GetString());
    ::SetDlgItemTextW(m_hWnd, IDC_ROUGHNESS_UPPER_TEXT, m_strUp.GetString());
    ::SetDlgItemTextW(m_hWnd, IDC_ROUGHNESS_LOWER_TEXT, m_strDown.GetString());
    m_bLoading = false;
    ::CheckDlgButton(m_hWnd, IDC_ROUGHNESS_EQUAL, g_roughEqual ? BST_CHECKED : BST_UNCHECKED);
    ::CheckDlgButton(m_hWnd, IDC_ROUGHNESS_LEADER, g_roughLeader ? BST_CHECKED : BST_UNCHECKED);
    // The sheet has to exist before BuildPreview is called, which otherwise stops before making a
    // segment.
    m_pSheet = std::make_unique<esStyleSheet>(nullptr);
    m_pSheet->CheckMakeFont0();
    BuildPreview();
    return TRUE;
}

// Copies the four texts into the members and the two boxes into the remembered marks. The
// segment's class-wide strings are not touched; only OnTexts passes the texts on to them.
void epDlgCCD::ReadControls()
{
    auto text = [this](int id) {
        // The count of 255 includes the terminator, so at most 254 characters are taken.
        WCHAR buffer[256] = {};
        ::GetDlgItemTextW(m_hWnd, id, buffer, 255);
        return zwstr(buffer);
    };
    m_strTop = text(IDC_ROUGHNESS_UPPER_LIMIT), m_strBottom = text(IDC_ROUGHNESS_LOWER_LIMIT);
    m_strUp = text(IDC_ROUGHNESS_UPPER_TEXT), m_strDown = text(IDC_ROUGHNESS_LOWER_TEXT);
    g_roughEqual = ::IsDlgButtonChecked(m_hWnd, IDC_ROUGHNESS_EQUAL) == BST_CHECKED;
    g_roughLeader = ::IsDlgButtonChecked(m_hWnd, IDC_ROUGHNESS_LEADER) == BST_CHECKED;
}

// Besides making the picture, this stores the grid choices: the symbol in g_roughSymbol and the
// direction in esSegRough. The equal mark comes from g_roughEqual, so a handler that changes it
// must call ReadControls first.
void epDlgCCD::BuildPreview()
{
    m_pPreview.reset();
    const int symbol = m_symbols.GetCurSel();
    g_roughSymbol = symbol >= 0 && symbol < kSymbols ? symbol : 0;
    // Symbol 1 with the equal mark gives 1 | 4 = 5. OnOK builds the final code from this value, so
    // the code matches the symbol last previewed.
    m_wBuilt = (WORD)(g_roughSymbol | (g_roughEqual ? kEqual : 0));
    const int texture = m_textures.GetCurSel();
    esSegRough::m_wFx = (WORD)(texture >= 0 && texture < kTextures ? texture : kTextures - 1);
    // The choices above are stored even when there is no sheet yet; only the segment is left out.
    if (!m_pSheet) return;
    m_pPreview = std::make_unique<esSegRough>(zPoint(0, 0), m_wBuilt);
    m_pPreview->CreateBzStyle(12, m_pSheet.get());
    m_pPreview->InitTextObj(m_pSheet.get(), zwstr(), zwstr(), zwstr(), 0);
    m_pPreview->InitText(m_pSheet.get());
    if (m_hWnd) ::InvalidateRect(m_hWnd, &m_rcPreview, FALSE);
}

// Shared by both limits and both notes. Picking a limit from the drop-down list sends no
// CBN_EDITCHANGE, so the map also routes CBN_KILLFOCUS here to take the picked value.
void epDlgCCD::OnTexts()
{
    if (m_bLoading) return;
    ReadControls();
    // The class-wide strings are set before the preview is built, and with each change, so they
    // hold the new texts even if the dialog is then cancelled.
    esSegRough::m_strTop = m_strTop, esSegRough::m_strBottom = m_strBottom;
    esSegRough::m_strUp = m_strUp, esSegRough::m_strDown = m_strDown;
    BuildPreview();
}

void epDlgCCD::OnGrid()
{
    // ReadControls is not needed, because BuildPreview asks both grids for their selection itself.
    BuildPreview();
}

void epDlgCCD::OnEqual()
{
    ReadControls();
    BuildPreview();
}

void epDlgCCD::OnLeader()
{
    // The leader is not part of m_wBuilt or of the preview, so nothing is rebuilt.
    ReadControls();
}

void epDlgCCD::OnPaint()
{
    CPaintDC paint(this);
    epSymbolPreview::Paint(&paint, m_rcPreview, m_pPreview.get(), m_pSheet.get(), 0, 0);
}

void epDlgCCD::OnOK()
{
    g_roughLeader = ::IsDlgButtonChecked(m_hWnd, IDC_ROUGHNESS_LEADER) == BST_CHECKED;
    // Symbol 1 with both marks gives 0x8A00 | 5 | 8 = 0x8A0D, the same layout as MakeCode.
    m_wCode = (WORD)(kCodeBase | m_wBuilt | (g_roughLeader ? kLeader : 0));
    EndDialog(IDOK);
}

// ---------------------------------------------------------------- part number

BEGIN_MESSAGE_MAP(epDlgBzNum, xDialog)
ON_WM_PAINT()
ON_CONTROL_RANGE(BN_CLICKED, IDC_PARTNUMBER_STYLE, IDC_PARTNUMBER_STYLE + epDlgBzNum::kStyles - 1, OnStyle)
END_MESSAGE_MAP()

epDlgBzNum::epDlgBzNum(CWnd* parent) : epModalDialog(IDD_PARTNUMBER, parent)
{
    RegisterSymbolKindTemplates();
}

epDlgBzNum::~epDlgBzNum() = default;

void epDlgBzNum::DoDataExchange(CDataExchange* dx)
{
    xDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_PARTNUMBER_START, m_number);
}

BOOL epDlgBzNum::OnInitDialog()
{
    xDialog::OnInitDialog();
    ::CheckRadioButton(m_hWnd, IDC_PARTNUMBER_STYLE, IDC_PARTNUMBER_STYLE + kStyles - 1,
                       IDC_PARTNUMBER_STYLE + g_balloonStyle);
    // The static only marks where the balloon is painted, so it is hidden once its rectangle is
    // known.
    if (GetItemRect(IDC_PARTNUMBER_PREVIEW, &m_rcPreview)) HideDlgItem(IDC_PARTNUMBER_PREVIEW);
    m_number.Format(0, 0x3FFFFFFF, -1, 0, FALSE, 1);
    // This is the id that OnChangeNotify compares to recognise the start number.
    m_number.SetID(1);
    m_number.SetValue(esSegNumberBZ::m_nBaseNumber);
    m_pSheet = std::make_unique<esStyleSheet>(nullptr);
    m_pSheet->CheckMakeFont0();
    BuildPreview();
    return TRUE;
}

// The number goes straight into the segment class, so Cancel does not take it back. Notifications
// with another id go to the base class.
BOOL epDlgBzNum::OnChangeNotify(UINT id, long value)
{
    if (id != 1) return xDialog::OnChangeNotify(id, value);
    esSegNumberBZ::m_nBaseNumber = (int)value;
    return TRUE;
}

// The old balloon is dropped first, so without a sheet m_pPreview stays null and OnPaint draws
// nothing.
void epDlgBzNum::BuildPreview()
{
    m_pPreview.reset();
    if (!m_pSheet) return;
    m_pPreview = std::make_unique<esSegNumberBZ>();
    m_pPreview->Init123(m_pSheet.get(), g_balloonStyle);
    if (m_hWnd) ::InvalidateRect(m_hWnd, &m_rcPreview, FALSE);
}

void epDlgBzNum::OnStyle(UINT id)
{
    // The message map passes only the four style buttons here, so the offset is 0-3: id 5018 gives
    // 5018 - 5016 = 2.
    g_balloonStyle = (int)id - IDC_PARTNUMBER_STYLE;
    BuildPreview();
}

void epDlgBzNum::OnPaint()
{
    CPaintDC paint(this);
    // Nothing while there is no balloon; a small one keeps a readable size.
    if (m_pPreview) epSymbolPreview::Paint(&paint, m_rcPreview, m_pPreview.get(), m_pSheet.get(), 90, 0);
}

void epDlgBzNum::OnOK()
{
    // The buttons are read again, so the code follows what is checked at this moment. Style 3
    // gives 0x8B00 | 3 = 0x8B03.
    g_balloonStyle = CheckedIndex(m_hWnd, IDC_PARTNUMBER_STYLE, kStyles);
    m_wCode = (WORD)(kCodeBase | g_balloonStyle);
    EndDialog(IDOK);
}
