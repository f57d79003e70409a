// The question-bank tree: node identities and order, the bank lists and their files, filling
// the tree from banks made through esQBank, loading a branch, path lookups and exam-data blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/exam/epbanktree.h"
#include "app/shell/eplanguage.h"
#include "platform/user/include/user_dlgtext.h"
#include "app/tests/appfixture.h"
#include "document/exam/marks/esexamitem.h"
#include "base/zarchive.h"
#include "document/para/espara.h"
#include "document/style/esstylesheet.h"

#include "app/exam/tests/bankfixture.h"

using namespace banktest;
using testsupport::U16;
using testsupport::U8;


TEST(BankNodes, ClassIdentityFollowsTheNodeHierarchy)
{
    epBankCaption caption(u"c", -1);
    epBankData data(Item(1, 0, 2, 0, u"f"));
    epBankRoot root(Item(0, 0, 0, 0, u"b"), 3, nullptr);
    const struct
    {
        const xItemData* node;
        const char16_t* id;
        const char16_t* base;
    } rows[] = {
        {&caption, u"epBankCaption", u"epBankNode"},
        {&data, u"epBankData", u"epBankNode"},
        {&root, u"epBankRoot", u"epBankData"},
    };
    for (const auto& r : rows)
    {
        EXPECT_TRUE(r.node->isOf(r.id));
        EXPECT_EQ(std::u16string(r.node->className()), r.base);
        EXPECT_TRUE(r.node->isKindOf(u"epBankNode"));
        EXPECT_TRUE(r.node->isKindOf(u"xItemData"));
        EXPECT_FALSE(r.node->isOf(u"epbanknode"));
    }
    EXPECT_EQ(std::u16string(epBankNode::ID()), u"epBankNode");
    EXPECT_FALSE(caption.isKindOf(u"epBankData"));
    EXPECT_TRUE(root.isKindOf(u"epBankData"));
    EXPECT_FALSE(data.isKindOf(u"epBankRoot"));
    // epBankNode answers the tree's own data class as its base.
    struct Probe : epBankNode
    {
        int GetNodeKind() const override { return 0; }
        zwstr GetText() const override { return zwstr(); }
    } probe;
    EXPECT_EQ(std::u16string(probe.epBankNode::className()), u"xItemData");
}

TEST(BankNodes, KindsOrderAndTextComeFromTheBankItem)
{
    EXPECT_EQ(epBankData(Item(4, -2, 1, 0, u"s")).GetNodeKind(), 2);
    EXPECT_EQ(epBankData(Item(4, 0, 2, 0, u"f")).GetNodeKind(), 3);
    EXPECT_EQ(epBankData(Item(4, 9, 3, 0, u"q")).GetNodeKind(), 5);
    EXPECT_EQ(epBankRoot(Item(0, 0, 0, 0, u"b"), 0, nullptr).GetNodeKind(), 1);
    EXPECT_EQ(epBankCaption(u"c", -3).GetNodeKind(), 0);

    EXPECT_EQ(std::u16string(epBankData(Item(4, 0, 2, 3, u"Algebra")).GetText().GetString()), u"3. Algebra");
    EXPECT_EQ(std::u16string(epBankData(Item(4, 0, 2, 0, u"Algebra")).GetText().GetString()), u"Algebra");

    epBankData subject(Item(1, -1, 1, 9, u"s"));
    epBankData folder(Item(2, 0, 2, 1, u"f"));
    epBankData q3(Item(3, 5, 3, 3, u"q"));
    epBankData q7(Item(4, 6, 3, 7, u"q"));
    epBankCaption caption(u"c", -1);
    EXPECT_LT(subject.Compare(&folder), 0);
    EXPECT_GT(folder.Compare(&subject), 0);
    EXPECT_LT(q3.Compare(&q7), 0);
    EXPECT_EQ(q3.Compare(&caption), 0);
    EXPECT_EQ(q3.Compare(nullptr), 0);
    EXPECT_EQ(caption.Compare(&q3), 0);
}

