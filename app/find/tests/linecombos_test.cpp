// The pen style, line cap and arrow size lists: their entries, the names the arrow sizes take
// from their string, and which lists tell their dialog of a selection.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <string>
#include <vector>

#include "app/dialogs/text/tests/parafixture.h"
#include "app/dialogs/controls/eplinecombos.h"
#include "app/dialogs/controls/tests/listsdialog.h"
#include "platform/testing/uidriver.h"
#include "ui/controls/xdialog.h"

namespace
{
constexpr UINT kHostTemplate = 0x7E31;
#include "app/find/tests/linecombos_test.dlg.h"

// A dialog that records what its lists tell it.
class Host : public controlstest::RecordingListsDialog
{
public:
    Host() : RecordingListsDialog(kHostTemplate)
    {
        Open(kHost, {{&style, 100}, {&cap, 101}, {&size, 102}});
    }
    ~Host() override
    {
        if (m_hWnd) DestroyWindow();
    }
    epPenStyleComboBox style;
    epLineCapComboBox cap;
    epArrowSizeComboBox size;
};

class LineListsTest : public paratest::DialogTest
{
protected:
    LineListsTest() : DialogTest({{2247, u"None"}, {2421, u"Arrow %d"}, {2422, u"XS\tS\tM\tL\tXL\tXXL\tH\tHH\t"}}) {}
};
} // namespace

TEST_F(LineListsTest, EntriesAndTheirCaptions)
{
    Host host;
    host.style.InitItems(0x0507);
    host.cap.InitItems(0x0508, TRUE);
    host.size.InitItems(0x050A);
    EXPECT_EQ(host.style.GetCount(), 15);
    EXPECT_EQ(host.cap.GetCount(), 48);
    EXPECT_EQ(host.size.GetCount(), 8);
    EXPECT_TRUE(host.cap.IsMirrored());
    EXPECT_EQ(host.style.GetDroppedWidth(), 200);
    // The entries' own texts are their indices; the captions are drawn beside the pictures.
    CString text;
    host.cap.GetLBText(7, text);
    EXPECT_EQ(std::u16string(text.GetString()), u"7");
    host.size.GetLBText(7, text);
    EXPECT_EQ(std::u16string(text.GetString()), u"7");
    EXPECT_EQ(std::u16string(epLineCapComboBox::GetCaption(0).GetString()), u"None");
    EXPECT_EQ(std::u16string(epLineCapComboBox::GetCaption(7).GetString()), u"Arrow 7");
    ASSERT_EQ(host.size.GetNames().GetSize(), 8);
    EXPECT_EQ(std::u16string(host.size.GetNames()[7].GetString()), u"HH");
}

TEST_F(LineListsTest, OnlyTabEndedPiecesAreSizeNames)
{
    CStringArray names;
    epArrowSizeComboBox::SplitNames(u"one\ttwo\tthree", names);
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_EQ(std::u16string(names[0].GetString()), u"one");
    EXPECT_EQ(std::u16string(names[1].GetString()), u"two");
    epArrowSizeComboBox::SplitNames(nullptr, names);
    EXPECT_EQ(names.GetSize(), 0);
}

TEST_F(LineListsTest, ASelectionIsToldUnderTheListsId)
{
    // The id each list is given, and whether a pick is heard: 0 keeps a list silent, and so
    // does a negative one on the cap list.
    struct Case
    {
        int styleId, capId, sizeId;
        size_t heard;
    } cases[] = {{0x0507, 0x0508, 0x050A, 3}, {0, -1, 0, 0}, {0x0507, 0, 0x050B, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.heard);
        Host host;
        host.style.InitItems(c.styleId);
        host.cap.InitItems(c.capId, FALSE);
        host.size.InitItems(c.sizeId);
        host.Pick(host.style, 4);
        host.Pick(host.cap, 9);
        host.Pick(host.size, 0);
        ASSERT_EQ(host.heard.size(), c.heard);
        if (c.heard == 3)
        {
            EXPECT_EQ(host.heard[0], (std::pair<UINT, long>{0x0507, 4}));
            EXPECT_EQ(host.heard[1], (std::pair<UINT, long>{0x0508, 9}));
            EXPECT_EQ(host.heard[2], (std::pair<UINT, long>{0x050A, 0}));
        }
    }
}
