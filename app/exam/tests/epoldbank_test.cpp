// Old-format banks: compound-file fixtures written through the platform's compound-file engine
// (libgsf's writer of the format). The header's title, subjects, folders inside subjects, the
// standard folders' titles, questions with one or two blobs; what stops a walk (three blobs, a
// record or blob longer than its stream, an unknown storage class, no blob at all); files that
// are no old bank; and the conversion when a bank file is opened: declined, failed (the new file
// gone), or done, with the user's file unchanged byte for byte.
#include <gtest/gtest.h>

#include <objbase.h>
#include <objidl.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/exam/epdlgnewbank.h"
#include "app/exam/epoldbank.h"
#include "app/exam/epwndbankview.h"
#include "app/exam/tests/bankfixture.h"
#include "app/exam/tests/oldbankfile.h"
#include "base/zarchive.h"
#include "document/exam/bank/esqbank.h"
#include "document/exam/bank/esqitem.h"
#include "platform/testing/uidriver.h"
#include "testsupport/filebytes.h"

using banktest::BankFixture;
using banktest::Bytes;
using testsupport::U16;
using testsupport::U8;

using namespace oldbank;

namespace
{
// Folders inside folders, depth of them.
void Nest(IStorage* content, int depth)
{
    // The extra reference lets the loop release each level in the same way, the first included,
    // while the caller keeps its own reference to content.
    IStorage* at = content;
    at->AddRef();
    for (int i = 0; i < depth && at; ++i)
    {
        // Each level is made inside the one before, with i as its serial, and the outer storage is
        // released once the inner one exists. If PutStorage gives null, the loop condition ends
        // the nesting there.
        IStorage* inner = PutStorage(at, u"F", 0x0C, FolderRecord(i, u"deep"));
        at->Release();
        at = inner;
    }
    // Here at is the deepest folder, or content itself when depth is 0. It is null when a level
    // could not be made, and then nothing is left to release.
    if (at) at->Release();
}

// The content storage's items; fill adds more (or damage) to it.
struct OldFile
{
    // A subject "Physics" holding folder "Motion" (serial 4) with a question whose stream has
    // no closing zero, a question of its own, and a standard folder with byte 3.
    static void Standard(IStorage* content)
    {
        // The tests count on this tree: one subject at the top, and in it Motion, a question and a
        // standard folder, in that order. With the question inside Motion a walk meets five items,
        // so a change here changes the sizes and indexes checked below.
        IStorage* subject = PutStorage(content, u"S1", 0x0B, SubjectRecord(u"Physics"));
        IStorage* folder = PutStorage(subject, u"F1", 0x0D, FolderRecord(4, u"Motion"));
        PutStream(folder, u"Q1", QuestionRecord(u"How fast?") + Blob("content") + Blob("answer"));
        folder->Release();
        // One blob and then a zero where the length of a second would stand. The walk has to take
        // this as a question with body "body" and an empty answer, whereas Q1 above ends straight
        // after its second blob.
        PutStream(subject, u"Q2", QuestionRecord(u"How far?") + Blob("body") + Dword(0));
        IStorage* standard = PutStorage(subject, u"T1", 0x0F, StandardFolderRecord(3));
        standard->Release();
        subject->Release();
    }

    // rootClass and withContent make files that are no old bank.
    static void Write(const std::string& path, const std::function<void(IStorage*)>& fill, BYTE rootClass = 0,
                      bool withContent = true)
    {
        // The call is qualified because a plain Write would find this member and not the function
        // of the namespace. ASSERT_TRUE returns from this method alone: the test that called it
        // goes on, with the failure recorded.
        ASSERT_TRUE(oldbank::Write(U16(path), fill, rootClass, withContent)) << path;
    }
};

// What a walk handed over, each item given the next id.
struct Seen
{
    int id;
    int parent;
    std::u16string title;
    char kind; // 's' subject, 'f' folder, 'q' question
    std::string body, answer;
};

// Runs ReadAll and copies what the checks need out of each item, so that they do not depend on the
// items handed to the callback. The result is ReadAll's own: 1 when the walk reached its end, 0
// when it stopped.
int Walk(epOldBank& bank, std::vector<Seen>& seen)
{
    int next = 100;
    return bank.ReadAll([&](esQItem& item, esQData* data) {
        // The callback has to set the id, because the walk gives it to the item's children as
        // their parent. Ids start at 101, so none can be mistaken for the parent 0 of a top item:
        // Physics becomes 101 and Motion, with parent 101, becomes 102.
        item.m_nID = ++next;
        Seen s{item.m_nID, item.m_nPID, item.m_strTitle.GetString(), 'f', "", ""};
        // An item counts as a folder unless its data says otherwise, and data may be null. The
        // kind is asked before the cast, since the static_cast itself checks nothing.
        if (data && data->isKindOf(esQExam::ID()))
        {
            auto* exam = static_cast<esQExam*>(data);
            s.kind = 'q';
            s.body = Bytes(exam->m_body);
            s.answer = Bytes(exam->m_answer);
        }
        else if (data && data->isKindOf(esQSubject::ID()))
            s.kind = 's';
        seen.push_back(s);
        // 1 lets the walk go on; a callback that returns 0 ends it.
        return 1;
    });
}

} // namespace