TEST(BankTree, WithoutListFilesOnlyTheThreeCaptionsShow)
{
    epRegisterDialogTexts();
    BankFixture f;
    FillBankTree(&f.view, f.privateList, f.localList);
    ASSERT_EQ(epGetBankTree().GetCount(), 3);
    const int images[] = {13, 15, 17};
    const int groups[] = {-1, -2, -3};
    for (int i = 0; i < 3; ++i)
    {
        xTreeItem* item = f.view.GetRootAt(i);
        EXPECT_EQ(item->GetImageIndex1(), images[i]);
        ASSERT_NE(GetBankCaption(item), nullptr);
        EXPECT_EQ(GetBankCaption(item)->GetGroup(), groups[i]);
        EXPECT_TRUE(item->IsCaptionItem());
        EXPECT_FALSE(item->HasButton());
    }
    // The captions speak the interface language.
    EXPECT_EQ(std::u16string(f.view.GetRootAt(2)->GetText().GetString()), std::u16string(PlatformDialogText(u"本地题库")));
    EXPECT_EQ(std::u16string(PlatformDialogTextIn(u"本地题库", LANGID_ENGLISH_US)), u"Local Banks");
    EXPECT_EQ(std::u16string(PlatformDialogTextIn(u"本地题库", LANGID_CHINESE_SIMPLIFIED)), u"本地题库");
    // A second fill leaves a filled tree alone.
    FillBankTree(&f.view, f.privateList, f.localList);
    EXPECT_EQ(epGetBankTree().GetCount(), 3);
}

TEST(BankTree, BanksSortUnderTheirCaptionsAndShowOnceWhateverTheCase)
{
    BankFixture f;
    const std::u16string local = f.MakeBank("Local.qdb", u"Local bank", 1);
    const std::u16string priv = f.MakeBank("Private.qdb", u"Private bank");
    std::u16string shouted = local;
    for (auto& c : shouted)
        if (c >= u'a' && c <= u'z') c = (char16_t)(c - 32);
    f.WriteList("$local.qdb", {local, shouted});
    f.WriteList("$private.qdb", {u"PRIVATE.QDB"});
    FillBankTree(&f.view, f.privateList, f.localList);
    EXPECT_EQ(f.TopGroups(), (std::vector<int>{-1, -2, 1600, -3, 1800}));
    EXPECT_EQ(f.localList.GetCount(), 1);
    xTreeItem* bank = f.view.GetRootAt(4);
    EXPECT_EQ(std::u16string(bank->GetText().GetString()), u"Local bank");
    EXPECT_TRUE(bank->HasButton());
    // A bank of no subjects shows no expander.
    xTreeItem* empty = f.view.GetRootAt(2);
    EXPECT_FALSE(empty->HasButton());
    EXPECT_EQ(GetBankRoot(empty)->GetUserID(), 7);
    ASSERT_NE(f.privateList.GetHead(), nullptr);
    EXPECT_EQ(GetBankRoot(empty)->GetEntry(), f.privateList.GetHead());
    EXPECT_EQ(GetBankFilePath(empty).CompareNoCase(priv.c_str()), 0);
}

