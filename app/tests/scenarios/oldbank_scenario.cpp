// A teacher was given a question bank of the older format. They open the bank pane from its tab,
// choose Open Bank from the local banks' menu and pick the file: the program asks whether to
// convert it, they answer Yes, name the new bank in the new-bank dialog, and the new bank stands
// in the pane with the old bank's subject, its folder and the question inside. The old file is
// the same byte for byte. The pictures are read from the screen.
#include "app/tests/scenarios/scenario.h"
#include "app/tests/scenarios/bankrows.h"

#include <fstream>
#include <iterator>
#include <string>

#include "app/exam/epdlgnewbank.h"
#include "app/exam/epwndbankbar.h"
#include "app/exam/tests/oldbankfile.h"
#include "app/shell/epmainframe.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"
#include "testsupport/testsupport.h"

using scenario::Scenario;

namespace
{
using bankrows::ClientRow;

// "Old physics": subject "Physics" with folder "Motion" holding one question.
bool WriteOldBank(const std::string& path)
{
    using namespace oldbank;
    return Write(testsupport::U16(path), [](IStorage* content) {
        IStorage* subject = PutStorage(content, u"S", kSubject, SubjectRecord(u"Physics"));
        IStorage* folder = subject ? PutStorage(subject, u"F", kFolder, FolderRecord(1, u"Motion")) : nullptr;
        if (folder) PutStream(folder, u"Q", QuestionRecord(u"How fast does it fall?") + Blob("stems"));
        if (folder) folder->Release();
        if (subject) subject->Release();
    });
}

std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
} // namespace

TEST_F(Scenario, OldBank)
{
    ASSERT_TRUE(Start());
    const std::string file = UserFile("Old physics.qdb");
    ASSERT_TRUE(WriteOldBank(file)) << "the old bank could not be written";
    const std::string before = FileBytes(file);

    epWndBankView* pane = nullptr;
    xPopupMenu* menu = nullptr;
    xToolbarButton* open = NewUsersOpenBankEntry(pane, menu, file);
    ASSERT_NE(open, nullptr);
    xTreeView& tree = pane->GetBankTree();

    // Yes to converting the file, then the new bank's name.
    session.AnswerMessageBox(IDYES);
    std::u16string proposed;
    session.OnModal([](HWND d) { return ::GetDlgItem(d, IDC_NEW_BANK_BROWSE) != nullptr; },
                    [&](HWND d) {
                        WCHAR text[200] = {};
                        ::GetDlgItemTextW(d, IDC_NEW_BANK_NAME, text, 200);
                        proposed = text;
                        Shot("new-bank-for-the-old-one", d);
                        session.Click(IDC_NEW_BANK_OK);
                    });
    ClickMenuEntry(menu, open);
    EXPECT_TRUE(WaitUntil([&] { return epGetBankTree().GetCount() == 4; }, 5000)) << "the converted bank was not added";
    session.ExpectModalsDone();
    ASSERT_EQ(epGetBankTree().GetCount(), 4);
    EXPECT_EQ(proposed, u"Old physics") << "the old bank's title is proposed";
    const auto& asked = session.MessageBoxTexts();
    ASSERT_FALSE(asked.empty()) << "no question before converting";
    xTreeItem* bank = tree.GetRootAt(3);
    EXPECT_EQ(std::u16string(bank->GetText().GetString()), u"Old physics");

    // Its box opens the subject, the subject's the folder, the folder's the question.
    xTreeItem* item = bank;
    for (int depth = 0; depth < 3; ++depth)
    {
        tree.Expand(item);
        session.PumpUntilIdle();
        ASSERT_EQ(item->GetChildCount(), 1) << "depth " << depth;
        item = item->GetChild(0);
    }
    EXPECT_EQ(std::u16string(bank->GetChild(0)->GetText().GetString()).rfind(u"Physics", 0), 0u);
    EXPECT_EQ(std::u16string(bank->GetChild(0)->GetChild(0)->GetText().GetString()), u"1. Motion");
    EXPECT_EQ(std::u16string(item->GetText().GetString()), u"How fast does it fall?");
    pane->UpdateScrollSizes();
    session.PumpUntilIdle();
    const ui::Image shot = Shot("converted-bank");
    const ui::Image paneShot = session.Snapshot(pane->m_hWnd);
    ASSERT_TRUE(paneShot.valid());
    EXPECT_GT(InkIn(paneShot, ClientRow(tree, pane, item)).dark, 10) << "the question's row is drawn";
    EXPECT_EQ(FileBytes(file), before) << "the old file changed";
}
