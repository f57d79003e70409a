// The start page and the backups as a user meets them: the start page with a template folder,
// opened to show its template's first-page picture; a document saved, closed and opened again
// from the recent column's button under today; saved as a homework template from the File menu;
// the document tab's right click showing the tab menu. Then a second program is killed after
// a backup pass, and a third start offers that backup and restores its text.
#include "app/tests/scenarios/scenario.h"

#include "app/dialogs/page/print/epdlgbackupmanager.h"
#include "app/shell/epdocument.h"
#include "app/shell/epstartpanels.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "document/doc/esbasedoc.h"
#include "ui/controls/xprofile.h"
#include "ui/controls/xform.h"
#include "ui/controls/xformbuttons.h"
#include "ui/frame/xbtninfo.h"
#include "ui/frame/xdockbar.h"
#include "ui/frame/xdockmanager.h"
#include "ui/frame/xdoctabpanel.h"
#include "ui/frame/xmenubar.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xstartpanels.h"
#include "ui/frame/xtoolbarbutton.h"
#include "ui/frame/xtoolbarcontainer.h"
#include "ui/frame/xtoolbarpanel.h"

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern epApp theApp;

using scenario::Centre;
using scenario::OnFrame;
using scenario::Scenario;

namespace
{
constexpr UINT kHomeworkTemplate = 34909;
constexpr UINT kToday = 9803;
const char kChildSetting[] = "PLUMERA_SCENARIO_BACKUP";
const std::u16string kBackedUpText = u"Kept by the backup";

struct Placed
{
    xToolbarButton* button;
    xToolbarPanel* group;
};

void Collect(xBaseControlPanel* panel, std::vector<Placed>& out)
{
    if (auto* bar = dynamic_cast<xToolbarPanel*>(panel))
        for (xToolbarButton* b = bar->GetFirstButton(); b; b = b->GetNext())
            out.push_back({b, bar});
    if (auto* list = dynamic_cast<xPanelList*>(panel))
        for (xBaseControlPanel* p = list->GetHead(); p; p = p->GetNext())
            Collect(p, out);
}

template <class T> std::vector<std::pair<T*, xToolbarPanel*>> OfKind(xBaseControlPanel* panel)
{
    std::vector<Placed> all;
    Collect(panel, all);
    std::vector<std::pair<T*, xToolbarPanel*>> out;
    for (const Placed& p : all)
        if (auto* b = dynamic_cast<T*>(p.button)) out.push_back({b, p.group});
    return out;
}

struct CaptionOf : xxCaptionButton
{
    static const zwstr& Text(const xxCaptionButton* b) { return b->*(&CaptionOf::m_strText); }
};

struct FileOf : xxFileButton
{
    static const zwstr& Path(const xxFileButton* b) { return b->*(&FileOf::m_strPath); }
};

HWND FaceOf(xToolbarPanel* group)
{
    CWnd* face = group ? group->GetFaceWindow() : nullptr;
    return face ? face->GetSafeHwnd() : nullptr;
}

// The bytes of an empty one-page document as the program saves it: a template of the user's.
std::string EmptyDocumentBytes()
{
    epDocument doc(nullptr);
    doc.InitFirstPage(ES_KIND_WRITING);
    zMemory block;
    {
        zArchive ar(&block, 0);
        doc.Serialize(ar);
        ar.Close();
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), (size_t)block.GetLength());
}

// Runs the scenario's second or third program (step "kill" or "offer") on this user's folders;
// its wait status.
int RunChild(const std::string& step, const std::string& userRoot)
{
    std::string self(4096, '\0');
    const ssize_t n = ::readlink("/proc/self/exe", self.data(), self.size() - 1);
    if (n <= 0) return -1;
    self.resize((size_t)n);
    const pid_t child =
        testsupport::Spawn({self, "--screen", scenario::g_screen, "--gtest_filter=Scenario.StartPageBackupChild"},
                           std::string(kChildSetting) + "=" + step + ":" + userRoot);
    if (!child) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    return status;
}
} // namespace

