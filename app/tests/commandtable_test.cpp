// The command-to-button table the start builds: one description per command, found by command
// and by context id, the rows that keep their pop-up owner's face, and the caption's buttons.
#include "app/tests/appfixture.h"

#include "app/shell/epmainframe.h"
#include "ui/frame/xbtninfo.h"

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
    // The program's 1559 rows and the caption's four.
    EXPECT_EQ(count, 1559 + 4);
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

TEST_F(CommandTable, ShutDownEmptiesTheTable)
{
    ASSERT_TRUE(started);
    app.ExitInstance();
    exited = true;
    EXPECT_EQ(xBtnInfoList::Find(57600), nullptr);
}
