#pragma once
// What the shape dialogs' tests share: the middle of a control's area, where a click lands, a
// picture drawn pixel by pixel, encoded as the program stores pictures, and a refused OK.
#include <gtest/gtest.h>
#include <afxwin.h>
#include <gdiplus.h>

#include <functional>
#include <string>

#include "graphics/render/egimageaide.h"
#include "platform/testing/uidriver.h"
#include "testsupport/testsupport.h"

namespace shapetest
{
inline POINT Centre(const RECT& r)
{
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// The picture's bytes in the kind (7 PNG, 5 JPEG) at quality 90; empty when it cannot be encoded.
inline std::string EncodedPicture(int kind, int w, int h, const std::function<Gdiplus::ARGB(int x, int y)>& colour)
{
    Gdiplus::Bitmap bitmap(w, h, Gdiplus::PixelFormat32bppARGB);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) bitmap.SetPixel(x, y, Gdiplus::Color(colour(x, y)));
    return testsupport::TakeBlockBytes(eg_gi::ImageAide::GetBitmapData(&bitmap, kind, 90, 0));
}

// Whether the dialog's OK button takes clicks.
inline bool OkEnabled(HWND dialog)
{
    return ::IsWindowEnabled(::GetDlgItem(dialog, IDOK)) != FALSE;
}

// Opens the dialog, lets type fill its controls and presses ok: whether the dialog stayed open
// (the entry refused); cancel then ends it.
template <class Dialog>
bool StaysOpenOnOk(ui::Session& session, Dialog& dialog, UINT templateId, const std::function<void()>& type = nullptr,
                   int ok = IDOK, int cancel = IDCANCEL)
{
    bool stayed = false;
    session.OnModal(templateId, [&](HWND hwnd) {
        if (type) type();
        session.Click(ok);
        session.PumpUntilIdle();
        stayed = ::IsWindow(hwnd) && ::IsWindowVisible(hwnd);
        session.Click(cancel);
    });
    EXPECT_EQ(IDCANCEL, dialog.DoModal());
    session.ExpectModalsDone();
    return stayed;
}
} // namespace shapetest