TEST_F(Scenario, StartPageAndBackups)
{
    namespace fs = std::filesystem;
    fs::create_directories(user.DataFolder() + "/Templates/Lessons");
    std::ofstream(user.DataFolder() + "/Templates/Lessons/Plan.tpl", std::ios::binary) << EmptyDocumentBytes();
    meetStartPage = true;
    ASSERT_TRUE(Start());

    // 1. The start page: the recent column and the new-document column with the folder, closed.
    auto* page = dynamic_cast<xBeginingPanel*>(main->GetBeginingPanel());
    ASSERT_NE(page, nullptr) << "a new user meets the start page";
    ASSERT_NE(dynamic_cast<xxRecentFilePanel*>(page->GetLeftPanel()), nullptr);
    auto* fresh = dynamic_cast<xxNewFilePanel*>(page->GetRightPanel());
    ASSERT_NE(fresh, nullptr);
    xxCaptionButton* folder = nullptr;
    xToolbarPanel* folderGroup = nullptr;
    for (auto [caption, group] : OfKind<xxCaptionButton>(fresh))
        if (CaptionOf::Text(caption) == zwstr(u"Lessons")) folder = caption, folderGroup = group;
    ASSERT_NE(folder, nullptr) << "the template folder is listed";
    auto templates = OfKind<xxDoctemplateButton>(fresh);
    ASSERT_EQ(templates.size(), 1u);
    xxDoctemplateButton* plan = templates[0].first;
    EXPECT_FALSE(templates[0].second->IsBarVisible()) << "the folder starts closed";
    ASSERT_NE(FaceOf(folderGroup), nullptr);
    RestAndClick(FaceOf(folderGroup), Centre(folder->GetButtonRect()));
    ASSERT_TRUE(WaitUntil([&] { return templates[0].second->IsBarVisible() != FALSE; }, 3000)) << "the folder opened";
    ASSERT_TRUE(WaitUntil([&] { return plan->GetPreview() != nullptr; }, 10000)) << "the template's picture came";
    const double ratio = (double)plan->GetPreview()->GetWidth() / plan->GetPreview()->GetHeight();
    EXPECT_NEAR(ratio, 210.0 / 297.0, 0.02) << "an A4 page's picture";
    session.PumpUntilIdle();
    const ui::Image start = Shot("start-page");
    ASSERT_TRUE(start.valid());
    const RECT face = OnFrame(frame, FaceOf(templates[0].second), plan->GetButtonRect());
    const int area = (face.right - face.left) * (face.bottom - face.top);
    EXPECT_GT(start.Count(0xFFFFFFFF, face.left, face.top, face.right, face.bottom), area / 4)
        << "the white first page shows in the button";

    // 2. A document saved and closed comes back from the recent column's button under today.
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(main->GetBeginingPanel(), nullptr) << "the start page went with the first document";
    Type(u"Lesson one");
    ASSERT_TRUE(SaveAs(UserFile("lesson.qrd")));
    CloseActiveDocument();
    ASSERT_EQ(DocumentCount(), 0);
    ASSERT_TRUE(ClickFileMenuButton());
    xMenuBar* menu = main->GetMainMenuBar();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return dynamic_cast<xxRecentFilePanel*>(menu->GetRightPanel()) != nullptr; }, 3000));
    auto* recent = static_cast<xxRecentFilePanel*>(menu->GetRightPanel());
    std::vector<std::u16string> captions;
    for (auto [caption, group] : OfKind<xxCaptionButton>(recent))
        captions.push_back(CaptionOf::Text(caption).GetString());
    xBtnInfo* today = xBtnInfoList::Find(kToday);
    ASSERT_NE(today, nullptr);
    EXPECT_NE(std::find(captions.begin(), captions.end(), std::u16string(today->m_tip.GetString())), captions.end())
        << "the document is grouped under today";
    auto files = OfKind<xxFileButton>(recent);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(std::u16string(FileOf::Path(files[0].first).GetString()).find(u"lesson.qrd"), std::u16string::npos);
    Shot("recent");
    RestAndClick(FaceOf(files[0].second), Centre(files[0].first->GetButtonRect()));
    ASSERT_TRUE(WaitUntil([&] { return DocumentCount() == 1 && ActiveView() != nullptr; }, 5000));
    epDoc* again = ActiveDocument();
    ASSERT_NE(again, nullptr);
    ExpectText(again, u"Lesson one", "reopened from the recent column");
    EXPECT_NE(main->GetShowMode(), eShowMenuBar) << "the menu view closed";

    // 3. Saved as a homework template from the File menu's entry.
    ASSERT_TRUE(ClickFileMenuButton());
    ASSERT_TRUE(WaitUntil([&] { return main->GetShowMode() == eShowMenuBar; }, 3000));
    xToolbarButton* homework = menu->GetLeftMenuPanel()->FindButton(kHomeworkTemplate);
    ASSERT_NE(homework, nullptr);
    // A name the keyboard can type (the proposal's Chinese would have to be composed).
    const std::string hwk = UserFile("lesson-homework.hwk");
    session.AnswerFileDialog([&](HWND dialog) { session.FileDialogChoose(dialog, testsupport::U16(hwk)); });
    session.AnswerMessageBox(IDOK);
    RestAndClick(menu->GetPanelWnd()->GetSafeHwnd(), Centre(homework->GetButtonRect()));
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(hwk); }, 5000)) << "the homework template was written";
    session.PumpUntilIdle();
    EXPECT_EQ(std::u16string(again->GetPathName()), testsupport::U16(UserFile("lesson.qrd")))
        << "the document keeps its own file";

    // 4. The document tab's right click shows the tab menu.
    xDocTabPanel* strip = main->GetDocTabPanel() ? &main->m_wndDocTabs : nullptr;
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return strip->GetHead() != nullptr; }, 3000));
    const zRect tab = strip->GetHead()->GetRect();
    const HWND tabs = strip->GetPanelWnd()->GetSafeHwnd();
    const POINT onTab{tab.left + 6, (tab.top + tab.bottom) / 2};
    // The hand comes to rest on the tab first: the strip acts on the tab it found under it.
    session.Advance(1000);
    session.MoveTo(tabs, onTab);
    session.MoveTo(tabs, onTab);
    session.PumpUntilIdle();
    RightClick(tabs, onTab);
    ASSERT_TRUE(WaitUntil([&] { return PopupWindow() != nullptr; }, 3000)) << "the tab menu opened";
    const ui::Image shown = PopupShot("tab-menu");
    EXPECT_TRUE(shown.valid());
    Key(VK_ESCAPE);
    session.PumpUntilIdle();
    EXPECT_EQ(Finish(), 0);

    // 5. A second program is killed after a backup pass; the third start offers the backup and
    //    restores its text (each checks its own steps and tells by its exit).
    const std::string root = user.dir.path();
    const int killed = RunChild("kill", root);
    ASSERT_TRUE(WIFSIGNALED(killed)) << "the second program ended by itself (status " << killed << ")";
    EXPECT_EQ(WTERMSIG(killed), SIGKILL);
    const int offered = RunChild("offer", root);
    ASSERT_TRUE(WIFEXITED(offered)) << offered;
    EXPECT_EQ(WEXITSTATUS(offered), 0) << "the third start did not restore the backup's text";
}

