// The steps of the scenarios that open other programs' files: files made by a Python program,
// opened without a word to the user, looked at full size, and their formulas' boxes on the frame.
#include "app/tests/scenarios/scenario.h"

#include <sys/wait.h>

#include <fstream>

#include "app/shell/epcommandids.h"
#include "app/view/epdocview.h"
#include "document/layout/escolumn.h"
#include "document/testing/esline_fixture.h"
#include "document/text/esequbox.h"
#include "document/text/estextitem.h"
#include "document/text/estextline.h"
#include "testsupport/testsupport.h"

namespace scenario
{
// Compares the number of message boxes before and after opening. An extra one fails the test but
// does not stop it, and the document, or null, is still returned.
epDoc* Scenario::OpenWithoutAMessage(const std::string& path)
{
    const size_t boxes = session.MessageBoxTexts().size();
    epDoc* doc = Open(path);
    EXPECT_EQ(session.MessageBoxTexts().size(), boxes) << "a readable file opens without a message";
    return doc;
}

// Returns the script's own exit code, or -1 if it could not be started or waited for, or was ended
// by a signal.
int Scenario::RunPython(const std::string& source, const std::string& name,
                        const std::vector<std::string>& args)
{
    const std::string script = UserFile(name);
    // The stream is a temporary, closed at the end of this statement, so the script is written out
    // before Python reads it.
    std::ofstream(script) << source;
    std::vector<std::string> command{"/usr/bin/python3", script};
    command.insert(command.end(), args.begin(), args.end());
    const pid_t child = testsupport::Spawn(command);
    int status = 0;
    if (!child || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void Scenario::ShowFullSizeFromTop(HWND view)
{
    ::SendMessageW(view, WM_COMMAND, epcmd::kZoom100, 0);
    ::SendMessageW(view, WM_VSCROLL, SB_TOP, 0);
    session.PumpUntilIdle();
}

// Sums offsets from the item outwards: each pass adds the item's place and, while no column is
// reached, that of the box around it, then moves on to the item owning that box. The index must
// name an existing box.
RECT TemplateBoxOnFrame(epDocView* view, const RECT& viewOnFrame, const esTextItem* item, int index)
{
    // Up through the lines, boxes and templates the item stands in, to its paragraph's column.
    int x = 0, y = 0;
    esColumn* column = nullptr;
    for (const esTextItem* at = item; at && !column;)
    {
        column = at->OffXYEx(x, y);
        esObject* line = at->GetParent();
        esObject* box = line ? line->GetParent() : nullptr;
        if (column || !box || !box->isKindOf(esEquBox::ID())) break;
        static_cast<esEquBox*>(box)->OffXY(x, y);
        esObject* owner = box->GetParent();
        at = owner && owner->isKindOf(esTextItem::ID()) ? static_cast<esTextItem*>(owner) : nullptr;
    }
    if (column) column->OffXY(x, y, 1);
    const esEquBox* b = item->box(index);
    // The box's own offset is added last: with x 100, y 50 and a 30 by 12 box at (5, 2), the
    // result is (105, 52) to (135, 64).
    return PageRectOnFrame(
        view, viewOnFrame,
        RECT{x + b->m_nX, y + b->m_nY, x + b->m_nX + b->m_nWidth, y + b->m_nY + b->Height()});
}

// Reads the box's first line only; a missing box or one without lines gives an empty string.
std::u16string BoxText(esTextItem* item, int box)
{
    esTextLine* line = item->box(box) ? item->box(box)->GetFirst() : nullptr;
    return line ? linetest::Text(*line) : std::u16string();
}

// The shot must have been taken before this call, as its ink in the numerator is what the new
// picture is compared with.
void Scenario::TypeThreeIntoNumerator(esTextItem* fraction, const ui::Image& shot, const std::string& step)
{
    epDocView* view = ActiveDocView();
    ASSERT_NE(view, nullptr);
    const RECT client = ViewOnFrame();
    const RECT numerator = TemplateBoxOnFrame(view, client, fraction, 0);
    ASSERT_LT(numerator.left, numerator.right) << "the numerator is not laid out";
    const Ink before = InkIn(shot, numerator);
    // Clicks just inside the right edge, at half height, so the 3 goes after what is there. Frame
    // coordinates become view ones: a numerator from (210, 100) to (240, 120), in a view at (10,
    // 60), is clicked at (229, 50).
    QuickClick(ActiveView(),
               POINT{numerator.right - 1 - client.left, (numerator.top + numerator.bottom) / 2 - client.top});
    Type(u"3");
    session.PumpUntilIdle();
    EXPECT_NE(BoxText(fraction, 0).find(u'3'), std::u16string::npos) << "the 3 did not go into the numerator";
    const ui::Image typed = Shot(step);
    // The box is measured again because typing should have widened it; the old rectangle could cut
    // off the new digit.
    const RECT wider = TemplateBoxOnFrame(view, client, fraction, 0);
    EXPECT_GT(wider.right - wider.left, numerator.right - numerator.left) << "the numerator did not grow";
    EXPECT_GT(InkIn(typed, wider).dark, before.dark) << "no 3 on the screen in the numerator";
}
} // namespace scenario