TEST(OldBank, TheWalkGivesSubjectsFoldersAndQuestionsUnderTheirParents)
{
    BankFixture f;
    const std::string path = f.folders.dir.Native("old.qdb");
    OldFile::Write(path, OldFile::Standard);
    // Taken before the bank is opened, so that the comparison at the end covers opening, walking
    // and closing.
    const std::string before = testsupport::FileBytes(path);
    epOldBank bank(zwstr(U16(path).c_str()));
    ASSERT_EQ(bank.Open(), 1);
    EXPECT_EQ(bank.Open(), 1) << "open already";
    EXPECT_EQ(std::u16string(bank.GetTitle().GetString()), u"Old physics");
    std::vector<Seen> seen;
    ASSERT_EQ(Walk(bank, seen), 1);
    // An ASSERT, because the checks below index seen up to 4 and would read past its end if the
    // walk had given fewer items.
    ASSERT_EQ(seen.size(), 5u);
    // Depth first, in the storages' order: the subject, its folder and the question inside,
    // the subject's question and its standard folder.
    EXPECT_EQ(seen[0].kind, 's');
    EXPECT_EQ(seen[0].title, u"Physics");
    EXPECT_EQ(seen[0].parent, 0);
    EXPECT_EQ(seen[1].kind, 'f');
    EXPECT_EQ(seen[1].title, u"Motion");
    EXPECT_EQ(seen[1].parent, seen[0].id) << "a folder inside a subject goes under it";
    EXPECT_EQ(seen[2].kind, 'q');
    EXPECT_EQ(seen[2].parent, seen[1].id);
    EXPECT_EQ(seen[2].title, u"How fast?");
    EXPECT_EQ(seen[2].body, "content");
    EXPECT_EQ(seen[2].answer, "answer") << "no closing zero: read to the stream's end";
    EXPECT_EQ(seen[3].parent, seen[0].id);
    EXPECT_EQ(seen[3].body, "body");
    EXPECT_EQ(seen[3].answer, "");
    EXPECT_EQ(seen[4].kind, 'f');
    EXPECT_EQ(seen[4].parent, seen[0].id);
    // With start position 0, rfind can match at the very beginning or not at all, so this is a
    // test for a prefix. The fixture's byte 3 gives 5050 + 3 = 5053.
    EXPECT_EQ(seen[4].title.rfind(u"#5053", 0), 0u) << "a standard folder's title is string 5050 + n";
    bank.Close();
    EXPECT_EQ(bank.ReadAll([](esQItem&, esQData*) { return 1; }), 0) << "closed";
    EXPECT_EQ(testsupport::FileBytes(path), before) << "reading changed the file";
}

