// The command-to-button table the start builds: one description per command, found by command
// and by context id, the rows that keep their pop-up owner's face, and the caption's buttons.
#include "app/tests/appfixture.h"

#include "app/shell/epmainframe.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"

#include <set>

using apptest::StartFixture;
using apptest::TestApp;

namespace
{
class CommandTable : public StartFixture
{
protected:
    CommandTable() { started = app.InitInstance(); }
    ~CommandTable() override
    {
        HWND main = app.m_pMainWnd ? app.m_pMainWnd->GetSafeHwnd() : nullptr;
        if (!exited) app.ExitInstance();
        if (::IsWindow(main)) ::DestroyWindow(main);
    }
    TestApp app;
    BOOL started = FALSE;
    bool exited = false;
};
} // namespace

TEST_F(CommandTable, EveryCommandHasOneDescriptionUnderItsOwnContextId)
{
    ASSERT_TRUE(started);
    std::set<UINT> commands;
    std::set<WORD> contexts;
    int count = 0;
    xBtnInfoList::Enum(
        [&](xBtnInfo* info)
        {
            ++count;
            commands.insert(info->m_nID);
            contexts.insert(info->m_context);
        });
    // The program's 1563 rows and the caption's four.
    EXPECT_EQ(count, 1563 + 4);
    EXPECT_EQ(commands.size(), (size_t)count);
    EXPECT_EQ(contexts.size(), (size_t)count);

    // Rows the table fixes, by command and back by context id.
    const struct
    {
        UINT command;
        WORD context;
    } rows[] = {{57600, 1001}, {57604, 1021}, {1857, 1031}, {9999, 9999}, {33028, 200}, {58118, 306},
                {34830, 2000}, {681, 3001},   {32784, 4007}, {709, 5258},  {33243, 6007}, {1688, 7231},
                {33674, 8070}, {9815, 9815},  {9633, 9933},  {1999, 9993}, {0xF060, 103}};
    for (const auto& r : rows)
    {
        xBtnInfo* info = xBtnInfoList::Find(r.command);
        ASSERT_NE(info, nullptr) << r.command;
        EXPECT_EQ(info->m_context, r.context) << r.command;
        EXPECT_EQ(xBtnInfoList::FindFromContextID(r.context), info) << r.context;
    }
}

TEST_F(CommandTable, SixRowsKeepTheirPopupOwnersFace)
{
    ASSERT_TRUE(started);
    for (UINT id : {5068u, 5071u, 5072u, 5069u, 5070u, 709u})
        EXPECT_EQ(xBtnInfoList::Find(id)->m_reserved & 1, 1u) << id;
    int marked = 0;
    xBtnInfoList::Enum([&](xBtnInfo* info) { marked += (info->m_reserved & 1) ? 1 : 0; });
    EXPECT_EQ(marked, 6);
}

namespace
{
// A window the chosen commands go to, so that none of them runs.
class CommandSink : public CWnd
{
public:
    BOOL Open() { return CreateEx(0, AfxRegisterWndClass(0), u"sink", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0); }
    BOOL OnCommand(WPARAM, LPARAM) override { return TRUE; }
};
} // namespace

// A drop-down button that shows its last choice takes the face of a command chosen from its
// pop-up, except for the six marked rows, which leave the owner's face as it was.
TEST_F(CommandTable, AChoiceFromAPopupTakesTheOwnersFaceUnlessItsRowIsMarked)
{
    ASSERT_TRUE(started);
    CommandSink sink;
    ASSERT_TRUE(sink.Open());
    const struct
    {
        UINT command;
        bool keepsFace;
    } cases[] = {{5068, true}, {5069, true}, {5070, true}, {5071, true}, {5072, true}, {709, true},
                 {5073, false}, {5216, false}, {57637, false}};
    for (const auto& c : cases)
    {
        xBtnInfo* owner = xBtnInfoList::Find(5215);
        xBtnInfo* chosen = xBtnInfoList::Find(c.command);
        ASSERT_NE(chosen, nullptr) << c.command;
        xToolbarButton button(owner, 0x20000);
        xPopupMenuPanel panel(&sink, FALSE);
        panel.SetParentButton(&button);
        EXPECT_EQ(panel.SetRecentInfo(c.command), chosen);
        panel.OnSubmit();
        EXPECT_EQ(button.GetButtonInfo(), c.keepsFace ? owner : chosen) << c.command;
    }
    sink.DestroyWindow();
}

TEST_F(CommandTable, ShutDownEmptiesTheTable)
{
    ASSERT_TRUE(started);
    app.ExitInstance();
    exited = true;
    EXPECT_EQ(xBtnInfoList::Find(57600), nullptr);
}
