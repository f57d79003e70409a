// The preview box of the style dialogs.
#include "app/dialogs/controls/epwndprebox.h"

#include "document/dimensions/esedgestyle.h"
#include "document/para/esparamodel.h"
#include "document/style/esbultstyle.h"
#include "document/style/esparastyle.h"
#include "document/style/esstylesheet.h"

// Shows a framed preview of a paragraph style, bullet or framed label. ShowBulletSample enters
// copies of the given styles in the preview's sheet, builds a model from their indexes and passes
// it to ShowParaSample, which lays it out for the client area and invalidates the window. OnPaint
// then draws the result through PaintTo. m_sampleFont persists between samples, and epWndPreboxEx
// supplies a sheet of its own.
const WCHAR kPreboxSampleText[] = u"正文内容";

namespace
{
constexpr COLORREF kFrameColour = 0xD7D7D7;
constexpr int kPreboxMargin = 20;
constexpr int kSampleFontSize = 1400;
constexpr WORD kNoIndex = 0xFFFF;

// Enters a copy, so the caller keeps its font, and returns the index in the sheet; a failed entry
// gives index 0.
WORD AddFont(esStyleSheet* sheet, const esFont* font)
{
    const int index = sheet->GetIndex(font->Clone());
    return index < 0 ? 0 : (WORD)index;
}
} // namespace

IMPLEMENT_DYNAMIC(epWndPrebox, CWnd)

BEGIN_MESSAGE_MAP(epWndPrebox, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

epWndPrebox::epWndPrebox(esStyleSheet* sheet) : m_preview(sheet, kPreboxMargin) {}

BOOL epWndPrebox::Create(CWnd* parent, const RECT& rect, UINT id)
{
    LPCWSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    return CWnd::Create(cls, u"", WS_CHILD | WS_VISIBLE, rect, parent, id);
}

void epWndPrebox::SetSampleFont(const esFont* font)
{
    if (!font) return;
    m_sampleFont.CopyFrom(*font);
    // The given height is replaced, so samples have the same size whatever font is passed.
    m_sampleFont.m_nHeight = kSampleFontSize;
}

void epWndPrebox::ShowParaSample(const esParaLine* para, const WCHAR* text, int layoutFlag)
{
    // Before the window exists the rectangle stays empty, and the sample is laid out at the
    // smallest width.
    RECT client{};
    if (GetSafeHwnd()) GetClientRect(&client);
    m_preview.SetSample(para, &client, text, layoutFlag);
    if (GetSafeHwnd()) Invalidate(TRUE);
}

void epWndPrebox::ShowBulletSample(const esStyleSheet* source, const esBultStyle* bullet, const esEdgeStyle* tmpl,
                                   const esFont* bulletFont, const esFont* font0, const esFont* font1)
{
    esStyleSheet* sheet = GetStyleSheet();
    if (!sheet) return;
    const esParaStyle* base = sheet->m_paraSheet.GetStyleObj(0);
    if (!base) return;
    esParaStyle* style = base->Clone();
    esBultStyle* head = bullet ? bullet->Clone() : new esBultStyle(u' ');
    // Only a copied bullet carries indexes of the source sheet; the blank one made here has none
    // to translate.
    if (bullet && source) head->Convert(source, sheet);
    // The copied bullet's own frame is dropped; a frame comes from tmpl alone.
    head->m_wEdge = kNoIndex;
    if (bulletFont) head->m_wFont = AddFont(sheet, bulletFont);
    // A font id of 0xFFFF is taken as no sample font yet, and the sheet's font 0 fills in.
    if (m_sampleFont.m_wFontID == kNoIndex) SetSampleFont(sheet->GetStyleObj(0));
    esFont text;
    // A local copy, so the colour and face taken from a label do not carry over to the next
    // sample.
    text.CopyFrom(m_sampleFont);
    if (tmpl)
    {
        esEdgeStyle* frame = tmpl->Clone();
        if (source) frame->Convert(source, sheet);
        // These indexes already belong to this sheet, so they are set after Convert, which would
        // treat them as source indexes.
        if (font0) frame->SetFont0(AddFont(sheet, font0));
        if (font1) frame->SetFont1(AddFont(sheet, font1));
        if (const esFont* body = frame->GetFont1(sheet))
        {
            // Colour 0 counts as no colour, and the sample font keeps its own.
            if (body->m_crColor != 0) text.SetColor(body->m_crColor);
            if (frame->CheckOption(8))
            {
                text.m_wFontID = body->m_wFontID;
                text.m_wRefFont1 = body->m_wRefFont1;
                text.m_wRefFont2 = body->m_wRefFont2;
                // The masked bits are cleared first, so one set only in the sample font does not
                // survive; flags outside the mask are kept.
                text.m_dwFlags = (text.m_dwFlags & ~0x360C0u) | body->GetParaStyle();
            }
        }
        const int edge = sheet->m_edgeSheet.GetIndex(frame);
        head->m_wEdge = edge < 0 ? kNoIndex : (WORD)edge;
        // A label needs a code of its own to show its frame.
        if (head->m_wCode == u' ') head->m_wCode = 127;
    }
    // Entries go from the inside out: the frame's index is in the head before the head is entered,
    // and the head's index in the style before the style is.
    const int headIndex = sheet->m_bulletSheet.GetIndex(head);
    style->m_wBullet = headIndex < 0 ? 0 : (WORD)headIndex;
    const int styleIndex = sheet->m_paraSheet.GetIndex(style);
    esParaModel model;
    model.SetStyleIdx(styleIndex < 0 ? 0 : (WORD)styleIndex);
    model.m_wFont = AddFont(sheet, &text);
    model.ResetCompos(sheet);
    ShowParaSample(&model, kPreboxSampleText, 1);
}

void epWndPrebox::PaintTo(CDC* dc)
{
    RECT client{};
    GetClientRect(&client);
    // Without a sample nothing else paints the box.
    if (!m_preview.HasSample()) ::FillRect(dc->GetSafeHdc(), &client, ::GetSysColorBrush(COLOR_WINDOW));
    m_preview.Draw(dc, &client, TRUE);
    // The border comes last because the preview fills the whole client area.
    dc->Draw3dRect(&client, kFrameColour, kFrameColour);
}

void epWndPrebox::OnPaint()
{
    CPaintDC dc(this);
    PaintTo(&dc);
}

IMPLEMENT_DYNAMIC(epWndPreboxEx, epWndPrebox)

epWndPreboxEx::epWndPreboxEx() : epWndPrebox(nullptr), m_pOwnSheet(std::make_unique<esStyleSheet>(nullptr))
{
    // The base is constructed with a null sheet because m_pOwnSheet does not exist until the base
    // constructor has finished; the sheet is handed over here instead.
    m_pOwnSheet->CheckMakeFont0();
    SetSheet(m_pOwnSheet.get());
}

// The sample's paragraph goes before the sheet it refers to.
epWndPreboxEx::~epWndPreboxEx() { ClearSample(); }
