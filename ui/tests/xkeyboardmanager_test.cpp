// The keyboard manager's shortcut texts: key names, the tables searched for a frame and its
// document, and the loading of the main table.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>

#include "ui/frame/xbarsupport.h"
#include "ui/frame/xbtninfo.h"

namespace
{
std::u16string Formatted(BYTE flags, WORD key)
{
    ACCEL accel = {flags, key, 1};
    zwstr text(u"stale");
    xKeyHelper(&accel).Format(text);
    return std::u16string((const WCHAR*)text);
}

// The manager's statics start empty for each test.
class KeyboardManager : public ::testing::Test
{
protected:
    void SetUp() override { Forget(); }
    void TearDown() override
    {
        Forget();
        for (HACCEL t : made)
            ::DestroyAcceleratorTable(t);
    }
    static void Forget()
    {
        xKeyboardManager::CleanUp();
        xKeyboardManager::m_hAccel = xKeyboardManager::m_hAccelDefault = nullptr;
        xKeyboardManager::m_nAccelSize = xKeyboardManager::m_nAccelDefaultSize = 0;
    }
    HACCEL Table(std::initializer_list<ACCEL> entries)
    {
        HACCEL t = ::CreateAcceleratorTableW(const_cast<ACCEL*>(entries.begin()), (int)entries.size());
        made.push_back(t);
        return t;
    }
    std::vector<HACCEL> made;
};

class KeyDocument : public CDocument
{
public:
    HACCEL own = nullptr;
    HACCEL GetDefaultAccelerator() override { return own; }
};

class KeyFrame : public CFrameWnd
{
public:
    CDocument* document = nullptr;
    HACCEL table = nullptr;
    CDocument* GetActiveDocument() override { return document; }
    HACCEL GetDefaultAccelerator() override { return table; }
};
} // namespace