TEST(BankLists, TheFileHoldsUpperCasedNamesRelativeToTheBankFolder)
{
    BankFixture f;
    {
        EXPECT_EQ(f.localList.Save(), 1);
        EXPECT_EQ(f.folders.dir.Read("data/plumera/QBank/$local.qdb"), std::string("\0\0\0\0", 4));
    }
    const std::string inside = f.QBank() + "Mine.qdb";
    const std::string outside = f.folders.dir.Native("elsewhere/Other.qdb");
    std::filesystem::create_directories(f.folders.dir.Native("elsewhere"));
    f.folders.dir.Write("data/plumera/QBank/Mine.qdb", "");
    f.folders.dir.Write("elsewhere/Other.qdb", "");
    f.localList.Add(new epSourceFile(U16(inside).c_str()));
    f.localList.Add(new epSourceFile(U16(outside).c_str()));
    // A path the list holds under another case is refused; the caller keeps the entry.
    epSourceFile shouted(U16(f.QBank() + "MINE.QDB").c_str());
    EXPECT_EQ(f.localList.Add(&shouted), 0);
    ASSERT_EQ(f.localList.Save(), 1);

    zMemory expected;
    {
        zArchive ar(&expected, 0);
        ar.WriteDWord(2);
        ar << zwstr(u"MINE.QDB");
        std::u16string up = U16(outside);
        for (auto& c : up)
            if (c >= u'a' && c <= u'z') c = (char16_t)(c - 32);
        ar << zwstr(up.c_str());
    }
    EXPECT_EQ(f.folders.dir.Read("data/plumera/QBank/$local.qdb"), Bytes(expected));
    // The list's one stored form, through a storing archive and back through a loading one.
    zMemory direct;
    {
        zArchive ar(&direct, 0);
        f.localList.Serialize(ar);
    }
    EXPECT_EQ(Bytes(direct), Bytes(expected));
    epSourceList copy(u"QBank", u"$copy.qdb");
    {
        zArchive ar(&direct, 1);
        copy.Serialize(ar);
    }
    EXPECT_EQ(copy.GetCount(), 2);

    // Read back: the bare name is the upper-cased bank folder plus the name.
    epSourceList again(u"QBank", u"$local.qdb");
    again.Load();
    ASSERT_EQ(again.GetCount(), 2);
    std::u16string folder = U16(f.QBank());
    for (auto& c : folder)
        if (c >= u'a' && c <= u'z') c = (char16_t)(c - 32);
    EXPECT_EQ(std::u16string(again.GetHead()->GetPath().GetString()), folder + u"MINE.QDB");
    ASSERT_NE(copy.GetHead(), nullptr);
    EXPECT_EQ(std::u16string(copy.GetHead()->GetPath().GetString()), folder + u"MINE.QDB");
}

// Reading skips a file that is missing; showing the tree drops, from the list in memory only,
// every entry whose bank does not open: the file names it until the list is next saved.
TEST(BankLists, EntriesWhoseBankDoesNotOpenLeaveTheListButNotItsFileUntilSaved)
{
    BankFixture f;
    const std::u16string real = f.MakeBank("Real.qdb", u"Real");
    const std::u16string other = f.MakeBank("Other.qdb", u"Other");
    f.folders.dir.Write("data/plumera/QBank/NotABank.qdb", "plain text, not a database");
    f.folders.dir.Write("data/plumera/QBank/Empty.qdb", "");
    f.folders.dir.Write("data/plumera/QBank/NotABank2.qdb", "neither");
    f.WriteList("$local.qdb", {u"NOTABANK.QDB", u"GONE.QDB", real, u"EMPTY.QDB", other, u"NOTABANK2.QDB"});
    const std::string stored = f.folders.dir.Read("data/plumera/QBank/$local.qdb");
    FillBankTree(&f.view, f.privateList, f.localList);
    EXPECT_EQ(f.TopGroups(), (std::vector<int>{-1, -2, -3, 1800, 1800}));
    // The refused entries go, whether first, between or last; the shown ones stay in order.
    ASSERT_EQ(f.localList.GetCount(), 2);
    EXPECT_EQ(f.localList.GetHead()->GetPath().CompareNoCase(real.c_str()), 0);
    ASSERT_NE(f.localList.GetHead()->GetNext(), nullptr);
    EXPECT_EQ(f.localList.GetHead()->GetNext()->GetPath().CompareNoCase(other.c_str()), 0);
    for (const char* gone : {"GONE.QDB", "NOTABANK.QDB", "EMPTY.QDB", "NOTABANK2.QDB"})
        EXPECT_EQ(f.localList.Find(U16(f.QBank() + gone).c_str()), nullptr) << gone;
    // Every shown bank's root still points at its entry of the list.
    for (int i = 3; i < 5; ++i)
    {
        epBankRoot* root = GetBankRoot(f.view.GetRootAt(i));
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->GetEntry()->GetOwner(), &f.localList);
        EXPECT_NE(f.localList.Find(root->GetEntry()->GetPath()), nullptr);
    }
    // The removal is not saved: the file is as it was.
    EXPECT_EQ(f.folders.dir.Read("data/plumera/QBank/$local.qdb"), stored);
    epSourceList unchanged(u"QBank", u"$local.qdb");
    unchanged.Load();
    EXPECT_EQ(unchanged.GetCount(), 5); // the missing one is skipped on reading
    EXPECT_NE(unchanged.Find(U16(f.QBank() + "NOTABANK.QDB").c_str()), nullptr);
    // The next save writes the list as it stands.
    ASSERT_EQ(f.localList.Save(), 1);
    epSourceList again(u"QBank", u"$local.qdb");
    again.Load();
    EXPECT_EQ(again.GetCount(), 2);
    EXPECT_EQ(again.Find(U16(f.QBank() + "NOTABANK.QDB").c_str()), nullptr);
    // Only Remove drops one.
    EXPECT_EQ(again.Remove(again.GetHead()), 1);
    EXPECT_EQ(again.Remove(nullptr), 0);
    EXPECT_EQ(again.GetCount(), 1);

    // A list filtered without a judge keeps what it read.
    epSourceList unjudged(u"QBank", u"$local.qdb");
    unjudged.LoadAndFilter(nullptr);
    EXPECT_EQ(unjudged.GetCount(), 2);
}

