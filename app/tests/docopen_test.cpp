// Opening files into the program's document: the file kind, each kind of file with the messages
// the user sees (once, from whoever met the failure), damaged documents, the homework student's
// identification and the copy's proposed name.
#include "app/tests/docfixture.h"

#include "app/exam/epdlghomework.h"
#include "app/shell/epdocument.h"
#include "base/zarchive.h"
#include "base/zmemory.h"
#include "base/zzip.h"
#include "document/doc/eshomework.h"
#include "document/para/espara.h"
#include "document/style/esquesstyle.h"
#include "document/style/esstylesheet.h"

#include <afxres.h>
#include <chrono>
#include <random>
#include <sys/stat.h>

using doctest::DocFixture;

namespace
{
const std::string kMagic("\0QUARTZO", 8);

std::u16string FrameworkText(UINT id)
{
    CString text;
    text.LoadString(id);
    return std::u16string((LPCWSTR)text);
}

// The bytes of a homework template: a document saved as one for students to fill in.
std::string HomeworkTemplateBytes()
{
    epDocument doc(nullptr);
    doc.InitFirstPage(ES_KIND_WRITING);
    EXPECT_EQ(doc.SetSaveCode(3), 1);
    zMemory block;
    {
        zArchive ar(&block, 0);
        EXPECT_EQ(doc.Serialize(ar), 0);
        ar.Close();
    }
    doc.SetSaveCode(0);
    return std::string(reinterpret_cast<const char*>(block.GetData()), (size_t)block.GetLength());
}

// Answers the next examinee dialog: types the name and confirms, or cancels.
void AnswerStudent(ui::Session& session, const std::u16string& name, bool confirm)
{
    session.OnModal([](HWND dialog) { return ::GetDlgItem(dialog, IDC_HOMEWORK_NAME) != nullptr; },
                    [&session, name, confirm](HWND dialog) {
                        if (confirm)
                        {
                            ui::EditControl(session, ::GetDlgItem(dialog, IDC_HOMEWORK_NAME)).Type(name);
                            ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
                        }
                        else
                        {
                            ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                        }
                    });
}

class Opening : public DocFixture
{
};
} // namespace

TEST(FileKind, OnlyAFileLongerThanFiftyBytesWithTheMagicIsADocument)
{
    testsupport::TempDir dir;
    // Each file's bytes and its kind.
    const struct
    {
        const char* name;
        std::string bytes;
        int kind;
    } cases[] = {
        {"empty.qrd", "", 0},
        {"fifty.qrd", kMagic + std::string(42, 'x'), -1},
        {"fiftyone.qrd", kMagic + std::string(43, 'x'), 1},
        {"text.txt", "a line of text that is much longer than fifty bytes, plainly not a document", -1},
        {"short.qrd", kMagic, -1},
    };
    for (const auto& c : cases)
    {
        dir.Write(c.name, c.bytes);
        EXPECT_EQ(epGetFileKind(dir.Path(c.name).c_str()), c.kind) << c.name;
    }
    EXPECT_EQ(epGetFileKind(dir.Path("missing.qrd").c_str()), -1);
    EXPECT_EQ(epGetFileKind(nullptr), -1);
}

TEST_F(Opening, ASavedDocumentOpensCleanWithItsFullPathAndTitle)
{
    dir.Write("lesson.qrd", doctest::SavedDocumentBytes());
    epDoc* doc = OpenFile("lesson.qrd");
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(std::u16string(doc->GetPathName()), Path("lesson.qrd"));
    EXPECT_EQ(std::u16string(doc->GetTitle()), u"lesson.qrd");
    EXPECT_EQ(doc->m_nOpenState, 0);
    EXPECT_EQ(doc->m_dwState & 1, 0u) << "a loaded document is no longer untouched";
    EXPECT_EQ(doc->GetDocument()->GetViewType(), ES_HDR_ENTIRE_PAGE);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(doc->GetMainFrame(), frame);
}

