// The program's document beyond opening and saving: the name a new document proposes from its
// own text, the commands of the document's message map, its key tables, and the frame's scale
// as the editor view takes it.
#include "app/tests/docfixture.h"

#include "app/agents/epuiviewagent.h"
#include "app/dialogs/page/epdlgdocname.h"
#include "app/shell/epcommandids.h"
#include "app/shell/epdocument.h"
#include "app/tests/viewfixture.h"
#include "app/tests/commandstate.h"
#include "app/view/epmfcwnd.h"
#include "document/canvas/escanvas.h"
#include "base/zsystem.h"
#include "document/doc/esdocpage.h"
#include "document/edit/estextui.h"
#include "document/para/espara.h"
#include "document/tables/estable.h"
#include "document/testing/esline_fixture.h"

#include <afxframe.h>
#include <afxres.h>

using doctest::DocFixture;

namespace
{
class DocCommands : public DocFixture
{
protected:
    // A new document whose page text is these paragraphs, one cell.
    epDoc* WithParagraphs(std::initializer_list<std::u16string> texts)
    {
        epDoc* doc = NewDocument();
        if (!doc) return nullptr;
        auto* page = static_cast<esTextPage*>(doc->GetDocument()->get_ppl()->GetFirstPage());
        auto* table = new esTopTable();
        table->SetGrid(1, 1);
        esCell* cell = table->GetFirstCell();
        cell->RemoveAllItems();
        for (const std::u16string& t : texts)
        {
            auto* para = new esPara();
            linetest::Fill(*para, t, 0);
            cell->Append(para);
            paras.push_back(para);
        }
        page->SetTopTable(table);
        doc->GetDocument()->GetStyleSheet()->CheckMakeFont0();
        return doc;
    }