// Run by StartPageAndBackups in a process of its own, on its user's folders: "kill" types into a
// new document, runs a backup pass and dies; "offer" starts, restores the offered backup and
// checks its text.
TEST_F(Scenario, StartPageBackupChild)
{
    const char* setting = std::getenv(kChildSetting);
    if (!setting) GTEST_SKIP() << "started by StartPageAndBackups only";
    const std::string value(setting);
    const size_t colon = value.find(':');
    ASSERT_NE(colon, std::string::npos);
    const std::string step = value.substr(0, colon), root = value.substr(colon + 1);
    testsupport::ScopedEnv config("XDG_CONFIG_HOME", (root + "/config").c_str());
    testsupport::ScopedEnv data("XDG_DATA_HOME", (root + "/data").c_str());
    testsupport::ScopedEnv shared("XDG_DATA_DIRS", (root + "/shared").c_str());
    PlatformRegistryReload();
    epResetDataPathForTest();
    xProfile::m_nAge = 0;
    if (step == "kill")
    {
        ASSERT_TRUE(Start());
        epDoc* doc = NewDocument();
        ASSERT_NE(doc, nullptr);
        Type(kBackedUpText);
        ExpectText(doc, kBackedUpText, "typed before the backup");
        ASSERT_TRUE(theApp.BackupDocuments(FALSE)) << "the backup pass wrote nothing";
        ASSERT_FALSE(HasFailure());
        ::raise(SIGKILL);
        return;
    }
    bool offeredBackup = false;
    session.OnModal(
        [](HWND dialog) { return ::GetDlgItem(dialog, IDC_BACKUP_RESTORE) != nullptr; },
        [&](HWND dialog) {
            offeredBackup = true;
            HWND list = ::GetDlgItem(dialog, IDC_BACKUP_LIST);
            EXPECT_GE(::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 1) << "the backup is listed";
            ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_BACKUP_RESTORE, BN_CLICKED),
                           (LPARAM)::GetDlgItem(dialog, IDC_BACKUP_RESTORE));
        });
    session.AnswerMessageBox(IDOK);
    ASSERT_TRUE(Start());
    EXPECT_TRUE(offeredBackup) << "the start offered the backup";
    ASSERT_TRUE(WaitUntil([&] { return DocumentCount() == 1; }, 5000));
    ExpectText(Documents()[0], kBackedUpText, "restored from the backup");
    Shot("restored");
    // Closing, the user keeps the restored text out of any file.
    session.AnswerMessageBox(IDNO);
    EXPECT_EQ(Finish(), 0);
}