TEST_F(Opening, AnEmptyFileBecomesANewDocumentBoundToIt)
{
    dir.Write("blank.qrd", "");
    epDoc* doc = OpenFile("blank.qrd");
    ASSERT_NE(doc, nullptr);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(std::u16string(doc->GetPathName()), Path("blank.qrd"));
    EXPECT_EQ(std::u16string(doc->GetTitle()), u"blank");
    EXPECT_FALSE(doc->GetDocument()->IsEmpty()) << "a new document has its first page";
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Opening, ATextFileIsImportedUnderNoPathSoItIsSavedUnderANewName)
{
    dir.Write("notes.txt", "first line\r\nsecond line\r\n");
    epDoc* doc = OpenFile("notes.txt");
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(doc->GetPathName().IsEmpty());
    EXPECT_EQ(std::u16string(doc->GetTitle()), u"notes.txt");
    EXPECT_EQ(std::u16string(doc->GetDocPath()), Path("notes.txt"));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Opening, NewAndImportedDocumentsTakeTheDefaultStylesAndASavedOneKeepsItsOwn)
{
    dir.Write("lesson.qrd", doctest::SavedDocumentBytes());
    dir.Write("blank.qrd", "");
    dir.Write("notes.txt", "first line\r\n");
    if (!esStyleSheet::GetGlobalStyleSheet()) esStyleSheet::InitGlobalSheet();
    esStyleSheet* global = esStyleSheet::GetGlobalStyleSheet();
    ASSERT_NE(global, nullptr);
    // A layout word no document has by itself marks the default sheet's exam style.
    const DWORD before = global->GetExamStyle()->m_dwLayout[0];
    const DWORD marker = before ^ 0x5A5A0000u;
    global->GetExamStyle()->m_dwLayout[0] = marker;
    auto layout = [](epDoc* doc) { return doc->GetDocument()->GetStyleSheet()->GetExamStyle()->m_dwLayout[0]; };

    // The file, and whether the document shows the defaults.
    const struct
    {
        const char* name;
        bool defaults;
    } cases[] = {{nullptr, true}, {"blank.qrd", true}, {"notes.txt", true}, {"lesson.qrd", false}};
    for (const auto& c : cases)
    {
        epDoc* doc = c.name ? OpenFile(c.name) : NewDocument();
        ASSERT_NE(doc, nullptr) << (c.name ? c.name : "new");
        EXPECT_EQ(layout(doc) == marker, c.defaults) << (c.name ? c.name : "new");
    }
    global->GetExamStyle()->m_dwLayout[0] = before;
}

TEST_F(Opening, EachFailureIsReportedOnceByWhoeverMetIt)
{
    const std::u16string failed = FrameworkText(AFX_IDP_FAILED_TO_OPEN_DOC);
    std::string newer = doctest::SavedDocumentBytes();
    newer[8] = '\xFF'; // the version's revision byte: written by a newer program
    dir.Write("newer.qrd", newer);
    dir.Write("old.doc", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(504, '\0'));
    {
        zipArchive zip(Path("package.zip").c_str());
        ASSERT_EQ(zip.Create(), 1);
        ASSERT_EQ(zip.AddTextFile(u"profile.xml", u"<profile version=\"1\"/>"), 1);
        ASSERT_EQ(zip.Close(), 1);
    }
    dir.Write("binary.bin", std::string("\x01\x00\x02\x00 zero bytes are no text", 27));

    // Each file and the messages it shows: numbers (0 for a text) and the texts.
    const struct
    {
        const char* name;
        std::vector<std::u16string> texts;
    } cases[] = {
        {"newer.qrd", {u"#2597"}},
        {"old.doc", {u"不再支持 .doc 格式。 请转换为 docx 格式后再打开。", u"old.doc\n" + failed}},
        {"package.zip", {u"package.zip\n" + failed}},
        {"binary.bin", {u"#7041 binary.bin"}},
    };
    for (const auto& c : cases)
    {
        dialogs.shown.clear();
        EXPECT_EQ(OpenFile(c.name), nullptr) << c.name;
        std::vector<std::u16string> texts = Texts();
        ASSERT_EQ(texts.size(), c.texts.size()) << c.name;
        for (size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(texts[i].substr(0, 5) == u"#2597" ? texts[i].substr(0, 5) : texts[i], c.texts[i]) << c.name;
    }
    EXPECT_EQ(DocumentCount(), 0) << "a file that cannot be opened leaves no document behind";
}

// Bytes that are no document and no text are named to the user as a damaged file, once, and
// leave nothing open; before, most of them passed for UTF-16 and opened as a blank page.
TEST_F(Opening, RandomBytesShowTheDamagedFileMessageNamingTheFileAndOpenNothing)
{
    std::mt19937 random(3000);
    for (int file = 0; file < 20; file++)
    {
        std::string bytes(3000, '\0');
        for (char& b : bytes)
            b = (char)(random() & 0xFF);
        bytes[0] = 'x'; // never the magic's zero byte
        dir.Write("noise.qrd", bytes);
        dialogs.shown.clear();
        EXPECT_EQ(OpenFile("noise.qrd"), nullptr) << file;
        EXPECT_EQ(Texts(), std::vector<std::u16string>({u"#7041 noise.qrd"})) << file;
        EXPECT_EQ(DocumentCount(), 0) << file;
    }
}

// A plain text file opens with one paragraph a line, in every encoding the import knows.
TEST_F(Opening, ATextFileOpensWithItsLinesAsParagraphs)
{
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"utf8.txt", "\xE4\xB8\xAD\xE6\x96\x87\nLatin\n"},
        {"mark.txt", "\xEF\xBB\xBF\xE4\xB8\xAD\xE6\x96\x87\r\nLatin"},
        {"le.txt", std::string("\xFF\xFE\x2D\x4E\x87\x65\r\0\n\0L\0a\0t\0i\0n\0", 20)},
        {"be.txt", std::string("\xFE\xFF\x4E\x2D\x65\x87\0\r\0\n\0L\0a\0t\0i\0n", 20)},
        {"gbk.txt", "\xD6\xD0\xCE\xC4\rLatin\r"},
    };
    for (const auto& c : cases)
    {
        dir.Write(c.name, c.bytes);
        dialogs.shown.clear();
        epDoc* doc = OpenFile(c.name);
        ASSERT_NE(doc, nullptr) << c.name;
        std::vector<std::u16string> paragraphs;
        doc->GetDocument()->EnumParagraphs(
            [&](esPara* p) {
                std::u16string text;
                for (int i = 0; i < p->length(); i++)
                    text += p->GetAt(i);
                paragraphs.push_back(text);
                return 0;
            },
            0);
        EXPECT_EQ(paragraphs, (std::vector<std::u16string>{u"\u4E2D\u6587", u"Latin"})) << c.name;
        EXPECT_FALSE(doc->IsModified()) << c.name;
        EXPECT_TRUE(dialogs.shown.empty()) << c.name;
        doc->OnCloseDocument();
    }
}