TEST(OldBank, DamagedItemsStopTheWalk)
{
    BankFixture f;
    // Each fill writes its damaged item straight into an otherwise sound bank. In "blob past the
    // end" the length says 50 and five bytes follow; in "record past the end" it says 5000 and
    // three follow.
    const struct
    {
        const char* name;
        std::function<void(IStorage*)> fill;
    } cases[] = {
        {"three blobs", [](IStorage* c) { PutStream(c, u"Q", QuestionRecord(u"q") + Blob("a") + Blob("b") + Blob("c")); }},
        {"no blob", [](IStorage* c) { PutStream(c, u"Q", QuestionRecord(u"q")); }},
        {"blob past the end", [](IStorage* c) { PutStream(c, u"Q", QuestionRecord(u"q") + Dword(50) + "short"); }},
        {"record past the end", [](IStorage* c) { PutStream(c, u"Q", Dword(5000) + "abc"); }},
        {"a cut length word", [](IStorage* c) { PutStream(c, u"Q", QuestionRecord(u"q") + Blob("a") + "\x01\x00"); }},
        {"unknown storage class",
         [](IStorage* c) {
             // The folder record is a good one, so the class byte 0x10 alone has to stop the walk.
             IStorage* s = PutStorage(c, u"X", 0x10, FolderRecord(1, u"x"));
             s->Release();
         }},
        {"folder without a record",
         [](IStorage* c) {
             // Made by hand because PutStorage takes a record to write, and this folder must have
             // none. Its class is still that of a folder, so the walk accepts the storage as one
             // and then misses the record.
             IStorage* s = nullptr;
             ASSERT_EQ(c->CreateStorage(u"F", kMake, 0, 0, &s), S_OK);
             s->SetClass(Class(0x0C));
             s->Release();
         }},
        {"folders nested deeper than any bank", [](IStorage* c) { Nest(c, 40); }},
        {"a short subject record",
         [](IStorage* c) {
             // The record ends after the name, so what a subject record holds beyond it cannot be
             // read.
             IStorage* s = PutStorage(c, u"S", 0x0B, Record([](zArchive& ar) { ar << zwstr(u"Name"); }));
             s->Release();
         }},
    };
    for (const auto& c : cases)
    {
        // The index is the distance of c from the start of the array, which gives bad-0.qdb to
        // bad-8.qdb. The loop variable must stay a reference: the address of a copy would not lie
        // in the array.
        const std::string path = f.folders.dir.Native(std::string("bad-") + std::to_string(&c - cases) + ".qdb");
        OldFile::Write(path, c.fill);
        epOldBank bank(zwstr(U16(path).c_str()));
        // Opening succeeds on purpose: the header is sound, and the damage comes to light when the
        // walk reaches the item.
        ASSERT_EQ(bank.Open(), 1) << c.name;
        std::vector<Seen> seen;
        EXPECT_EQ(Walk(bank, seen), 0) << c.name;
    }
    // Twenty levels are still a bank.
    {
        const std::string deep = f.folders.dir.Native("deep.qdb");
        OldFile::Write(deep, [](IStorage* c) { Nest(c, 20); });
        epOldBank bank(zwstr(U16(deep).c_str()));
        ASSERT_EQ(bank.Open(), 1);
        std::vector<Seen> seen;
        EXPECT_EQ(Walk(bank, seen), 1);
        // One item for each level, which shows that the chain was followed down to its last
        // folder. With the 40 levels refused above, the limit lies somewhere from 20 to 39.
        EXPECT_EQ(seen.size(), 20u);
    }
    // A callback that refuses stops the walk too.
    const std::string path = f.folders.dir.Native("refused.qdb");
    OldFile::Write(path, OldFile::Standard);
    epOldBank bank(zwstr(U16(path).c_str()));
    ASSERT_EQ(bank.Open(), 1);
    int calls = 0;
    // The first call gives 1 and the second 0, since 2 < 2 is false. ReadAll passes the refusal on
    // as 0 and makes no third call, although the file holds five items.
    EXPECT_EQ(bank.ReadAll([&](esQItem&, esQData*) { return ++calls < 2 ? 1 : 0; }), 0);
    EXPECT_EQ(calls, 2);
}

