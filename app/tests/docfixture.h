#pragma once
// What the document tests stand on: the started application with its main frame in normal
// editing, a template of the program's document shown in a plain view inside the frame, a
// private folder for the files, and helpers that make a saved document's bytes.
#include "app/tests/appfixture.h"

#include "app/shell/epdoc.h"
#include "app/shell/epdocmanager.h"
#include "app/shell/epmainframe.h"
#include "testsupport/testsupport.h"

#include <string>
#include <vector>

class epDocView;
class epDocument;
class esBaseDoc;
class esPara;
class esStyleSheet;
class esTextUI;

namespace doctest
{
// The view the test template shows a document in: it draws nothing.
class DocView : public CView
{
    DECLARE_DYNCREATE(DocView)
public:
    void OnDraw(CDC*) override {}
};

// The full path a file dialog shows, and the choice of its file type (0 the first).
std::u16string DialogFileName(HWND dialog);
// The caption of a dialog (the file dialog's title).
std::u16string DialogTitle(HWND dialog);
void ChooseFileType(HWND dialog, int index);

// The bytes of a new document of one flowing-text page as the program saves it.
std::string SavedDocumentBytes();
// The document's bytes as it stores itself (a stored failure is reported).
std::string StoredBytes(esBaseDoc& doc);

// Numbered texts as the fixture's helper gives them, with the forms a document's texts are
// filled in with: the version text takes three numbers, the save dialog's filter two types.
class DocHelper : public apptest::NumberedHelper
{
public:
    DocHelper()
        : NumberedHelper({{2597, u"#2597 %d.%d.%d"},
                          {7042, u"#7042 %s %d %d"},
                          {3208, u"#3208 %d"},
                          {2077, u"Document (*.qrd)|*.qrd|Text (*.txt)|*.txt|"}})
    {
    }
};

class DocFixture : public apptest::StartFixture
{
protected:
    DocFixture();
    ~DocFixture() override;

    // A new document in its own child frame.
    epDoc* NewDocument();
    // A new document of the program's own template (the application's first), in the program's
    // document frame.
    epDoc* NewProgramDocument();
    // NewProgramDocument's editor view, or null.
    epDocView* NewProgramEditor();
    // The same view with the focus, what that sets off handled, as a user starts to type in it.
    epDocView* NewFocusedEditor();
    // The file opened through the template as the Open command does; null when it could not be.
    epDoc* OpenFile(const std::string& name);
    std::u16string Path(const std::string& name) const { return dir.Path(name); }
    // The library's messages shown so far, by number (0 for a text), and the texts.
    std::vector<WORD> Numbers() const { return dialogs.Numbers(); }
    std::vector<std::u16string> Texts() const;
    int DocumentCount() const;
    // The documents of every template.
    int AllDocuments() const;

    DocHelper docHelper;
    apptest::TestApp app;
    epMainFrame* frame = nullptr;
    HWND hwnd = nullptr;
    epDocTemplate* docs = nullptr;
    testsupport::TempDir dir;
};

// The character format tests start on typed words: the focused editor with its document, text
// controller, style sheet and paragraphs.
class TypedEditor : public DocFixture
{
protected:
    // The lines typed into the focused editor with Return between them, a second later: a
    // failure unless the editor, its text controller and a paragraph for each line came.
    void TypeLines(const std::vector<std::u16string>& lines);

    epDocView* view = nullptr;
    epDocument* document = nullptr;
    esTextUI* ui = nullptr;
    esStyleSheet* sheet = nullptr;
    std::vector<esPara*> paras;
};
} // namespace doctest
