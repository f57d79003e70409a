// The template saves of a document: the homework template's proposed name, its file and message,
// and the update rule both template commands share.
#include "app/tests/docfixture.h"

#include "app/shell/epdocument.h"
#include "document/doc/eshomework.h"

#include <afxres.h>

using doctest::DocFixture;

namespace
{
class TemplateSaves : public DocFixture
{
};

class RecordingUI : public CCmdUI
{
public:
    void Enable(BOOL on) override { enabled = on; }
    BOOL enabled = -1;
};
} // namespace

TEST_F(TemplateSaves, TheHomeworkTemplateProposalCutsTheNameAtItsFirstDot)
{
    const struct
    {
        const char* path; // in the test folder ("" for an untitled document)
        const char16_t* title;
        const char* expected; // in the test folder, else the whole proposal
    } cases[] = {
        {"Lesson.qrd", u"Lesson.qrd", "Lesson(作业模版).hwk"},
        {"Unit.two.qrd", u"Unit.two.qrd", "Unit(作业模版).hwk"},
        {"v1.2/Plan.qrd", u"Plan.qrd", "v1.2/Plan(作业模版).hwk"},
        {"", u"Untitled 3", ""},
    };
    for (const auto& c : cases)
    {
        epDoc* doc = NewDocument();
        ASSERT_NE(doc, nullptr);
        if (*c.path) doc->SetPathName(Path(c.path).c_str(), FALSE);
        doc->SetTitle(c.title);
        const std::u16string proposal((LPCWSTR)doc->ProposeHomeworkTemplateName());
        if (*c.path)
            EXPECT_EQ(proposal, Path(c.expected)) << c.path;
        else
            EXPECT_EQ(proposal, u"Untitled 3(作业模版).hwk");
    }
}

TEST_F(TemplateSaves, AHomeworkTemplateIsWrittenWithAnIdentifierAndTheDocumentKeepsItsPath)
{
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(doc->OnSaveDocument(Path("Lesson.qrd").c_str()));
    std::u16string proposed, title;
    session.AnswerFileDialog([&](HWND dialog) {
        proposed = doctest::DialogFileName(dialog);
        WCHAR text[256] = {};
        ::GetWindowTextW(dialog, text, 256);
        title = text;
        session.FileDialogChoose(dialog, Path("Lesson(作业模版).hwk"));
    });
    esHomework::m_strLastGUID.Empty();
    doc->OnSaveHomeworkTemplate();
    session.PumpUntilIdle();
    EXPECT_EQ(proposed, Path("Lesson(作业模版).hwk"));
    CString saveTitle;
    saveTitle.LoadString(AFX_IDS_SAVEFILE);
    EXPECT_EQ(title, std::u16string((LPCWSTR)saveTitle));
    EXPECT_GT(epGetFileKind(Path("Lesson(作业模版).hwk").c_str()), -1);
    ASSERT_FALSE(esHomework::m_strLastGUID.IsEmpty());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    const std::u16string shown = dialogs.shown[0].text;
    EXPECT_NE(shown.find(u" (ID: " + std::u16string(esHomework::m_strLastGUID.GetString()) + u" )"), std::u16string::npos)
        << testsupport::U8(shown);
    EXPECT_EQ(dialogs.shown[0].type, (UINT)MB_ICONINFORMATION);
    EXPECT_EQ(std::u16string(doc->GetPathName()), Path("Lesson.qrd"));

    // A cancelled dialog writes nothing and says nothing.
    session.AnswerFileDialog([](HWND dialog) { ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0); });
    doc->OnSaveHomeworkTemplate();
    session.PumpUntilIdle();
    EXPECT_EQ(dialogs.shown.size(), 1u);

    RecordingUI ui;
    doc->OnUpdateSaveTemplates(&ui);
    EXPECT_TRUE(ui.enabled);
    doc->m_bEmbedded = TRUE;
    doc->OnUpdateSaveTemplates(&ui);
    EXPECT_FALSE(ui.enabled) << "an embedded document";
    doc->m_bEmbedded = FALSE;
}