// A .docx opens with its body read and without a word to the user: its paragraphs, a content
// control's paragraph and a table's anchor paragraph; an empty body says nothing either.
TEST_F(Opening, ADocxOpensWithItsBodyAndSaysNothing)
{
    auto docx = [&](const char* name, const char16_t* body) {
        zipArchive zip(Path(name).c_str());
        ASSERT_EQ(zip.Create(), 1);
        const std::u16string xml = std::u16string(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                                                  u"<w:document xmlns:w=\"http://schemas.openxmlformats.org/"
                                                  u"wordprocessingml/2006/main\"><w:body>") +
                                   body + u"</w:body></w:document>";
        ASSERT_EQ(zip.AddTextFile(u"word/document.xml", xml.c_str()), 1);
        ASSERT_EQ(zip.Close(), 1);
    };
    docx("letter.docx", u"<w:p><w:r><w:t>one</w:t></w:r></w:p><w:p/>"
                        u"<w:sdt><w:sdtContent><w:p/></w:sdtContent></w:sdt>"
                        u"<w:tbl><w:tr><w:tc><w:p/></w:tc></w:tr></w:tbl><w:sectPr/>");
    docx("blank.docx", u"<w:sectPr/>");

    epDoc* doc = OpenFile("letter.docx");
    ASSERT_NE(doc, nullptr);
    EXPECT_TRUE(dialogs.shown.empty()) << "the body was read";
    std::vector<std::u16string> paragraphs;
    doc->GetDocument()->EnumParagraphs(
        [&](esPara* p) {
            std::u16string text;
            for (int i = 0; i < p->length(); i++)
                if (p->GetAt(i) >= 32) text += p->GetAt(i);
            paragraphs.push_back(text);
            return 0;
        },
        0);
    ASSERT_GE(paragraphs.size(), 4u);
    EXPECT_EQ(paragraphs[0], u"one");
    doc->OnCloseDocument();

    dialogs.shown.clear();
    ASSERT_NE(OpenFile("blank.docx"), nullptr);
    EXPECT_TRUE(dialogs.shown.empty()) << "nothing was left out";
}

TEST_F(Opening, ABadMagicIsReportedOnceWithItsOwnMessage)
{
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    std::string bytes = doctest::SavedDocumentBytes();
    bytes[1] = 'X';
    dir.Write("bad.qrd", bytes);
    dialogs.shown.clear();
    EXPECT_FALSE(doc->OnOpenDocument(Path("bad.qrd").c_str()));
    EXPECT_EQ(Numbers(), std::vector<WORD>({2214}));
    EXPECT_EQ(doc->m_nOpenState, EP_OPEN_GIVEN_UP);
}