// Modifiers come first in the order Ctrl, Shift, Alt; the key by its name; Pause on every
// layout; the navigation block's keys by their extended names; the three punctuation keys as
// their shifted signs; a character entry as its character, zero-extended, and Esc as nothing.
TEST(KeyHelper, AnEntryFormatsAsItsModifiersAndKeyNames)
{
    const struct
    {
        BYTE flags;
        WORD key;
        const char16_t* text;
    } cases[] = {
        {FCONTROL | FSHIFT | FVIRTKEY, 'S', u"Ctrl+Shift+S"},
        {FVIRTKEY | FCONTROL, 'B', u"Ctrl+B"},
        {FVIRTKEY, VK_PAUSE, u"Pause"},
        {FVIRTKEY | FALT, VK_INSERT, u"Alt+Insert"},
        {FVIRTKEY, VK_NUMPAD0, u"Num 0"},
        {FVIRTKEY, VK_NEXT, u"Page down"},
        {FVIRTKEY | FSHIFT, VK_DELETE, u"Shift+Delete"},
        {FVIRTKEY, VK_F5, u"F5"},
        {FVIRTKEY | FCONTROL, VK_OEM_COMMA, u"Ctrl+<"},
        {FVIRTKEY, VK_OEM_PERIOD, u">"},
        {FVIRTKEY, VK_OEM_2, u"?"},
        {FVIRTKEY | FCONTROL, '1', u"Ctrl+1"},
        {FCONTROL, 27, u"Ctrl+"},
        {0, 'a', u"a"},
        {0, 0xE9, u"\u00E9"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Formatted(c.flags, c.key), c.text) << (int)c.flags << " " << c.key;
    zwstr text(u"stale");
    xKeyHelper().Format(text);
    EXPECT_TRUE(text.IsEmpty()) << "no entry, no text";
}

// A command listed twice shows its first entry; the document's own table wins, and one that
// lacks the command falls back to the main table; without a document the frame's table answers.
TEST_F(KeyboardManager, TheDocumentsTableThenTheMainTableThenTheFramesTable)
{
    ASSERT_TRUE(xKeyboardManager::LoadMainAccelTable(
        Table({{FVIRTKEY | FCONTROL, 'S', 100}, {FVIRTKEY | FCONTROL | FSHIFT, 'S', 100}, {FVIRTKEY, VK_F1, 200}})));
    KeyDocument doc;
    doc.own = Table({{FVIRTKEY | FCONTROL, 'B', 300}, {FVIRTKEY | FALT, 'H', 200}});
    KeyFrame frame;
    frame.document = &doc;
    zwstr text;
    EXPECT_TRUE(xKeyboardManager::FindAccelerator(100, text, &frame));
    EXPECT_EQ(std::u16string((const WCHAR*)text), u"Ctrl+S") << "the first entry";
    EXPECT_TRUE(xKeyboardManager::FindAccelerator(200, text, &frame));
    EXPECT_EQ(std::u16string((const WCHAR*)text), u"Alt+H") << "the document's own table first";
    EXPECT_TRUE(xKeyboardManager::FindAccelerator(300, text, &frame));
    EXPECT_EQ(std::u16string((const WCHAR*)text), u"Ctrl+B");
    EXPECT_FALSE(xKeyboardManager::FindAccelerator(400, text, &frame));
    EXPECT_TRUE(text.IsEmpty());

    frame.document = nullptr;
    frame.table = Table({{FVIRTKEY, VK_F2, 500}});
    EXPECT_TRUE(xKeyboardManager::FindAccelerator(500, text, &frame));
    EXPECT_EQ(std::u16string((const WCHAR*)text), u"F2");
    EXPECT_FALSE(xKeyboardManager::FindAccelerator(100, text, &frame)) << "only the frame's table";
    frame.table = nullptr;
    EXPECT_FALSE(xKeyboardManager::FindAccelerator(500, text, &frame));
    EXPECT_FALSE(xKeyboardManager::FindAccelerator(500, text, nullptr));
}

// The main table is set once: a second load and a missing resource are refused; the clean-up
// releases a table the manager loaded and keeps the handle, so no later load takes its place.
TEST_F(KeyboardManager, TheMainTableLoadsOnceFromAResource)
{
    static const ACCELTABLEENTRY kEntries[] = {{FVIRTKEY | FCONTROL, 'P', 700, 0}, {FVIRTKEY | 0x80, VK_F3, 701, 0}};
    static const PlatformResource kResources[] = {{RT_ACCELERATOR, MAKEINTRESOURCEW(4711), kEntries, sizeof kEntries}};
    PlatformRegisterResources(nullptr, kResources, 1);
    EXPECT_FALSE(xKeyboardManager::LoadMainAccelTable(4712u)) << "no such resource";
    EXPECT_FALSE(xKeyboardManager::LoadMainAccelTable((HACCEL) nullptr));
    ASSERT_TRUE(xKeyboardManager::LoadMainAccelTable(4711u));
    EXPECT_EQ(xKeyboardManager::m_nAccelSize, 2);
    ASSERT_NE(xKeyboardManager::m_lpAccel, nullptr);
    EXPECT_EQ(xKeyboardManager::m_lpAccel[1].cmd, 701);
    HACCEL loaded = xKeyboardManager::GetMainAccelerator();
    EXPECT_FALSE(xKeyboardManager::LoadMainAccelTable(4711u)) << "a second table";
    HACCEL other = Table({{FVIRTKEY, 'X', 1}});
    EXPECT_TRUE(xKeyboardManager::LoadMainAccelTable(other)) << "a handed table is ignored";
    EXPECT_EQ(xKeyboardManager::GetMainAccelerator(), loaded);

    xKeyboardManager::CleanUp();
    EXPECT_EQ(xKeyboardManager::m_lpAccel, nullptr);
    EXPECT_EQ(xKeyboardManager::GetMainAccelerator(), loaded) << "the handle stays";
    EXPECT_FALSE(::DestroyAcceleratorTable(loaded)) << "released by the clean-up";
    EXPECT_FALSE(xKeyboardManager::LoadMainAccelTable(4711u));
}

// A table the frame handed over stays the frame's after the clean-up.
TEST_F(KeyboardManager, TheCleanUpLeavesAHandedTableToItsOwner)
{
    HACCEL handed = Table({{FVIRTKEY, 'Q', 9}});
    ASSERT_TRUE(xKeyboardManager::LoadMainAccelTable(handed));
    xKeyboardManager::CleanUp();
    EXPECT_EQ(::CopyAcceleratorTableW(handed, nullptr, 0), 1) << "still a live table";
}

// A description's key text joins the accelerator text after a comma, but is not said twice
// when the accelerator already names it.
TEST(KeyHelper, TheKeyTextJoinsTheAcceleratorOnce)
{
    xBtnInfo info(57637, 1);
    info.m_extra = u"Ctrl+V";
    const struct
    {
        const char16_t* accel;
        const char16_t* joined;
    } cases[] = {{u"", u"Ctrl+V"}, {u"Shift+Insert", u"Shift+Insert, Ctrl+V"}, {u"Ctrl+V", u"Ctrl+V"}, {u"ctrl+v", u"ctrl+v"}};
    for (const auto& c : cases)
    {
        zwstr accel(c.accel);
        info.AppendKeyText(accel);
        EXPECT_EQ(std::u16string((const WCHAR*)accel), c.joined);
    }
}