TEST(BankLists, TruncatedAndDamagedFilesLeaveTheListEmptyAndTheFileAlone)
{
    BankFixture f;
    f.WriteList("$local.qdb", {u"ONE.QDB", u"TWO.QDB"});
    f.folders.dir.Write("data/plumera/QBank/ONE.QDB", "");
    f.folders.dir.Write("data/plumera/QBank/TWO.QDB", "");
    const std::string whole = f.folders.dir.Read("data/plumera/QBank/$local.qdb");
    for (size_t n = 0; n < whole.size(); ++n)
    {
        f.folders.dir.Write("data/plumera/QBank/$local.qdb", whole.substr(0, n));
        f.localList.Load();
        EXPECT_EQ(f.localList.GetCount(), 0) << n << " bytes";
    }
    std::vector<std::string> damaged = {
        std::string("\xff\xff\xff\x7f", 4) + whole.substr(4), // a count far beyond the bytes
        whole.substr(0, 4) + std::string("\x01\x00", 2),      // a string without its marker
    };
    // A control character inside a path.
    zMemory m;
    {
        zArchive ar(&m, 0);
        ar.WriteDWord(1);
        ar << zwstr(u"A\nB.QDB");
    }
    damaged.push_back(Bytes(m));
    for (const std::string& bytes : damaged)
    {
        f.folders.dir.Write("data/plumera/QBank/$local.qdb", bytes);
        f.localList.Load();
        EXPECT_EQ(f.localList.GetCount(), 0);
        EXPECT_EQ(f.folders.dir.Read("data/plumera/QBank/$local.qdb"), bytes);
    }
    f.folders.dir.Write("data/plumera/QBank/$local.qdb", whole);
    f.localList.Load();
    EXPECT_EQ(f.localList.GetCount(), 2);
}


