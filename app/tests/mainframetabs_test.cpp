// The main toolbar's tabs as one text: every tab, group, button and pop-up item with its kind,
// command, style word, shown value and picker entries, for a full and an embedded start. The
// text is checked in; a build that differs writes its own text beside the test's output.
#include "app/tests/appfixture.h"

#include <cstdlib>
#include <cxxabi.h>
#include <fstream>
#include <typeinfo>
#include <memory>
#include <sstream>
#include <string>

#include "app/shell/epmainframe.h"
#include "ui/controls/xcustomepopupbutton.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xbuttonvalue.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xdockpanel.h"
#include "ui/frame/xpanellist.h"
#include "ui/frame/xpopupbutton.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarcolorbutton.h"
#include "ui/frame/xtoolbarcontainer.h"
#include "ui/frame/xtoolbarpanel.h"
#include "testsupport/testsupport.h"

using apptest::StartFixture;
using apptest::TestApp;

namespace
{
// The object's own class, as the compiler names it.
template <class T>
std::string KindOf(const T& object)
{
    // typeid on a reference to a polymorphic object gives its dynamic type, so a button passed as
    // xToolbarButton is named by its derived class.
    int status = 0;
    // With no buffer passed in, __cxa_demangle allocates one with malloc, so it goes back through
    // free; on failure it returns null, the raw type name is used and free(nullptr) does nothing.
    char* name = abi::__cxa_demangle(typeid(object).name(), nullptr, nullptr, &status);
    std::string kind = status == 0 && name ? name : typeid(object).name();
    std::free(name);
    return kind;
}

UINT IdOf(const xBtnInfo* info)
{
    return info ? info->m_nID : 0;
}

// Walks live tabs depth first and appends to one stream: Tab calls Panel for each toolbar group,
// Panel calls Button, and Button calls Panel again for a pop-up. The walk ends only if no pop-up
// leads back to itself.
class TabsDump
{
public:
    std::string Text() const { return out.str(); }

    void Tab(xPanelList* tab)
    {
        out << KindOf(*tab) << " " << (tab->GetTabObj() ? tab->GetTabObj()->GetID() : 0) << "\n";
        for (xBaseControlPanel* group = tab->GetHead(); group; group = group->GetNext())
        {
            // A group of another class still gets a line with its kind, so the text shows its
            // place in the tab.
            if (auto* panel = dynamic_cast<xToolbarPanel*>(group))
                Panel(panel, 1);
            else
                Line(1) << KindOf(*group) << "\n";
        }
    }

    void Panel(xToolbarPanel* panel, int depth)
    {
        Line(depth) << KindOf(*panel);
        if (panel->GetTabObj()) out << " " << panel->GetTabObj()->GetID();
        if (auto* popup = dynamic_cast<xBasePopupPanel*>(panel))
        {
            if (popup->GetContextCommand()) out << " context=" << IdOf(popup->GetContextCommand());
        }
        if (auto* menu = dynamic_cast<xPopupMenuPanel*>(panel))
        {
            if (menu->GetRecentInfo()) out << " recent=" << IdOf(menu->GetRecentInfo());
        }
        out << "\n";
        if (panel->GetConerButton())
        {
            Line(depth + 1) << "corner:\n";
            Button(panel->GetConerButton(), depth + 2);
        }
        for (xToolbarButton* b = panel->GetFirstButton(); b; b = b->GetNext()) Button(b, depth + 1);
    }

private:
    std::ostringstream& Line(int depth)
    {
        // Two spaces per level, so depth 2 starts at column four; the stream is returned so the
        // caller finishes the same line.
        out << std::string(size_t(depth) * 2, ' ');
        return out;
    }

