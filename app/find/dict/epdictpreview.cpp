// The text-block preview of the dictionary dialogs.
#include "app/find/dict/epdictpreview.h"

#include "document/core/eshelper.h"
#include "document/doc/esminidoc.h"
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