TEST(BankTree, ExpandingLoadsChildrenSubjectsThenFoldersThenQuestionsBySerial)
{
    FilledBank f;
    ASSERT_NE(f.root, nullptr);
    ASSERT_NE(GetBankRoot(f.root), nullptr);
    EXPECT_EQ(LoadChildren(&f.view, f.root), 1);
    ASSERT_EQ(f.root->GetChildCount(), 1);
    xTreeItem* subject = f.root->GetChild(0);
    EXPECT_EQ(subject->GetImageIndex1(), 19);
    EXPECT_TRUE(subject->HasButton());
    EXPECT_EQ(LoadChildren(&f.view, subject), 1);
    EXPECT_EQ(f.Texts(subject), (std::vector<std::u16string>{u"3. Early", u"7. Later", u"3. Three", u"7. Seven"}));
    EXPECT_EQ(subject->GetChild(0)->GetImageIndex1(), 21);
    EXPECT_EQ(subject->GetChild(2)->GetImageIndex1(), 25);
    // Empty folders and questions show no expander.
    EXPECT_FALSE(subject->GetChild(0)->HasButton());
    EXPECT_FALSE(subject->GetChild(3)->HasButton());
    // Loading again replaces the children.
    EXPECT_EQ(LoadChildren(&f.view, subject), 1);
    EXPECT_EQ(subject->GetChildCount(), 4);
    // Captions load nothing.
    EXPECT_EQ(LoadChildren(&f.view, f.view.GetRootAt(0)), 0);
}

TEST(BankTree, ThePathOfABankItemFindsItAndItsBankButARootFindsNothing)
{
    FilledBank f;
    f.view.Expand(f.root);
    xTreeItem* subject = f.root->GetChild(0);
    ASSERT_NE(subject, nullptr);
    f.view.Expand(subject);
    ASSERT_EQ(subject->GetChildCount(), 4);

    std::unique_ptr<esQBank> bank;
    EXPECT_EQ(FindBankItem(xTreePath(f.root, 0), bank), nullptr);
    EXPECT_EQ(FindBankItem(xTreePath(f.view.GetRootAt(0), 0), bank), nullptr);
    EXPECT_EQ(FindBankItem(xTreePath(), bank), nullptr);
    esQItem* found = FindBankItem(xTreePath(subject, 0), bank);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->m_nID, f.subject.m_nID);
    bank->Close();
    EXPECT_EQ(CountExamsAt(xTreePath(subject, 0)), 2);
    EXPECT_EQ(CountExamsAt(xTreePath(subject->GetChild(3), 0)), 1);
    EXPECT_EQ(CountExamsAt(xTreePath(subject->GetChild(0), 0)), 0);

    // The bank file gone: message 2585, and nothing found.
    ASSERT_EQ(remove(U8(f.path).c_str()), 0);
    bank.reset();
    EXPECT_EQ(FindBankItem(xTreePath(subject, 0), bank), nullptr);
    ASSERT_EQ(f.dialogs.shown.size(), 1u);
    EXPECT_EQ(f.dialogs.shown[0].text.rfind(u"#2585 ", 0), 0u);
    EXPECT_EQ(f.dialogs.shown[0].type, (UINT)MB_ICONINFORMATION);
}

// Reading the questions under a path appends what loads and answers whether the list then holds
// any: a root, a caption or a foreign path add nothing; questions whose stored form does not load
// are skipped; questions the list held before still count. (Loadable questions: the paste tests.)
TEST(BankTree, ReadingTheQuestionsAtAPathAnswersWhetherTheListHoldsAny)
{
    FilledBank f;
    f.view.Expand(f.root);
    xTreeItem* subject = f.root->GetChild(0);
    f.view.Expand(subject);
    esExamList list;
    EXPECT_EQ(ReadExamsAt(list, xTreePath(f.root, 0)), 0);
    EXPECT_EQ(ReadExamsAt(list, xTreePath(f.view.GetRootAt(2), 0)), 0);
    EXPECT_EQ(ReadExamsAt(list, xTreePath()), 0);
    EXPECT_EQ(ReadExamsAt(list, xTreePath(subject, 0)), 0) << "the fixture's bodies are no exam items";
    EXPECT_TRUE(list.IsEmpty());
    list.Append(new esExamItem());
    EXPECT_EQ(ReadExamsAt(list, xTreePath(subject, 0)), 1);
    EXPECT_EQ(ReadExamsAt(list, xTreePath(f.root, 0)), 1);
    EXPECT_EQ(list.GetCount(), 1);
    // The bank was closed after each reading: it opens for writing at once.
    esQBank bank(zwstr(f.path.c_str()));
    EXPECT_EQ(bank.RenameBank(u"Still mine"), 1);
}

