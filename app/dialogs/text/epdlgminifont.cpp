// The small font dialog over one character format.
#include "app/dialogs/text/epdlgminifont.h"

#include "document/core/eshelper.h"
#include "document/style/esfont.h"

namespace
{
// Each control of the dialog writes its change straight into a private clone of the caller's
// format, so OK has nothing left to collect. Opening fills the lists first and then selects the
// clone's values in them, with m_bLoading set so that the change handlers ignore it. Once TakeFont
// has given the clone away, m_pWork is null and the handlers do nothing.
constexpr UINT kMfIdsNoColour = 2443;
// Style bits the style combo owns: bold and italic in both of their places.
constexpr DWORD kMiniFontStyleBits = ES_FONT_BOLD | ES_FONT_ITALIC | ES_FONT_TYPE_BOLD | ES_FONT_TYPE_ITALIC;
} // namespace

BEGIN_MESSAGE_MAP(epDlgMiniFont, epMiniFontBase)
ON_BN_CLICKED(IDC_MINIFONT_ASIAN_SAME, OnAsianSame)
ON_BN_CLICKED(IDC_MINIFONT_LATIN_SAME, OnLatinSame)
ON_BN_CLICKED(IDOK, OnBnClickedOk)
END_MESSAGE_MAP()

epDlgMiniFont::epDlgMiniFont(esFont* font, BOOL lockFaces, BOOL showSize, BOOL noColourChoice, CWnd* parent)
    : epMiniFontDialog(parent), m_pWork(font ? font->Clone() : new esFont), m_bLockFaces(lockFaces),
      m_bShowSize(showSize), m_bNoColourChoice(noColourChoice)
{
}

epDlgMiniFont::~epDlgMiniFont()
{
    // Null after TakeFont, so a clone that was handed over is not deleted here.
    delete m_pWork;
}

esFont* epDlgMiniFont::TakeFont()
{
    // The caller must delete the returned format. A second call returns null.
    esFont* font = m_pWork;
    m_pWork = nullptr;
    return font;
}

void epDlgMiniFont::CopyFontTo(esFont* font) const
{
    if (font && m_pWork) font->CopyFrom(*m_pWork);
}

BOOL epDlgMiniFont::OnInitDialog()
{
    xDialog::OnInitDialog();
    if (m_bLockFaces)
    {
        // Locked faces cannot be changed through the "=" buttons either.
        for (int id : {IDC_MINIFONT_ASIAN, IDC_MINIFONT_LATIN, IDC_MINIFONT_ASIAN_SAME, IDC_MINIFONT_LATIN_SAME})
            if (CWnd* item = GetDlgItem(id)) item->EnableWindow(FALSE);
    }
    // The lists must be filled before LoadFromFont, which selects faces in them.
    m_asian.FillFontList();
    m_latin.FillFontList();
    // OnChangeNotify recognises the colour button by this id.
    m_color.SetNotifyProtocol(EP_MINIFONT_COLOR_NOTIFY);
    if (m_bNoColourChoice)
    {
        m_color.SetNoneColor(ES_FONT_NO_COLOR);
        m_color.EnableNoneColorButton(1, eString(kMfIdsNoColour));
    }
    LoadComboboxStrings(IDC_MINIFONT_STYLE, IDS_MINIFONT_STYLES, -1, 4);
    LoadFromFont();
    return TRUE;
}

void epDlgMiniFont::SelectFace(epFontComboBox& combo, WORD id)
{
    // 0xFFFF: the face the format uses.
    if (m_pWork && id == 0xFFFF) id = m_pWork->m_wFontID;
    combo.SelectFontID(id);
}

void epDlgMiniFont::LoadFromFont()
{
    if (!m_pWork) return;
    m_bLoading = TRUE; // showing changes nothing
    SelectFace(m_asian, m_pWork->m_wRefFont1);
    SelectFace(m_latin, m_pWork->m_wRefFont2);
    // The index is a pair of bits, bold 1 and italic 2, so a bold italic format selects entry 3.
    // OnSelchangeStyle takes the index apart in the same way, so the order of the style strings
    // must match.
    m_style.SetCurSel(m_pWork->IsBold() + 2 * m_pWork->IsItalic());
    m_color.InitColor(m_pWork->GetColor());
    if (m_bShowSize)
    {
        m_size.SetupList();
        m_size.SetFontSize(m_pWork->m_nHeight);
    }
    else
    {
        m_size.ShowWindow(SW_HIDE);
        if (CWnd* label = GetDlgItem(IDC_MINIFONT_SIZE_LABEL)) label->ShowWindow(SW_HIDE);
    }
    m_bLoading = FALSE;
}

BOOL epDlgMiniFont::OnChangeNotify(UINT id, long value)
{
    if (m_bLoading || !m_pWork) return TRUE;
    if (id == EP_MINIFONT_COLOR_NOTIFY) m_pWork->SetColor((DWORD)value);
    return TRUE;
}

void epDlgMiniFont::OnSelchangeAsian()
{
    WORD id = 0;
    // The last two arguments choose the side to change: 0, 1 for the Asian face here and 1, 0 for
    // the Latin face in OnSelchangeLatin.
    if (!m_bLoading && m_pWork && m_asian.GetSelFontID(id)) m_pWork->SetFontFamily(id, 0, 1);
}

void epDlgMiniFont::OnSelchangeLatin()
{
    WORD id = 0;
    if (!m_bLoading && m_pWork && m_latin.GetSelFontID(id)) m_pWork->SetFontFamily(id, 1, 0);
}

void epDlgMiniFont::OnSelchangeStyle()
{
    const int sel = m_style.GetCurSel();
    if (m_bLoading || !m_pWork || sel < 0) return;
    // The style bits are cleared first so that entry 0 removes an earlier style; the format's
    // other flags stay.
    DWORD flags = m_pWork->m_dwFlags & ~kMiniFontStyleBits;
    if (sel & 1) flags |= ES_FONT_TYPE_BOLD;
    if (sel & 2) flags |= ES_FONT_ITALIC | ES_FONT_TYPE_ITALIC;
    m_pWork->m_dwFlags = flags;
}

void epDlgMiniFont::OnSelchangeSize()
{
    const int size = m_size.GetFontSizeFromSel();
    if (!m_bLoading && m_pWork && size > 0) m_pWork->m_nHeight = size;
}

void epDlgMiniFont::OnEditchangeSize()
{
    const int size = m_size.GetFontSizeFromText(FALSE);
    // This runs while the user types, so a text that gives no positive size leaves the last height
    // in place.
    if (!m_bLoading && m_pWork && size > 0) m_pWork->m_nHeight = size;
}

void epDlgMiniFont::OnAsianSame()
{
    if (!m_pWork) return;
    m_pWork->SetFontFamily(m_pWork->m_wRefFont2, 0, 1);
    // The box is set from the format after the change, so it shows the face the format now holds,
    // with the 0xFFFF rule of SelectFace applied.
    SelectFace(m_asian, m_pWork->m_wRefFont1);
    m_asian.SetFocus();
}

void epDlgMiniFont::OnLatinSame()
{
    if (!m_pWork) return;
    m_pWork->SetFontFamily(m_pWork->m_wRefFont1, 1, 0);
    SelectFace(m_latin, m_pWork->m_wRefFont2);
    m_latin.SetFocus();
}

void epDlgMiniFont::OnBnClickedOk()
{
    UpdateData(TRUE);
    EndDialog(IDOK);
}