TEST(OldBank, FilesThatAreNoOldBankDoNotOpen)
{
    BankFixture f;
    // A compound file starts with a header of 512 bytes. At 600 bytes this text is long enough to
    // hold one, so it is refused for what it contains and not for being too short.
    f.folders.dir.Write("text.qdb", std::string(600, 'x'));
    // These two differ from a good bank in one point each: the first in the class of its root, the
    // second in having no content storage.
    OldFile::Write(f.folders.dir.Native("other-class.qdb"), OldFile::Standard, 0x01);
    OldFile::Write(f.folders.dir.Native("no-content.qdb"), OldFile::Standard, 0x00, false);
    OldFile::Write(f.folders.dir.Native("bad-header.qdb"), [](IStorage*) {});
    {
        // The header record cut short.
        IStorage* root = nullptr;
        ASSERT_EQ(StgOpenStorage((const WCHAR*)f.folders.dir.Path("bad-header.qdb").c_str(), nullptr,
                                 STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root),
                  S_OK);
        IStorage* content = nullptr;
        // The content storage is opened through the root, so the root has to stay open until the
        // new stream is written.
        ASSERT_EQ(root->OpenStorage(u"Bank", nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &content), S_OK);
        // The length announces 40 bytes and four follow.
        PutStream(content, u"@", Dword(40) + "tiny");
        content->Release();
        // The content storage is released before the root is committed. The root is then released
        // too, because it was opened for exclusive use and the loop below opens the same file.
        ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
        root->Release();
    }
    for (const char* name : {"text.qdb", "other-class.qdb", "no-content.qdb", "bad-header.qdb", "missing.qdb"})
    {
        // No file was written as missing.qdb, so the last name covers a path with nothing behind
        // it: Open answers 0 there as well.
        epOldBank bank(zwstr(f.folders.dir.Path(name).c_str()));
        EXPECT_EQ(bank.Open(), 0) << name;
    }
}

// ---------------------------------------------------------------- the conversion

namespace
{
// A bank pane in a host window, ready to open bank files. The windows are destroyed in the
// destructor's body, while the fixture, the session and the application object still exist; as
// members those are destroyed last because they are declared first.
struct OpenPane
{
    OpenPane()
    {
        host.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 360), nullptr, 0);
        view.CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS), u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 260, 300), &host,
                      epWndBankView::kControlId);
        view.FillTree();
        session.PumpUntilIdle();
        app.m_pMainWnd = &host;
    }
    ~OpenPane()
    {
        // The main window is taken back before the host goes, so that the application object does
        // not point at a destroyed window. The child window is destroyed before its parent.
        app.m_pMainWnd = nullptr;
        view.DestroyWindow();
        host.DestroyWindow();
    }
    // The new-bank dialog named and confirmed.
    void NameNewBank(const char16_t* name)
    {
        // This registers the answer and returns, so it must be called before the command that runs
        // the dialog, which does not return until the dialog is closed. The handler runs after
        // this method has ended: name is therefore captured by value, and what it points to must
        // live that long, as a literal does.
        session.OnModal([](HWND d) { return ::GetDlgItem(d, IDC_NEW_BANK_BROWSE) != nullptr; }, [&, name](HWND d) {
            WCHAR text[600] = {};
            ::GetDlgItemTextW(d, IDC_NEW_BANK_NAME, text, 600);
            // Title and path are read before the name is overwritten, so they are the dialog's own
            // proposals. The path is left as it stands, which makes it the place where the new
            // bank is expected.
            proposed = text;
            ::GetDlgItemTextW(d, IDC_NEW_BANK_PATH, text, 600);
            made = U8(std::u16string(text));
            ::SetDlgItemTextW(d, IDC_NEW_BANK_NAME, name);
            ::SendMessageW(d, WM_COMMAND, MAKEWPARAM(IDC_NEW_BANK_OK, BN_CLICKED), 0);
        });
    }
    CWinApp app;
    ui::Session session;
    BankFixture fixture;
    CWnd host;
    epWndBankView view;
    std::u16string proposed;
    std::string made;
};
} // namespace

TEST(OldBankConversion, DecliningLeavesNoFileAndTheUsersFileAsItWas)
{
    OpenPane p;
    const std::string path = p.fixture.folders.dir.Native("old.qdb");
    OldFile::Write(path, OldFile::Standard);
    const std::string before = testsupport::FileBytes(path);
    // The count is compared with itself later on, so the test does not depend on how many banks
    // the fixture lists.
    const int listed = p.view.GetLocalList().GetCount();
    p.fixture.dialogs.answer = IDNO;
    EXPECT_EQ(p.view.OpenBankFile(zwstr(U16(path).c_str())), 0);
    ASSERT_FALSE(p.fixture.dialogs.shown.empty());
    EXPECT_EQ(p.fixture.dialogs.shown[0].number, 4101) << "the user is asked first";
    EXPECT_EQ(p.fixture.dialogs.shown[0].type, (UINT)(MB_YESNO | MB_ICONINFORMATION));
    EXPECT_EQ(p.session.PendingModals(), 0u);
    EXPECT_EQ(p.view.GetLocalList().GetCount(), listed);
    // MyBank.qdb in the bank folder is the first path the new-bank dialog proposes, so this is
    // where an unwanted file would appear.
    EXPECT_FALSE(std::filesystem::exists(p.fixture.QBank() + "MyBank.qdb")) << "declined, yet a bank was made";
    EXPECT_EQ(testsupport::FileBytes(path), before);
}

