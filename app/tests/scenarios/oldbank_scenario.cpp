// A teacher was given a question bank of the older format. They open the bank pane from its tab,
// choose Open Bank from the local banks' menu and pick the file: the program asks whether to
// convert it, they answer Yes, name the new bank in the new-bank dialog, and the new bank stands
// in the pane with the old bank's subject, its folder and the question inside. The old file is
// the same byte for byte. The pictures are read from the screen.
#include "app/tests/scenarios/scenario.h"
#include "app/tests/scenarios/bankrows.h"

#include <objbase.h>
#include <objidl.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "app/exam/epdlgnewbank.h"
#include "app/exam/epwndbankbar.h"
#include "app/shell/epmainframe.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "ui/frame/xpopupmenu.h"
#include "ui/frame/xpopuppanel.h"
#include "ui/frame/xtoolbarbutton.h"
#include "testsupport/testsupport.h"

using scenario::Scenario;

namespace
{
using bankrows::ClientRow;
using bankrows::Middle;

constexpr DWORD kOldMake = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE;

CLSID OldBankClass(BYTE last)
{
    return CLSID{0x5885F665, 0x47CF, 0x4DC9, {0xAC, 0x04, 0x6A, 0x58, 0x4F, 0x61, 0x00, last}};
}

std::string OldRecord(const std::function<void(zArchive&)>& fields)
{
    zMemory m;
    {
        zArchive ar(&m, 0);
        ar.WriteInt32(0);
        ar.WriteDWord(0);
        fields(ar);
    }
    const DWORD n = (DWORD)m.GetLength();
    return std::string(reinterpret_cast<const char*>(&n), 4) +
           std::string(reinterpret_cast<const char*>(m.GetData()), (size_t)m.GetLength());
}

void OldStream(IStorage* storage, const char16_t* name, const std::string& bytes)
{
    IStream* s = nullptr;
    if (FAILED(storage->CreateStream(name, kOldMake, 0, 0, &s))) return;
    ULONG n = 0;
    s->Write(bytes.data(), (ULONG)bytes.size(), &n);
    s->Release();
}

IStorage* OldStorage(IStorage* parent, const char16_t* name, BYTE kind, const std::string& record)
{
    IStorage* s = nullptr;
    if (FAILED(parent->CreateStorage(name, kOldMake, 0, 0, &s))) return nullptr;
    s->SetClass(OldBankClass(kind));
    OldStream(s, u"@", record);
    return s;
}

// "Old physics": subject "Physics" with folder "Motion" holding one question.
bool WriteOldBank(const std::string& path)
{
    IStorage* root = nullptr;
    if (FAILED(StgCreateDocfile((const WCHAR*)testsupport::U16(path).c_str(), kOldMake, 0, &root))) return false;
    root->SetClass(OldBankClass(0));
    IStorage* content = OldStorage(root, u"Bank", 0x0A, OldRecord([](zArchive& ar) {
                                       ar.WriteInt32(0);
                                       ar.WriteInt32(0);
                                       ar << zwstr(u"Old physics");
                                   }));
    IStorage* subject = content ? OldStorage(content, u"S", 0x0B, OldRecord([](zArchive& ar) {
                                                 ar << zwstr(u"Physics");
                                                 ar.WriteInt32(0);
                                                 ar << zwstr(u"");
                                                 ar.WriteInt32(0);
                                                 ar.WriteInt32(0);
                                             }))
                                : nullptr;
    IStorage* folder = subject ? OldStorage(subject, u"F", 0x0C, OldRecord([](zArchive& ar) {
                                                ar.WriteInt32(1);
                                                ar << zwstr(u"Motion");
                                            }))
                               : nullptr;
    if (folder)
    {
        const std::string question = OldRecord([](zArchive& ar) {
            ar << zwstr(u"") << zwstr(u"") << zwstr(u"") << zwstr(u"How fast does it fall?");
        });
        OldStream(folder, u"Q", question + std::string("\x05\x00\x00\x00" "stems", 9));
        folder->Release();
    }
    if (subject) subject->Release();
    if (content) content->Release();
    const bool written = folder && SUCCEEDED(root->Commit(STGC_DEFAULT));
    root->Release();
    return written;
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

    epWndBankBar* bar = main->GetBankBar();
    ASSERT_NE(bar, nullptr);
    epWndBankView* pane = &bar->GetView();
    ASSERT_TRUE(OpenFromStrip(bar, [&] { return pane->GetSafeHwnd() && pane->IsWindowVisible(); }))
        << "the pane opened";
    session.PumpUntilIdle();
    xTreeView& tree = pane->GetBankTree();
    ASSERT_EQ(epGetBankTree().GetCount(), 3) << "a new user has no banks yet";

    RECT row;
    ASSERT_TRUE(tree.GetItemRect(tree.GetRootAt(2), &row));
    session.Click(pane->m_hWnd, Middle(row, 60), ui::Button::Right);
    session.PumpUntilIdle();
    xPopupMenu* menu = xPopupMenu::GetActiveMenu();
    ASSERT_NE(menu, nullptr) << "the right click opened no menu";
    xToolbarButton* open = menu->GetPanel() ? menu->GetPanel()->FindButton(epWndBankView::ID_BANK_OPEN) : nullptr;
    ASSERT_NE(open, nullptr) << "the menu offers Open Bank";

    // The file, then Yes to converting it, then the new bank's name.
    session.AnswerFileDialog([&](HWND dialog) { session.FileDialogChoose(dialog, testsupport::U16(file)); });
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
    const zRect entryFace = open->GetButtonRect();
    const POINT at{(entryFace.left + entryFace.right) / 2, (entryFace.top + entryFace.bottom) / 2};
    session.MoveTo(menu->m_hWnd, at);
    session.MoveTo(menu->m_hWnd, at);
    QuickClick(menu->m_hWnd, at);
    session.PumpUntilIdle();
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