    // The file name the save dialog proposes for the document.
    std::u16string Proposed(epDoc* doc)
    {
        std::u16string proposed;
        session.AnswerFileDialog([&](HWND dialog) {
            proposed = doctest::DialogFileName(dialog);
            ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_FALSE(doc->DoSave(nullptr));
        return proposed.substr(proposed.find_last_of(u"/\\") + 1);
    }

    std::vector<esPara*> paras;
};
} // namespace

TEST_F(DocCommands, ANewDocumentIsNamedAfterItsSelectionElseItsFirstParagraph)
{
    const std::u16string longer(60, u'x');
    // The paragraphs, the selection in the first one ([from, to), none when equal), the document's
    // own title, and the proposed name.
    const struct
    {
        std::initializer_list<std::u16string> texts;
        int from, to;
        const char16_t* ownTitle;
        std::u16string expected;
    } cases[] = {
        {{u"Quadratic equations", u"Exercises"}, 0, 0, u"", u"Quadratic equations.qrd"},
        {{longer}, 0, 0, u"", std::u16string(50, u'x') + u".qrd"},                        // cut to 50
        {{u"Quadratic equations"}, 9, 20, u"Algebra", u"equations.qrd"},                  // the selection first
        {{u"Lines  and  angles"}, 5, 12, u"", u"and.qrd"},                                // without the spaces
        {{u"Quadratic equations"}, 0, 0, u"Algebra", u"Algebra.qrd"},                     // the title before the text
        {{u""}, 0, 0, u"", u"Lesson 4.qrd"},                                              // the window's title
    };
    for (const auto& c : cases)
    {
        paras.clear();
        epDoc* doc = WithParagraphs(c.texts);
        ASSERT_NE(doc, nullptr);
        doc->SetTitle(u"Lesson 4");
        if (*c.ownTitle) doc->GetDocument()->SetTitle(c.ownTitle);
        esTextUI* ui = doc->GetDocument()->GetTextUI();
        if (c.from != c.to)
        {
            auto* table = static_cast<esTextPage*>(doc->GetDocument()->get_ppl()->GetFirstPage())->GetTopTable();
            ui->SetTextUI(table);
            ui->GetSelector()->Select(paras[0], c.from, c.to);
        }
        EXPECT_EQ(Proposed(doc), c.expected) << testsupport::U8(c.expected);
        ui->SetTextUI(nullptr);
    }
}

namespace
{
using apptest::UIState;
// The state an update handler gives, asked through the document's message map.
UIState Update(epDoc* doc, UINT id)
{
    return apptest::UpdateState(doc, id);
}

std::u16string ClipboardText(HWND owner)
{
    std::u16string text;
    if (!::OpenClipboard(owner)) return text;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT))
    {
        text = static_cast<const WCHAR*>(::GlobalLock(data));
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return text;
}
} // namespace

TEST_F(DocCommands, TheTitleDialogRenamesTheDocument)
{
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    doc->SetTitle(u"Lesson 4");
    std::u16string shown;
    session.OnModal([](HWND dialog) { return ::GetDlgItem(dialog, IDC_DOCNAME_TITLE) != nullptr; },
                    [&](HWND dialog)
                    {
                        shown = session.Edit(IDC_DOCNAME_TITLE).Text();
                        ::SetDlgItemTextW(dialog, IDC_DOCNAME_TITLE, u"Fractions");
                        ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
                    });
    ASSERT_TRUE(doc->OnCmdMsg(EP_ID_DOC_NAME, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(shown, u"Lesson 4") << "it starts from the window's title";
    EXPECT_EQ(std::u16string(doc->GetTitle()), u"Fractions");
    EXPECT_EQ(std::u16string((LPCWSTR)doc->GetDocument()->GetDocText(ES_DOC_TITLE)), u"Fractions");

    session.OnModal([](HWND dialog) { return ::GetDlgItem(dialog, IDC_DOCNAME_TITLE) != nullptr; },
                    [](HWND dialog) {
                        ::SetDlgItemTextW(dialog, IDC_DOCNAME_TITLE, u"Other");
                        ::SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                    });
    doc->OnCmdMsg(EP_ID_DOC_NAME, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(std::u16string(doc->GetTitle()), u"Fractions");
    session.ExpectModalsDone();

    EXPECT_TRUE(Update(doc, EP_ID_DOC_NAME).enabled);
    doc->m_bEmbedded = TRUE;
    EXPECT_FALSE(Update(doc, EP_ID_DOC_NAME).enabled) << "an embedded document takes its container's name";
    doc->m_bEmbedded = FALSE;
}

TEST_F(DocCommands, TheVerticalLineSwitchIsCheckedWhileTheLinesShow)
{
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    esDocument* lib = doc->GetDocument();
    const int before = Update(doc, EP_ID_TABLE_VERTLINE).checked;
    EXPECT_EQ(before, (lib->GetDocFlags() & ES_DOC_VERT_LINES) ? 0 : 1);
    ASSERT_TRUE(doc->OnCmdMsg(EP_ID_TABLE_VERTLINE, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(Update(doc, EP_ID_TABLE_VERTLINE).checked, 1 - before);
    EXPECT_TRUE(lib->IsChanged(0)) << "a switched document asks to be saved";
    doc->OnCmdMsg(EP_ID_TABLE_VERTLINE, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(Update(doc, EP_ID_TABLE_VERTLINE).checked, before);
}

TEST_F(DocCommands, TheFileIsShownAndCopiedOnlyWhenItExists)
{
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    ::OpenClipboard(hwnd);
    ::EmptyClipboard();
    ::CloseClipboard();

    // Untitled, then untitled with a file it came from that is gone: nothing.
    doc->OnCmdMsg(EP_ID_SHOW_IN_FOLDER, CN_COMMAND, nullptr, nullptr);
    doc->OnCmdMsg(EP_ID_COPY_PATH, CN_COMMAND, nullptr, nullptr);
    doc->m_strOpenedPath = Path("gone.qrd").c_str();
    doc->OnCmdMsg(EP_ID_SHOW_IN_FOLDER, CN_COMMAND, nullptr, nullptr);
    doc->OnCmdMsg(EP_ID_COPY_PATH, CN_COMMAND, nullptr, nullptr);
    EXPECT_TRUE(launches.files.empty());
    EXPECT_EQ(ClipboardText(hwnd), u"");

    // An untitled copy of a template that exists uses the template's path; a name with a space
    // and a quote stays one argument.
    const std::string name = "my \"lesson\".qrd";
    dir.Write(name, "x");
    doc->m_strOpenedPath = Path(name).c_str();
    doc->OnCmdMsg(EP_ID_SHOW_IN_FOLDER, CN_COMMAND, nullptr, nullptr);
    doc->OnCmdMsg(EP_ID_COPY_PATH, CN_COMMAND, nullptr, nullptr);
    ASSERT_EQ(launches.files, std::vector<std::u16string>{u"explorer"});
    const std::u16string& line = launches.parameters[0];
    const std::u16string prefix = u"/e,/select, ";
    ASSERT_EQ(line.substr(0, prefix.size()), prefix);
    EXPECT_EQ(PlatformSplitCommandLine(line.substr(prefix.size())), std::vector<std::u16string>{Path(name)});
    EXPECT_EQ(ClipboardText(hwnd), Path(name));
}

TEST_F(DocCommands, AnActivatedViewResetsTheToolsOfTheOtherViews)
{
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    epDocView* views[2] = {viewtest::MakeView(CRect(0, 0, 300, 200)), viewtest::MakeView(CRect(400, 0, 700, 200))};
    ASSERT_TRUE(views[0] && views[1]);
    {
        epUIViewAgent agents[2];
        for (int i = 0; i < 2; i++)
        {
            ASSERT_EQ(agents[i].Attach(doc->GetDocument(), new epMFCWnd(views[i]), EP_VIEW_DOCUMENT), 1);
            agents[i].SetActiveTool(959, 1);
        }
        session.PumpUntilIdle();
        for (epDocView* v : views)
            ::ValidateRect(v->GetSafeHwnd(), nullptr);

        doc->RefreshOtherViews(views[0]);
        RECT r;
        EXPECT_EQ(agents[0].GetActiveTool(), 959) << "the activated view keeps its tool";
        EXPECT_FALSE(::GetUpdateRect(views[0]->GetSafeHwnd(), &r, FALSE));
        EXPECT_EQ(agents[1].GetActiveTool(), 0);
        EXPECT_TRUE(::GetUpdateRect(views[1]->GetSafeHwnd(), &r, FALSE)) << "the other view repaints";
    }
    for (epDocView* v : views)
        ::DestroyWindow(v->GetParentFrame()->GetSafeHwnd());
}

TEST_F(DocCommands, TheOleEntriesFollowTheClipboardAndTheCommandsStillToComeStayDisabled)
{
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    // What the clipboard holds (a registered name, else a standard format), then whether Paste
    // and Paste Link are enabled: only what an item can be made from counts.
    const struct
    {
        const char16_t* name;
        UINT standard;
        BOOL paste, link;
    } cases[] = {
        {nullptr, CF_UNICODETEXT, FALSE, FALSE}, // text is the view's to paste, not an object
        {u"Embed Source", 0, TRUE, FALSE},
        {u"Embedded Object", 0, TRUE, FALSE},
        {u"Link Source", 0, FALSE, TRUE},
        {u"FileNameW", 0, TRUE, TRUE},
        {nullptr, CF_DIB, TRUE, FALSE},
        {u"Native", 0, FALSE, FALSE}, // native data without its owner's name
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(::OpenClipboard(hwnd));
        ::EmptyClipboard();
        const UINT format = c.name ? ::RegisterClipboardFormatW(c.name) : c.standard;
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, 64);
        if (!::SetClipboardData(format, block)) ::GlobalFree(block);
        ::CloseClipboard();
        const std::string what = c.name ? testsupport::U8(c.name) : std::to_string(c.standard);
        EXPECT_EQ(Update(doc, ID_EDIT_PASTE).enabled, c.paste) << what;
        EXPECT_EQ(Update(doc, ID_EDIT_PASTE_LINK).enabled, c.link) << what;
    }
    ::OpenClipboard(hwnd);
    ::EmptyClipboard();
    ::CloseClipboard();

    // No item here has verbs, a type to convert to or a link to edit.
    for (UINT id : std::initializer_list<UINT>{ID_OLE_EDIT_CONVERT, ID_OLE_EDIT_LINKS, ID_OLE_VERB_FIRST,
                                              ID_OLE_VERB_FIRST + 7, ID_OLE_VERB_LAST})
        EXPECT_FALSE(Update(doc, id).enabled) << id;
    EXPECT_TRUE(doc->OnCmdMsg(ID_OLE_EDIT_CONVERT, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(doc->OnCmdMsg(ID_OLE_EDIT_LINKS, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(doc->IsModified());

    // Both template saves, page setup and the PDF export are there for a document that is not
    // embedded.
    EXPECT_TRUE(Update(doc, EP_ID_SAVE_TEMPLATE).enabled);
    EXPECT_TRUE(Update(doc, EP_ID_SAVE_HOMEWORK_TEMPLATE).enabled);
    EXPECT_TRUE(Update(doc, epcmd::kPageSetup).enabled);
    EXPECT_TRUE(Update(doc, EP_ID_EXPORT_PDF).enabled);
}

namespace
{
// An agent that edits a canvas.
class CanvasAgent : public epUIViewAgent
{
public:
    esCanvas* GetActiveCanvas() override { return &canvas; }
    esCanvas canvas;
};

// The number of keys of a table; 0 for none.
int Keys(HACCEL table)
{
    return table ? ::CopyAcceleratorTableW(table, nullptr, 0) : 0;
}

// The command a key with those modifiers gives in the table, 0 for none.
WORD Command(HACCEL table, BYTE modifiers, WORD key)
{
    std::vector<ACCEL> keys((size_t)Keys(table));
    ::CopyAcceleratorTableW(table, keys.data(), (int)keys.size());
    for (const ACCEL& k : keys)
        if (k.key == key && (k.fVirt & (FCONTROL | FSHIFT | FALT)) == modifiers) return k.cmd;
    return 0;
}
} // namespace

TEST_F(DocCommands, TheKeyTableFollowsTheFocusAndWhatTheDocumentEdits)
{
    epDoc::LoadAccelerators();
    epDoc* doc = WithParagraphs({u"Angles"});
    ASSERT_NE(doc, nullptr);
    epDocument* lib = doc->GetDocument();
    esTextUI* ui = lib->GetTextUI();
    auto* body = static_cast<esTextPage*>(lib->get_ppl()->GetFirstPage())->GetTopTable();
    CMDIChildWnd* child = frame->MDIGetActive();
    ASSERT_NE(child, nullptr);
    HWND edit = ::CreateWindowExW(0, u"Edit", u"", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, child->GetSafeHwnd(), nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(edit, nullptr);
    epDocView* view = viewtest::MakeView(CRect(0, 0, 300, 200));
    ASSERT_NE(view, nullptr);

    // Nothing edited, focus on the document window: no table of the document's.
    ::SetFocus(child->GetSafeHwnd());
    EXPECT_EQ(Keys(doc->GetDefaultAccelerator()), 0);
    // Text edited: the text keys, but not inside a plain edit control.
    ui->SetTextUI(body);
    HACCEL text = doc->GetDefaultAccelerator();
    EXPECT_EQ(Keys(text), 142);
    EXPECT_EQ(Command(text, FCONTROL, 'S'), 57603);
    // The document window translates the keys with the document's table.
    MSG key{};
    key.hwnd = child->GetSafeHwnd();
    key.message = WM_KEYDOWN;
    key.wParam = 187;
    key.lParam = 0x000D0001;
    session.KeyDown(VK_CONTROL);
    session.KeyDown(VK_SHIFT);
    EXPECT_TRUE(child->PreTranslateMessage(&key));
    ui->SetTextUI(nullptr);
    EXPECT_FALSE(child->PreTranslateMessage(&key)) << "no table: the key goes on to the window";
    session.KeyUp(VK_SHIFT);
    session.KeyUp(VK_CONTROL);
    ui->SetTextUI(body);
    ::SetFocus(edit);
    EXPECT_EQ(doc->GetDefaultAccelerator(), nullptr);
    // Project mode comes before the text: the timeline keys.
    ::SetFocus(child->GetSafeHwnd());
    lib->EnableProject(1);
    lib->SetViewType(ES_HDR_SINGLE_PAGE);
    HACCEL timeline = doc->GetDefaultAccelerator();
    EXPECT_EQ(Keys(timeline), 44);
    EXPECT_EQ(Command(timeline, 0, VK_ESCAPE), 34842);
    lib->EnableProject(0);
    ui->SetTextUI(nullptr);

    // A canvas edited: the canvas keys, except in a view whose label tool takes letters.
    {
        CanvasAgent agent;
        ASSERT_EQ(agent.Attach(lib, new epMFCWnd(view), EP_VIEW_DOCUMENT), 1);
        HACCEL canvas = doc->GetDefaultAccelerator();
        EXPECT_EQ(Keys(canvas), 114);
        EXPECT_EQ(Command(canvas, 0, VK_RETURN), 33135);
        EXPECT_EQ(Command(canvas, FCONTROL | FSHIFT, 'G'), 571);
        ::SetFocus(view->GetSafeHwnd());
        EXPECT_EQ(doc->GetDefaultAccelerator(), canvas);
        view->GetAgent()->SetActiveTool(EP_TOOL_LABEL, 0);
        EXPECT_EQ(doc->GetDefaultAccelerator(), nullptr);
        view->GetAgent()->SetActiveTool(0, 0);
    }
    ::DestroyWindow(view->GetParentFrame()->GetSafeHwnd());
    ::DestroyWindow(edit);
    epDoc::FreeAccelerators();
}

TEST_F(DocCommands, TheFrameScaleReachesTheEditorViewInPercentOfTheScreen)
{
    ASSERT_NE(NewDocument(), nullptr);
    EXPECT_EQ(frame->OnChangeViewScale(120), 120) << "no editor view: the scale stays";

    auto* editors = new epDocTemplate(104, RUNTIME_CLASS(epDoc), RUNTIME_CLASS(CMDIChildWnd), RUNTIME_CLASS(epDocView));
    app.AddDocTemplate(editors);
    ASSERT_NE(editors->OpenDocumentFile(nullptr), nullptr);
    session.PumpUntilIdle();
    auto* view = dynamic_cast<epDocView*>(frame->MDIGetActive()->GetActiveView());
    ASSERT_NE(view, nullptr);
    // The screen's dpi, the framework's scale, the zoom the view applies and the scale returned;
    // each step rounds to the nearest whole.
    const struct
    {
        int dpi, scale, zoom, back;
    } cases[] = {
        {144, 100, 150, 100}, {96, 100, 100, 100}, {192, 75, 150, 75}, {120, 100, 125, 100},
        {144, 33, 50, 33},    {144, 7, 10, 7},
    };
    for (const auto& c : cases)
    {
        zApiSetDIP(c.dpi);
        EXPECT_EQ(frame->OnChangeViewScale(c.scale), c.back) << c.dpi << " dpi, " << c.scale;
        EXPECT_EQ(view->GetAgent()->GetZoom(), c.zoom) << c.dpi << " dpi, " << c.scale;
    }
    zApiSetDIP(0);
}

#include "document/canvas/esoleobject.h"
#include "document/core/esoleimple.h"
#include "document/core/esundo.h"
#include "document/shapes/esshapeole.h"

namespace
{
// Items as byte vectors, installed in place of the program's service for one test.
class ByteOleHost : public esOleImple
{
public:
    ByteOleHost() : previous(esOleObject::GetOleImple()) { esOleObject::SetOleImple(this); }
    ~ByteOleHost() override { esOleObject::SetOleImple(previous); }
    int GetBaseLine(void*) override { return 0; }
    int GetType(void*) override { return 1; }
    void DeleteItem(void* item) override
    {
        if (item == &bytes && owner) owner->OnOleDeleted();
    }
    int IsOpen(void*) override { return 0; }
    void CloseItem(void*) override {}
    int QueryItem(void*) override { return 0; }
    void GetExtent(SIZE* out, void*) override { *out = SIZE{10, 10}; }
    void* CreateFromStorage(esOleObject*, IStorage*, esImageSheetrmation*, zOleDoc*) override { return nullptr; }
    void SaveItem(void*, zArchive&) override {}
    void* LoadItem(esOleObject*, zArchive&) override { return nullptr; }
    Gdiplus::Metafile* GetMetafile(void*, DWORD*) override { return nullptr; }
    BYTE* GetData(void*, int* size) override
    {
        *size = (int)bytes.size();
        auto* block = static_cast<BYTE*>(malloc(bytes.size() + 1));
        memcpy(block, bytes.data(), bytes.size());
        return block;
    }
    esOleObject* CloneItem(esOleObject*, zOleDoc*) override { return nullptr; }

    std::vector<BYTE> bytes{1, 2, 3};
    esOleObject* owner = nullptr;
    esOleImple* previous;
};
} // namespace

// An object's edit that changed it closes inside its own undo step 969; closing a shape that
// is not being edited opens no step; a null shape is ignored.
TEST_F(DocCommands, ClosingAnEditedObjectIsOneUndoStep)
{
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    ByteOleHost host;
    auto* ole = new esOleObject(&host.bytes);
    host.owner = ole;
    auto shape = std::make_unique<esShapeOle>(zPoint(0, 0), ole);
    esUndo* history = doc->GetDocument()->get_ppl()->GetUndoObj();
    const int steps = history->GetCount();

    doc->CloseOleShape(nullptr);
    doc->CloseOleShape(shape.get()); // no edit period
    EXPECT_EQ(history->GetCount(), steps);

    shape->OnOpen();
    host.bytes = {4, 5};
    doc->CloseOleShape(shape.get());
    EXPECT_EQ(shape->IsModifying(), 0);
    ASSERT_EQ(history->GetCount(), steps + 1);
    esUnRecoder* step = history->GetCurActiveRec();
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetCommand(), 969);
    auto* record = dynamic_cast<esUnData*>(step->GetFirst());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetCode(), ES_UNDO_OLE_DATA);
    EXPECT_EQ(record->GetLength(), 3);
    shape.reset();
}

// A loading item's number is kept from new items unless it lies below the next number.
TEST_F(DocCommands, AReservedItemNumberMovesTheNextNumberPastIt)
{
    epDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    doc->m_dwNextItemNumber = 5;
    const struct
    {
        DWORD n;
        BOOL result;
        DWORD next;
    } cases[] = {{4, FALSE, 5}, {0, FALSE, 5}, {5, TRUE, 6}, {9, TRUE, 10}, {7, FALSE, 10}, {10, TRUE, 11}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(doc->ReserveItemNumber(c.n), c.result) << c.n;
        EXPECT_EQ(doc->m_dwNextItemNumber, c.next) << c.n;
    }
    EXPECT_EQ(doc->GetNewItemNumber(), 11u) << "a new item takes a fresh number";
}
