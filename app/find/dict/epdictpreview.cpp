// The text-block preview of the dictionary dialogs.
#include "app/find/dict/epdictpreview.h"

#include "base/zsystem.h"
#include "document/core/eshelper.h"
#include "document/doc/esminidoc.h"
#include "document/layout/esparow.h"
#include "document/para/espara.h"
#include "document/style/escolorscheme.h"
#include "document/style/esfont.h"
#include "document/style/esfontsheet.h"
#include "document/tables/escell.h"
#include "graphics/render/gdc.h"
#include "platform/user/include/user_dlgtext.h"

std::unique_ptr<esMiniDoc> epMakeTextBlockPreview(const BYTE* content, int size)
{
    if (!content || size < 5) return nullptr;
    auto preview = std::make_unique<esMiniDoc>(0xFF02);
    preview->Initialize(47000, 10000, 0);
    // The reader takes the bytes as its own buffer but neither changes nor frees them.
    if (!preview->SetContentFromData(const_cast<BYTE*>(content), size) || !preview->RecalcLayout()) return nullptr;
    return preview;
}

void epDrawTextBlockPreview(CDC* dc, const RECT& frame, esMiniDoc* preview)
{
    if (!dc || !dc->GetSafeHdc() || frame.right - frame.left < 8 || frame.bottom - frame.top < 8) return;
    HDC hdc = dc->GetSafeHdc();
    ::FillRect(hdc, &frame, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    ::FrameRect(hdc, &frame, (HBRUSH)::GetStockObject(GRAY_BRUSH));
    const int saved = ::SaveDC(hdc);
    RECT inside = {frame.left + 3, frame.top + 3, frame.right - 3, frame.bottom - 3};
    ::IntersectClipRect(hdc, inside.left, inside.top, inside.right, inside.bottom);
    if (preview)
    {
        inside.left += 4;
        eg_gui::GDC gdc(hdc);
        preview->DrawMTG(&gdc, &inside, 0, nullptr);
        gdc.Detach();
    }
    else
    {
        const WCHAR* none = esHelper::LoadAppString(2245);
        const WCHAR* text = none && *none ? none : PlatformDialogText(u"No preview");
        ::SetBkMode(hdc, TRANSPARENT);
        ::SetTextColor(hdc, ::GetSysColor(COLOR_WINDOWTEXT));
        ::DrawTextW(hdc, text, -1, &inside, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    ::RestoreDC(hdc, saved);
}

CRect epPreviewFrame(CWnd* dialog, int markerId)
{
    CRect place(0, 0, 0, 0);
    CWnd* marker = dialog ? dialog->GetDlgItem(markerId) : nullptr;
    if (!marker) return place;
    marker->GetWindowRect(&place);
    dialog->ScreenToClient(&place);
    return place;
}

namespace
{
// The only row of the main table's first cell, or null when it holds none or more than one.
const esParaRow* OnlyRow(esMiniDoc& doc)
{
    const esCell* cell = doc.GetMainTable()->GetFirstCell();
    if (!cell) return nullptr;
    const esParaRow* only = nullptr;
    int rows = 0;
    for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext)
    {
        const auto* para = dynamic_cast<const esPara*>(line);
        if (!para) continue;
        for (const esBaseParaRow* row = para->GetFirstRow(); row; row = row->m_pNextRow)
        {
            if (++rows > 1) return nullptr;
            only = dynamic_cast<const esParaRow*>(row);
        }
    }
    return only;
}
} // namespace

namespace
{
// The content laid out with every font at size (1/100 pt) in colour, as one tight row: no extra
// leading, single spacing, no margin. Null when the data does not read.
std::unique_ptr<esMiniDoc> LayoutRow(const BYTE* content, int size, int fontSize, DWORD colour)
{
    auto doc = std::make_unique<esMiniDoc>(0);
    // The table's margins 0: the row starts at the drawing's top-left.
    doc->Initialize(47000, 10000, 1);
    // The reader takes the bytes as its own buffer but neither changes nor frees them.
    if (!doc->SetContentFromData(const_cast<BYTE*>(content), size)) return nullptr;
    esFontSheet* fonts = doc->GetStyleSheet();
    fonts->ResetFontSize(fontSize);
    fonts->esStyleList<esFont>::EnumStyle([colour](esFont* f) { f->SetColor(colour); });
    if (esCell* cell = doc->GetMainTable()->GetFirstCell())
        for (esTextLine* line = cell->GetFirst(); line; line = line->m_pNext)
            if (auto* para = dynamic_cast<esPara*>(line))
                para->SetLeadingValue(0), para->SetSpacingValue(100), para->SetMarginValue(0);
    if (!doc->RecalcLayout()) return nullptr;
    return doc;
}
} // namespace

BOOL epDrawTextBlockRow(CDC* dc, const BYTE* content, int size, CRect& part, int rowHeight, BOOL selected)
{
    if (!dc || !dc->GetSafeHdc() || !content || size < 5 || rowHeight <= 0 || part.Width() <= 0) return FALSE;
    const DWORD colour = selected ? 0xFFFFFFFF : 0xFF282828;
    std::unique_ptr<esMiniDoc> doc = LayoutRow(content, size, rowHeight * 55, colour);
    const esParaRow* row = doc ? OnlyRow(*doc) : nullptr;
    if (!row) return FALSE;
    zRect box = row->GetContentRect();
    // Faces with a tall line (the CJK ones) overfill the row at that size: laid out once more
    // at the size whose line fits.
    const long long band = box.Height(), room = (long long)rowHeight * 100 - 100;
    if (band > room && room > 0)
    {
        doc = LayoutRow(content, size, (int)(rowHeight * 55 * room / band), colour);
        row = doc ? OnlyRow(*doc) : nullptr;
        if (!row) return FALSE;
        box = row->GetContentRect();
    }
    const long long width = box.Width(), height = box.Height();
    if (width <= 0 || height <= 0) return FALSE;
    if ((long long)rowHeight * 10000 / height <= 100 || (long long)part.Width() * 10000 / width <= 100)
        return FALSE;
    const int left = part.right - (int)(width / 100) - zPixel(2);
    // The text's band centred in the row (a fixed 3 pixels from the top drops a tall face's
    // letters below the row).
    const int top = part.top + (part.Height() - (int)(height / 100)) / 2 - box.top / 100;
    RECT place{left - box.left / 100, top, part.right, part.bottom};
    esColorScheme scheme;
    scheme.SetSchemeColor(1, colour);
    HDC hdc = dc->GetSafeHdc();
    const int saved = ::SaveDC(hdc);
    ::IntersectClipRect(hdc, part.left, part.top, part.right, part.bottom);
    {
        eg_gui::GDC gdc(hdc);
        doc->DrawMTG(&gdc, &place, 100, &scheme);
        gdc.Detach();
    }
    ::RestoreDC(hdc, saved);
    part.right = left - zPixel(10);
    return TRUE;
}
