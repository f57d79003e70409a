// A user pastes a picture another program copied: on the X server a separate client owns the
// clipboard with a PNG (as an image viewer or a screenshot tool leaves it); headless, where no
// other program exists, the picture lies on the clipboard as a DIB. Ctrl+V in a new document
// puts the picture into the text, and the screen shows its colour where nothing of it was.
#include "app/tests/scenarios/scenario.h"

#include <windows.h>
#include <gdiplus.h>

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/epdocument.h"
#include "app/tests/scenarios/clippicture.h"
#include "app/tests/scenarios/xclipowner.h"
#include "document/para/espara.h"
#include "graphics/render/egimageaide.h"

using scenario::Scenario;

namespace
{
// Pixels of the picture's colour (within what its stored form may change) in the area.
int RedIn(const ui::Image& shot, const RECT& area)
{
    return scenario::PixelsWhere(shot, area, scenario::IsPictureRed);
}

// The bounds of the picture's colour in the area (empty when none shows).
RECT RedBounds(const ui::Image& shot, const RECT& area)
{
    return scenario::InkWhere(shot, area, scenario::IsPictureRed).box;
}
} // namespace

TEST_F(Scenario, PastePicture)
{
    epDoc* doc = StartWithNewDocument();
    ASSERT_NE(doc, nullptr);
    Type(u"Picture ");
    ASSERT_TRUE(OfferRedPictureFromOtherProgram());
    const RECT view = ViewOnFrame();
    const ui::Image before = Shot("before-paste");
    ASSERT_TRUE(before.valid());
    EXPECT_LT(RedIn(before, view), 20) << "nothing of the picture's colour shows before the paste";

    Key('V', ui::kCtrl);
    ASSERT_TRUE(WaitUntil([doc] { return scenario::HoldsPicture(doc); }, 5000))
        << "Ctrl+V put no picture into the text";
    if (otherProgram)
    {
        EXPECT_GE(otherProgram->served(), 1) << "the picture came from the other program";
    }
    const ui::Image after = Shot("pasted");
    ASSERT_TRUE(after.valid());
    // At any zoom the picture covers a good part of its 160 x 100 pixels.
    EXPECT_GT(RedIn(after, view), scenario::kRedPictureWidth * scenario::kRedPictureHeight / 8)
        << "the pasted picture shows on the page";
    EXPECT_EQ(Text(doc).substr(0, 7), u"Picture") << "the typed text stays before the picture";

    otherProgram.reset();

    // Saved with Ctrl+S, closed and opened again: the picture is still in the text and on screen.
    epDoc* again = SaveNewAndReopen(UserFile("picture.qrd"));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(scenario::HoldsPicture(again)) << "the reopened document lost the picture";
    const ui::Image reopened = Shot("reopened");
    ASSERT_TRUE(reopened.valid());
    EXPECT_GT(RedIn(reopened, ViewOnFrame()), scenario::kRedPictureWidth * scenario::kRedPictureHeight / 8)
        << "the reopened picture shows on the page";
    EXPECT_FALSE(again->IsModified());
    // The line takes the picture's height again, so the picture sits where it was pasted.
    const RECT was = RedBounds(after, view), is = RedBounds(reopened, ViewOnFrame());
    EXPECT_LE(std::abs(was.top - is.top) + std::abs(was.left - is.left), 4)
        << "pasted at (" << was.left << ", " << was.top << "), reopened at (" << is.left << ", " << is.top << ")";

    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