    void Button(xToolbarButton* b, int depth)
    {
        Line(depth) << KindOf(*b);
        // Separators end here with their kind alone, before the command and style are read.
        if (b->IsSeparator())
        {
            out << "\n";
            return;
        }
        // std::hex stays set on the shared stream, so std::dec must follow the style word;
        // otherwise a later command such as 33431 would be printed as 8297.
        out << " " << IdOf(b->GetButtonInfo()) << " style=0x" << std::hex << b->GetFlags() << std::dec
            << " type=" << b->GetButtonType();
        if (auto* custom = dynamic_cast<xCustomeButton*>(b)) out << " index=" << custom->GetIndex();
        xBasePopupPanel* popup = nullptr;
        if (auto* p = dynamic_cast<xToolbarPopupButton*>(b))
        {
            if (xButtonValue* value = p->GetValueObj())
                out << " value=" << value->GetKey() << ":0x" << std::hex << value->GetValue() << std::dec;
            popup = p->GetPopupPanel(nullptr);
        }
        // These later casts replace whatever pop-up was found above, so a menu button's own menu
        // panel is the one walked.
        if (auto* menu = dynamic_cast<xToolbarPopupMenuButton*>(b)) popup = menu->GetMenuPanel();
        if (auto* corner = dynamic_cast<xConerMenuButton*>(b)) popup = corner->GetMenuPanel();
        if (auto* colour = dynamic_cast<xToolbarColorButton*>(b))
        {
            // The six answers run together without separators, so their order here is part of the
            // checked-in text.
            out << " picker=" << colour->IsAutoButton() << colour->IsNoneButton() << colour->IsOtherButton()
                << colour->IsOtherEffect() << colour->IsTransparentEnabled() << colour->IsDocumentColors();
            for (UINT id : colour->GetAppendedCommands()) out << " +" << id;
        }
        out << "\n";
        // The pop-up follows the button's finished line, one level deeper.
        if (popup) Panel(popup, depth + 1);
    }

    std::ostringstream out;
};

class MainToolbarTabs : public StartFixture
{
protected:
    std::string Dump(const char16_t* line)
    {
        auto app = std::make_unique<TestApp>(line);
        // A failed start returns a short text instead of a dump, so the comparison fails and shows
        // the reason.
        if (!app->InitInstance()) return "no start";
        auto* frame = dynamic_cast<epMainFrame*>(app->m_pMainWnd);
        if (!frame) return "no main frame";
        // The handle is kept because it can still be tested with IsWindow after ExitInstance,
        // without touching the frame.
        HWND hwnd = frame->GetSafeHwnd();
        xToolbarContainer* container = nullptr;
        // Tab 9820 is in both kinds of start; the first panel with that caption whose parent is a
        // toolbar container leads to the container.
        frame->GetDockManager()->EnumTabPanel(9820, [&](xBaseControlPanel* page) {
            if (!container && page->GetParent() && page->GetParent()->isKindOf(xToolbarContainer::ID()))
                container = static_cast<xToolbarContainer*>(page->GetParent());
        });
        TabsDump dump;
        // The panels are read before ExitInstance; the dump holds only text, so it can be returned
        // after the window is destroyed.
        for (xBaseControlPanel* tab = container ? container->GetHead() : nullptr; tab; tab = tab->GetNext())
            if (auto* list = dynamic_cast<xPanelList*>(tab)) dump.Tab(list);
        app->ExitInstance();
        if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
        return dump.Text();
    }

    static void ExpectAsCheckedIn(const std::string& dump, const char* name)
    {
        // Binary mode on both streams keeps line ends untouched, so the comparison is byte for
        // byte. A file that can't be opened reads as empty text.
        std::ifstream in(std::string(VARNICA_TESTDATA) + "/toolbar/" + name, std::ios::binary);
        std::stringstream expected;
        expected << in.rdbuf();
        if (expected.str() != dump)
        {
            std::ofstream out(testsupport::OutputDir() + "/" + name, std::ios::binary);
            out << dump;
        }
        EXPECT_EQ(expected.str(), dump) << name << ": the build's text is in " << testsupport::OutputDir();
    }
};
} // namespace

TEST_F(MainToolbarTabs, AFullStartBuildsTheCheckedInTabs)
{
    ExpectAsCheckedIn(Dump(u""), "full_start_tabs.txt");
}

// The embedded start builds fewer tabs, seven against ten, so it is compared with a text of its
// own.
TEST_F(MainToolbarTabs, AnEmbeddedStartBuildsTheCheckedInTabs)
{
    ExpectAsCheckedIn(Dump(u"/Embedding"), "embedded_start_tabs.txt");
}