TEST_F(Opening, EveryTruncationOfASavedDocumentFailsWithOneMessage)
{
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    const std::string bytes = doctest::SavedDocumentBytes();
    for (size_t length = 1; length < bytes.size(); ++length)
    {
        dir.Write("cut.qrd", bytes.substr(0, length));
        dialogs.shown.clear();
        doc->m_nOpenState = 0;
        ASSERT_FALSE(doc->OpenFileByKind(Path("cut.qrd").c_str())) << length;
        ASSERT_EQ(dialogs.shown.size(), 1u) << length;
        if (length > 50)
            EXPECT_EQ(dialogs.shown[0].text, u"#2031 cut.qrd") << length << ": the damaged file is named";
        else
            EXPECT_EQ(dialogs.shown[0].text, u"#7041 cut.qrd") << length << ": too short to be a document, and no text";
    }
}

// A FIFO named like a document (a command-line path, a hand-over or a dropped list can name one)
// is refused at once rather than waited on for a writer: no kind, the reader's message when a
// document reads it, and the cannot-open message, once, from the Open command.
TEST_F(Opening, AFifoIsRefusedAtOnceWithTheCannotOpenMessage)
{
    const std::string fifo = dir.Native("x.qrd");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto limit = std::chrono::seconds(1);
    int kind = 0;
    EXPECT_TRUE(
        testsupport::ReturnsWithin(limit, fifo, [&] { kind = epGetFileKind(Path("x.qrd").c_str()); }));
    EXPECT_EQ(kind, -1);

    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    dialogs.shown.clear();
    BOOL read = TRUE;
    EXPECT_TRUE(
        testsupport::ReturnsWithin(limit, fifo, [&] { read = doc->OnOpenDocument(Path("x.qrd").c_str()); }));
    EXPECT_FALSE(read);
    EXPECT_EQ(Texts(), std::vector<std::u16string>({u"#2031 x.qrd"}));

    dialogs.shown.clear();
    epDoc* opened = doc;
    EXPECT_TRUE(testsupport::ReturnsWithin(limit, fifo, [&] { opened = OpenFile("x.qrd"); }));
    EXPECT_EQ(opened, nullptr);
    EXPECT_EQ(Texts(), std::vector<std::u16string>({u"x.qrd\n" + FrameworkText(AFX_IDP_FAILED_TO_OPEN_DOC)}));
}

TEST_F(Opening, AHomeworkTemplateAsksTheStudentAndProposesANumberedCopy)
{
    // A folder whose name holds a dot: only the file name's extension is cut.
    ASSERT_TRUE(::CreateDirectoryW(Path("class.5").c_str(), nullptr));
    const std::string folder = "class.5/";
    dir.Write(folder + "tmpl.qrd", HomeworkTemplateBytes());
    // The first free name is the fourth candidate.
    for (const char* taken : {"(Lin)tmpl.qrd", "(Lin)tmpl1.qrd", "(Lin)tmpl3.qrd"})
        dir.Write(folder + taken, "x");

    AnswerStudent(session, u"Lin", true);
    std::u16string proposed;
    session.AnswerFileDialog([&](HWND dialog) {
        proposed = doctest::DialogFileName(dialog);
        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    epDoc* doc = OpenFile(folder + "tmpl.qrd");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(proposed, Path(folder + "(Lin)tmpl5.qrd"));
    EXPECT_TRUE(doc->GetPathName().IsEmpty()) << "the copy is untitled until saved";
    EXPECT_EQ(std::u16string(doc->GetTitle()), u"(Lin)tmpl");
    EXPECT_EQ(std::u16string(doc->GetDocPath()), Path(folder + "tmpl.qrd"));
    ASSERT_NE(doc->GetDocument()->GetHomeWorkInfo(), nullptr);
    EXPECT_EQ(std::u16string(doc->GetDocument()->GetHomeWorkInfo()->m_strName), u"Lin");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(Opening, CancellingTheStudentDialogFailsWithoutAMessage)
{
    dir.Write("tmpl.qrd", HomeworkTemplateBytes());
    AnswerStudent(session, u"", false);
    EXPECT_EQ(OpenFile("tmpl.qrd"), nullptr);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(DocumentCount(), 0);
}