TEST(OldBankConversion, AConvertedBankIsAddedWithEveryItem)
{
    OpenPane p;
    const std::string path = p.fixture.folders.dir.Native("old.qdb");
    OldFile::Write(path, OldFile::Standard);
    const std::string before = testsupport::FileBytes(path);
    const int listed = p.view.GetLocalList().GetCount();
    p.fixture.dialogs.answer = IDYES;
    // The handler has to be in place before OpenBankFile, which runs the dialog before it returns.
    p.NameNewBank(u"Converted");
    EXPECT_EQ(p.view.OpenBankFile(zwstr(U16(path).c_str())), 1);
    p.session.ExpectModalsDone();
    EXPECT_EQ(p.proposed, u"Old physics") << "the old bank's title is proposed";
    EXPECT_EQ(p.view.GetLocalList().GetCount(), listed + 1);
    // The handler alone fills made, so an empty string means that the new-bank dialog was not
    // answered.
    ASSERT_FALSE(p.made.empty());
    esQBank bank(zwstr(U16(p.made).c_str()));
    ASSERT_EQ(bank.Open(1), 1);
    std::vector<std::u16string> top;
    int subjectId = 0;
    // Parent 0 asks for the top of the bank. The converted bank is checked level by level, each
    // load using an id found by the one before, because the new bank gives its own ids.
    bank.LoadItems(0, [&](std::unique_ptr<esQItem>& item) {
        top.push_back(item->m_strTitle.GetString());
        if (item->isSubject()) subjectId = item->m_nID;
    });
    EXPECT_EQ(top.size(), 1u) << "the subject";
    ASSERT_NE(subjectId, 0);
    std::vector<std::u16string> inside;
    int folderId = 0;
    bank.LoadItems(subjectId, [&](std::unique_ptr<esQItem>& item) {
        inside.push_back(item->m_strTitle.GetString());
        // The subject holds two folders, Motion and the standard one, so the title decides whose
        // id is kept.
        if (item->isFolder() && item->m_strTitle == u"Motion") folderId = item->m_nID;
    });
    EXPECT_EQ(inside.size(), 3u) << "the folders and the subject's question";
    ASSERT_NE(folderId, 0);
    int questions = 0;
    bank.LoadItems(folderId, [&](std::unique_ptr<esQItem>& item) { questions += item->isExam() ? 1 : 0; });
    EXPECT_EQ(questions, 1);
    bank.Close();
    EXPECT_EQ(testsupport::FileBytes(path), before) << "the user's file changed";
}