TEST(TreePaths, TheStoredFormIsReadOnlyInTheProcessThatWroteIt)
{
    BankFixture f;
    xTreePath::ForgetAppId();
    xTreePath::Initialize(u"process-1");
    FillBankTree(&f.view, f.privateList, f.localList);
    const xTreePath path(f.view.GetRootAt(1), 1);
    const zMemory data = *path.GetData();
    const xTreePath back(data.GetData(), (size_t)data.GetLength());
    EXPECT_EQ(back.GetIds(), path.GetIds());
    EXPECT_TRUE(back.IsCut());
    EXPECT_EQ(f.view.GetItem(back), f.view.GetRootAt(1));
    for (size_t n = 0; n < (size_t)data.GetLength(); ++n)
        EXPECT_FALSE(xTreePath(data.GetData(), n).IsValid()) << n;
    xTreePath::ForgetAppId();
    xTreePath::Initialize(u"process-2");
    EXPECT_FALSE(xTreePath(data.GetData(), (size_t)data.GetLength()).IsValid());
    xTreePath::ForgetAppId();
}

namespace
{
// One question record: WORD paragraphs, the sheet's version, the sheet and the paragraphs.
void WriteQuestion(zArchive& ar, int paragraphs)
{
    esStyleSheet sheet(nullptr);
    ar.WriteWord((WORD)paragraphs);
    ASSERT_EQ(sheet.BeginSerilize(5, esStyleSheet::kCurrentVersion), 1);
    ar.WriteDWord(sheet.version());
    sheet.Serialize(ar, 0xFFFF);
    for (int i = 0; i < paragraphs; ++i)
    {
        esPara p;
        p.SerializeExam(ar, &sheet);
    }
    sheet.EndSerilize();
}

std::string Block(DWORD magic, const std::vector<int>& records)
{
    zMemory m;
    zArchive ar(&m, 0);
    ar.WriteDWord(magic);
    ar.WriteWord((WORD)records.size());
    for (int n : records)
    {
        if (n == 0)
            ar.WriteWord(0);
        else
            WriteQuestion(ar, n);
    }
    return Bytes(m);
}
} // namespace

TEST(ExamData, BlocksGiveTheirQuestionsAndDamageGivesNothing)
{
    esExamList list;
    const std::string foreign = Block(0x4D415846, {1});
    EXPECT_EQ(ReadExamData(list, foreign.data(), foreign.size()), 0);
    EXPECT_EQ(ReadExamData(list, nullptr, 0), 0);
    EXPECT_TRUE(list.IsEmpty());

    const std::string block = Block(0x4D415845, {0, 2});
    ASSERT_EQ(ReadExamData(list, block.data(), block.size()), 1);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetAt(0)->GetParagraphCount(), 2);

    for (size_t n = 0; n < block.size(); ++n)
    {
        esExamList cut;
        EXPECT_EQ(ReadExamData(cut, block.data(), n), 0) << n;
    }

    // A block in global memory, as the clipboard gives it: read within the memory's size.
    for (const std::string& bytes : {block, block.substr(0, block.size() - 1), foreign})
    {
        HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size());
        ASSERT_NE(memory, nullptr);
        std::memcpy(::GlobalLock(memory), bytes.data(), bytes.size());
        ::GlobalUnlock(memory);
        esExamList held;
        EXPECT_EQ(ReadExamData(held, memory), bytes == block ? 1 : 0) << bytes.size();
        EXPECT_EQ(held.GetCount(), bytes == foreign ? 0 : 1);
        ::GlobalFree(memory);
    }
    esExamList none;
    EXPECT_EQ(ReadExamData(none, HGLOBAL(nullptr)), 0);
}
