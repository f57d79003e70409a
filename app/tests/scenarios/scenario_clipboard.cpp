// The clipboard steps of the scenarios: what another program copied.
#include "app/tests/scenarios/scenario.h"

#include <windows.h>
#include <gdiplus.h>

#include <memory>
#include <utility>
#include <vector>

#include "app/tests/scenarios/clippicture.h"
#include "graphics/render/egimageaide.h"

using scenario::Scenario;

// The picture takes one of two roads. On x11 a separate clipboard owner offers it as PNG bytes,
// and the program must hear of that through the server; on other screens it goes straight onto the
// clipboard as a DIB.
bool Scenario::OfferRedPictureFromOtherProgram()
{
    const std::unique_ptr<Gdiplus::Bitmap> picture = scenario::RedPicture();
    if (scenario::g_screen == "x11")
    {
        GUID png{};
        if (eg_gi::ImageAide::GetCodecClsid(u"image/png", &png) < 0)
        {
            ADD_FAILURE() << "no PNG encoder for the picture";
            return false;
        }
        std::vector<unsigned char> bytes = scenario::BytesOf(eg_gi::ImageAide::GetBitmapData(picture.get(), 7, 100, 0));
        // A PNG file opens with a signature of 8 bytes, so 8 or fewer cannot hold a picture.
        if (bytes.size() <= 8u)
        {
            ADD_FAILURE() << "the picture gave no PNG bytes";
            return false;
        }
        // An X clipboard owner hands its data over when asked, so it is kept in a member and
        // outlives this call.
        otherProgram = std::make_unique<scenario::XClipboardOwner>("image/png", std::move(bytes));
        if (!otherProgram->owning())
        {
            ADD_FAILURE() << "the other program could not take the clipboard";
            return false;
        }
        // The program hears of the new owner through the server.
        WaitUntil([] { return ::IsClipboardFormatAvailable(CF_DIB) != FALSE; }, 3000);
        return true;
    }
    HGLOBAL dib = scenario::DibOf(picture.get());
    if (!dib || !::OpenClipboard(nullptr))
    {
        ADD_FAILURE() << "the picture could not go onto the clipboard";
        return false;
    }
    ::EmptyClipboard();
    // Once SetClipboardData succeeds the system owns the memory, so dib must not be freed here.
    const bool put = ::SetClipboardData(CF_DIB, dib) != nullptr;
    ::CloseClipboard();
    EXPECT_TRUE(put) << "the clipboard refused the picture";
    return put;
}