// Folders and questions the old bank kept directly in its content (the new bank keeps them only
// inside a subject) come across in one subject named after the old bank and its file; its own
// subjects stay beside it, and the standard folders take their titles.
TEST(OldBankConversion, ItemsOutsideEverySubjectComeAcrossInASubjectOfTheBanksTitle)
{
    OpenPane p;
    const std::string path = p.fixture.folders.dir.Native("loose.qdb");
    // The standard tree is kept, and beside its subject stand a folder with a question in it, a
    // single question and a standard folder, none of them in a subject.
    OldFile::Write(path, [](IStorage* c) {
        OldFile::Standard(c);
        IStorage* folder = PutStorage(c, u"F9", 0x0C, FolderRecord(2, u"Loose folder"));
        PutStream(folder, u"Q9", QuestionRecord(u"Inside the loose folder") + Blob("inner"));
        folder->Release();
        PutStream(c, u"Q8", QuestionRecord(u"Loose question") + Blob("loose"));
        IStorage* standard = PutStorage(c, u"T9", 0x0F, StandardFolderRecord(5));
        standard->Release();
    });
    const std::string before = testsupport::FileBytes(path);
    p.fixture.dialogs.answer = IDYES;
    p.NameNewBank(u"Loose");
    EXPECT_EQ(p.view.OpenBankFile(zwstr(U16(path).c_str())), 1);
    p.session.ExpectModalsDone();
    ASSERT_FALSE(p.made.empty());
    esQBank bank(zwstr(U16(p.made).c_str()));
    ASSERT_EQ(bank.Open(1), 1);
    std::vector<std::u16string> top;
    int holder = 0, physics = 0;
    bank.LoadItems(0, [&](std::unique_ptr<esQItem>& item) {
        top.push_back(item->m_strTitle.GetString());
        EXPECT_TRUE(item->isSubject()) << "only subjects stand at the top";
        // The holder's title joins the old bank's title and the file name: "Old physics" and
        // "loose.qdb" give "Old physics(loose.qdb)".
        if (item->m_strTitle == u"Old physics(loose.qdb)") holder = item->m_nID;
        // Compared by its beginning, since the title of a subject can carry more after the name.
        if (std::u16string(item->m_strTitle.GetString()).rfind(u"Physics", 0) == 0) physics = item->m_nID;
    });
    EXPECT_EQ(top.size(), 2u);
    ASSERT_NE(holder, 0) << "no subject of the old bank's title and file";
    ASSERT_NE(physics, 0) << "the old bank's own subject";
    std::vector<std::u16string> folders;
    int loose = 0, questions = 0;
    bank.LoadItems(holder, [&](std::unique_ptr<esQItem>& item) {
        if (item->isExam()) ++questions;
        if (!item->isFolder()) return;
        folders.push_back(item->m_strTitle.GetString());
        if (item->m_strTitle == u"Loose folder") loose = item->m_nID;
    });
    EXPECT_EQ(questions, 1) << "the loose question";
    ASSERT_EQ(folders.size(), 2u) << "the loose folder and the standard one";
    // Either position is accepted, so the test does not fix the order of the two folders. The
    // number comes from the byte: 5050 + 5 = 5055.
    EXPECT_EQ(folders[0].rfind(u"#5055", 0) == 0 || folders[1].rfind(u"#5055", 0) == 0, true)
        << "a standard folder of byte 5 takes string 5055";
    ASSERT_NE(loose, 0);
    int inner = 0;
    bank.LoadItems(loose, [&](std::unique_ptr<esQItem>& item) { inner += item->isExam() ? 1 : 0; });
    EXPECT_EQ(inner, 1) << "the folder keeps its question";
    bank.Close();
    EXPECT_EQ(testsupport::FileBytes(path), before) << "the user's file changed";
}

TEST(OldBankConversion, AFailedConversionDeletesTheNewBankAndSaysSo)
{
    OpenPane p;
    const std::string path = p.fixture.folders.dir.Native("damaged.qdb");
    // Sound items stand beside a question with three blobs, so the conversion has something to
    // carry over and must still fail as a whole.
    OldFile::Write(path, [](IStorage* c) {
        OldFile::Standard(c);
        PutStream(c, u"Z", QuestionRecord(u"q") + Blob("a") + Blob("b") + Blob("c"));
    });
    const int listed = p.view.GetLocalList().GetCount();
    p.fixture.dialogs.answer = IDYES;
    p.NameNewBank(u"Half");
    EXPECT_EQ(p.view.OpenBankFile(zwstr(U16(path).c_str())), 0);
    p.session.ExpectModalsDone();
    // Without this check an empty path would satisfy the next one, because no file exists under an
    // empty name.
    ASSERT_FALSE(p.made.empty());
    EXPECT_FALSE(std::filesystem::exists(p.made)) << "the partly filled bank was left";
    EXPECT_EQ(p.view.GetLocalList().GetCount(), listed);
    // At least two messages: the question whether to convert comes first and the report of the
    // failure last, which is why back() is examined.
    ASSERT_GE(p.fixture.dialogs.shown.size(), 2u);
    const auto& last = p.fixture.dialogs.shown.back();
    EXPECT_NE(last.text.find(u"damaged.qdb"), std::u16string::npos) << "the message names the file";
    EXPECT_EQ(last.type, (UINT)MB_ICONERROR);
}
