// The phrase dictionaries from the document view: a text selection added through the add
// dialog lands in the user's dictionary file, the manager lists it and deletes it, and every
// change is read back by a new set (as after a restart); a bad key keeps the dialog open, a
// damaged file is never written over, and neither command touches the document.
#include <gtest/gtest.h>

#include <afxcmdui.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/find/dict/epdicteditor.h"
#include "app/find/dict/epdlgdictmanager.h"
#include "app/find/dict/epdlgdictwords.h"
#include "app/find/epdlgdictionary.h"
#include "app/shell/epcommandids.h"
#include "app/tests/appfixture.h"
#include "app/tests/refusedentry.h"
#include "app/tests/viewfixture.h"
#include "app/view/epmfcwnd.h"
#include "base/zobject.h"
#include "document/core/esundo.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/edit/esselector.h"
#include "document/exam/esdict.h"
#include "document/exam/esdictmanager.h"
#include "platform/testing/uidriver.h"
#include "testsupport/listitems.h"
#include "winresource.h"
#include "ui/tests/uifixture.h"

namespace
{
// One paragraph in the body of a writing page, in a document view.
struct DictView : viewtest::ParagraphView
{
    // The caret starts at 0 with nothing selected. Tests that need a selection make it through the
    // text UI's selector.
    explicit DictView(const std::u16string& text) : ParagraphView(text, 0) {}
    void Command(UINT id)
    {
        // SendMessage returns after the command has run, including the modal dialogs it opens.
        // Their handlers therefore have to be queued with OnModal before this is called.
        view->SendMessage(WM_COMMAND, id, 0);
        session.PumpUntilIdle();
    }
    BOOL Enabled(UINT id) { return viewtest::UpdateOf(view, id).enabled; }
};

// The manager's rows: name, type and state joined by tabs.
std::vector<std::u16string> ManagerRows(HWND dialog)
{
    HWND list = ::GetDlgItem(dialog, IDC_DICTMGR_LIST);
    std::vector<std::u16string> lines;
    const int n = (int)::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
    for (int i = 0; i < n; ++i)
    {
        std::u16string line;
        // A tab goes before each column except the first, so a row reads as name, tab, type, tab,
        // state.
        for (int column = 0; column < 3; ++column)
            line += (column ? u"\t" : u"") + testsupport::ListViewText(list, i, column);
        lines.push_back(line);
    }
    return lines;
}

// The keywords the text-block editor lists.
std::vector<std::u16string> EditorKeys(HWND dialog)
{
    // If the control is missing or of another class, the model is null and the list comes back
    // empty, so the caller's comparison fails instead of the test crashing.
    auto* list = dynamic_cast<epKeywordListbox*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, IDC_DICT_EDITOR_LIST)));
    std::vector<std::u16string> keys;
    epKeywordItemData* model = list ? list->GetItemData() : nullptr;
    for (int i = 0; model && i < model->GetCount(); ++i)
        keys.emplace_back(model->GetKey(i));
    return keys;
}

// A file that does not exist reads as an empty string, which lets a test check with one comparison
// that nothing was written. Binary mode keeps the bytes as they are on disk.
std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Dictionary commands work on files in the user's folders and on the program language, so both are
// set up anew for each test. The members are built in the order of their declaration: the two
// language values are saved first, and the constructor's body switches to English after the
// folders, the helper and the dialogs exist.
class DictCommands : public ::testing::Test
{
protected:
    // The default dictionary's name follows the language: these tests read the English one,
    // whatever an earlier test left set.
    DictCommands() : m_language(zAppLange::GetLanguage()), m_uiLanguage(::GetThreadUILanguage())
    {
        // The program language is set first because the thread's UI language is then taken from it
        // through GetLangeID.
        zAppLange::SetLanguage(enmLG_English);
        ::SetThreadUILanguage(zAppLange::GetLangeID());
    }
    ~DictCommands() override
    {
        zAppLange::SetLanguage(m_language);
        ::SetThreadUILanguage(m_uiLanguage);
    }
    enmLG m_language;
    LANGID m_uiLanguage;
    uitest::UserFolders folders;
    // Numbered texts show up as their number, as in "#3025 kk", so the expectations do not depend
    // on translated wording.
    apptest::NumberedHelper helper;
    // Messages told to the user collect in shown with their number and text, and answer is the
    // reply a question gets.
    apptest::RecordingDialogs dialogs;
};
} // namespace

// Ctrl+D's command adds the selected word under the typed key; the manager lists it with its
// text; a new set reads it back as a content entry holding the selection; no undo step.
TEST_F(DictCommands, ASelectionAddedIsListedAndKeptInTheFile)
{
    DictView v(u"hello world");
    ASSERT_NE(v.view, nullptr);
    EXPECT_FALSE(v.Enabled(EP_ID_ADD_TO_DICT)) << "a caret alone makes no entry";
    // The command is sent although it is disabled, since a message can arrive regardless of the
    // button's state. No handler is queued, as no dialog is expected to open.
    v.Command(EP_ID_ADD_TO_DICT);
    v.session.ExpectModalsDone();

    v.doc->GetTextUI()->GetSelector()->Select(v.body->First(), 0, 5);
    ASSERT_TRUE(v.Enabled(EP_ID_ADD_TO_DICT));
    // The count is taken after the selection is made, so the later comparison covers the add
    // command alone.
    const int steps = v.Steps();
    std::u16string shown;
    v.session.OnModal(IDD_ADDTEXTTODICT,
                      [&](HWND)
                      {
                          // The text is read before anything is typed, so it is what the dialog
                          // offered by itself: the selected word.
                          shown = v.session.Edit(IDC_ADDDICT_TEXT).Text();
                          v.session.Edit(IDC_ADDDICT_KEY).Type(u"hw");
                          v.session.Click(IDOK);
                      });
    v.Command(EP_ID_ADD_TO_DICT);
    v.session.ExpectModalsDone();
    EXPECT_EQ(shown, u"hello");
    EXPECT_EQ(v.Steps(), steps) << "the document is not changed";
    EXPECT_TRUE(dialogs.shown.empty());

    // A second manager object reads the file from disk, so nothing held in memory by the dialog
    // can make these checks pass. No dictionary existed when the test began, so the single one
    // found, "My Phrases", was made by the add.
    esDictManager set;
    ASSERT_EQ(set.Read(1, nullptr), 1);
    ASSERT_EQ(set.GetCount(), 1);
    const esDict* dict = set.GetAt(0);
    EXPECT_EQ(std::u16string((const WCHAR*)dict->GetName()), u"My Phrases");
    // Find gives the entry's index, so 0 means the key is the first entry and not that it was
    // missing.
    ASSERT_EQ(dict->Find(u"hw"), 0);
    EXPECT_EQ(dict->GetKind(0), ES_DICT_KIND_CONTENT);
    int length = 0;
    const BYTE* data = dict->GetItemData(0, length);
    // Both paste flags are on unless the user clears them.
    const std::vector<BYTE> head = epDlgAddTextToDict::ContentRecord(u"hello", 3, nullptr, 0);
    // Strictly greater, because the byte right after the head is read below. With a head of 15
    // bytes that is data[15].
    ASSERT_GT(length, (int)head.size());
    EXPECT_EQ(std::vector<BYTE>(data, data + head.size()), head);
    EXPECT_EQ(data[head.size()], 5) << "the content is the selection's text record";

    std::vector<std::u16string> dicts, entries;
    v.session.OnModal(IDD_DICTMANAGER,
                      [&](HWND dialog)
                      {
                          dicts = ManagerRows(dialog);
                          // The editor's handler is queued from inside the manager's handler,
                          // before Edit is clicked, because that click runs the editor's own modal
                          // loop and returns once the editor has closed.
                          v.session.OnModal(IDD_DICT_EDITOR,
                                            [&](HWND editor)
                                            {
                                                entries = EditorKeys(editor);
                                                v.session.Click(IDCANCEL);
                                            });
                          // No row is clicked first, so Edit works on the row that is selected
                          // when the manager opens.
                          v.session.Click(IDC_DICTMGR_EDIT);
                          v.session.Click(IDOK);
                      });
    v.Command(epcmd::kDictionaries);
    v.session.ExpectModalsDone();
    EXPECT_EQ(dicts, std::vector<std::u16string>{u"My Phrases\t#3101 %s\t#3102 %s"});
    EXPECT_EQ(entries, std::vector<std::u16string>{u"hw"});
}

// A key the rule refuses is told and the dialog stays; Cancel then writes nothing.
TEST_F(DictCommands, ARefusedKeyKeepsTheDialogAndCancelWritesNothing)
{
    DictView v(u"hello");
    ASSERT_NE(v.view, nullptr);
    v.doc->GetTextUI()->GetSelector()->Select(v.body->First(), 0, 5);
    bool stayed = false;
    // The key "a b" has a space in it. The helper prepares the dialog's handler and reports
    // through stayed whether the dialog was still open after the refusal, so it has to come before
    // the command.
    apptest::TypeRefused(v.session, IDD_ADDTEXTTODICT, IDC_ADDDICT_KEY, u"a b", stayed);
    v.Command(EP_ID_ADD_TO_DICT);
    v.session.ExpectModalsDone();
    EXPECT_TRUE(stayed);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].number, 3047);
    // Dict1_Cn.sav did not exist before this test, and a missing file reads as empty, so this
    // comparison shows that neither the refused OK nor Cancel stored an entry.
    EXPECT_EQ(FileBytes(folders.Prodata() + "/Dict1_Cn.sav"), "");
}

// A word taken out of a word list in the manager's editor is gone from the file too.
TEST_F(DictCommands, TheManagerDeletesAnEntryForGood)
{
    {
        // The list is written in its own scope, so the dialogs have just the file to work from.
        // Type 0 makes it a word list, which is why Edit opens the words dialog below and not the
        // text-block editor.
        esDictManager set;
        set.AddNew(u"words", 0, 1);
        set.GetAt(0)->Add(u"abc");
        set.GetAt(0)->Add(u"xyz");
        ASSERT_EQ(set.Write(1, nullptr), 1);
    }
    DictView v(u"hello");
    ASSERT_NE(v.view, nullptr);
    std::vector<std::u16string> after;
    v.session.OnModal(IDD_DICTMANAGER,
                      [&](HWND)
                      {
                          v.session.OnModal(IDD_DICT_WORDS,
                                            [&](HWND words)
                                            {
                                                WCHAR text[256] = {};
                                                ::GetDlgItemTextW(words, IDC_DICT_WORDS_TEXT, text, 256);
                                                // The text is taken before the edit, one word to a
                                                // line, and shows that both words were loaded.
                                                after.push_back(text);
                                                // Typing replaces the whole text, so leaving out
                                                // "abc" is what deletes it.
                                                v.session.Edit(IDC_DICT_WORDS_TEXT).Type(u"xyz");
                                                v.session.Click(IDOK);
                                            });
                          v.session.Click(IDC_DICTMGR_EDIT);
                          // The words dialog and then the manager are both confirmed before the
                          // file is read again.
                          v.session.Click(IDOK);
                      });
    v.Command(epcmd::kDictionaries);
    v.session.ExpectModalsDone();
    EXPECT_EQ(after, std::vector<std::u16string>{u"abc\r\nxyz"});
    esDictManager set;
    ASSERT_EQ(set.Read(1, nullptr), 1);
    ASSERT_EQ(set.GetCount(), 1);
    // One entry is left, and "xyz" has moved from index 1 to index 0.
    EXPECT_EQ(set.GetAt(0)->GetCount(), 1);
    EXPECT_EQ(set.GetAt(0)->Find(u"xyz"), 0);
}

// A damaged dictionary file is told, the add cannot be confirmed, and the file stays as it was.
TEST_F(DictCommands, ADamagedFileIsNeverWrittenOver)
{
    const std::string path = folders.Prodata() + "/Dict1_Cn.sav";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the command reads the file.
    std::ofstream(path, std::ios::binary) << "damaged";
    DictView v(u"hello");
    ASSERT_NE(v.view, nullptr);
    v.doc->GetTextUI()->GetSelector()->Select(v.body->First(), 0, 5);
    // It starts as TRUE so that the check below fails if the dialog never opens.
    BOOL okEnabled = TRUE;
    v.session.OnModal(IDD_ADDTEXTTODICT,
                      [&](HWND dialog)
                      {
                          okEnabled = ::IsWindowEnabled(::GetDlgItem(dialog, IDOK));
                          // A valid key is typed so that the key cannot be the reason for a
                          // refusal. IDOK then goes straight to the dialog as WM_COMMAND, because
                          // a mouse click does not work on a disabled button. The dialog has to
                          // survive it for the Cancel that follows.
                          v.session.Edit(IDC_ADDDICT_KEY).Type(u"hw");
                          ::SendMessageW(dialog, WM_COMMAND, IDOK, 0);
                          v.session.Click(IDCANCEL);
                      });
    v.Command(EP_ID_ADD_TO_DICT);
    v.session.ExpectModalsDone();
    EXPECT_FALSE(okEnabled);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(FileBytes(path), "damaged");
}

namespace
{
// Makes a movable global block with every byte set to 5, the first byte of a text selection's
// record. The add dialog's size and storage rules can be tried with it without a document. It
// returns null if the allocation fails, and the caller frees the block.
HGLOBAL Block(size_t size)
{
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (block) std::memset(::GlobalLock(block), 5, size), ::GlobalUnlock(block);
    return block;
}
} // namespace

// A selection of 60 KB is taken; one byte more is told (3104) and the dialog ends at once.
TEST_F(DictCommands, ASelectionOver60KbIsRefused)
{
    // 60 KB is 60 * 1024 = 61440 bytes, so the two sizes stand on either side of the limit.
    for (size_t size : {(size_t)61440, (size_t)61441})
    {
        // The recorder belongs to the fixture and outlives one round, so messages of the previous
        // size are dropped first.
        dialogs.shown.clear();
        HGLOBAL block = Block(size);
        ASSERT_NE(block, nullptr);
        ui::Session session;
        bool opened = false;
        // A handler is queued just for the size that opens a window. For the refused size it would
        // stay pending, and ExpectModalsDone would report it.
        if (size == 61440)
            session.OnModal(IDD_ADDTEXTTODICT,
                            [&](HWND)
                            {
                                opened = true;
                                session.Click(IDCANCEL);
                            });
        // The dialog works on the block but does not take it over: the test frees it after DoModal
        // has returned.
        epDlgAddTextToDict dialog(block, u"big", nullptr);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << size;
        session.ExpectModalsDone();
        ::GlobalFree(block);
        // Both sizes end with IDCANCEL, one by the click and the other by itself, so this flag is
        // what tells them apart.
        EXPECT_EQ(opened, size == 61440) << size;
        // The refusal is recorded under number 0 because its text is already composed, so the text
        // itself is compared below.
        EXPECT_EQ(dialogs.Numbers(), size == 61440 ? std::vector<WORD>{} : std::vector<WORD>{0}) << size;
        if (size == 61441)
        {
            ASSERT_EQ(dialogs.shown.size(), 1u);
            // 61441 / 1024 is 60.00098, which two decimals show as 60.00.
            EXPECT_EQ(dialogs.shown[0].text, u"#3104 60.00") << "the size in kilobytes";
        }
    }
}

// Only text-block dictionaries are offered: a word list never takes a text block.
TEST_F(DictCommands, OnlyTextBlockDictionariesAreOffered)
{
    {
        esDictManager set;
        // The word list is added first on purpose, so that a row in the dialog's combo box and an
        // index in the set do not agree.
        set.AddNew(u"words", 0, 1);
        set.AddNew(u"blocks", ES_DICT_TYPE_TEXT, 1);
        ASSERT_EQ(set.Write(1, nullptr), 1);
    }
    HGLOBAL block = Block(64);
    ui::Session session;
    std::vector<std::u16string> offered;
    session.OnModal(IDD_ADDTEXTTODICT,
                    [&](HWND dialog)
                    {
                        HWND combo = ::GetDlgItem(dialog, IDC_ADDDICT_DICT);
                        for (int i = 0; i < (int)::SendMessageW(combo, CB_GETCOUNT, 0, 0); ++i)
                        {
                            // CB_GETLBTEXT is given no buffer size, so the buffer has to be longer
                            // than any name. The two names used here fit easily.
                            WCHAR text[64] = {};
                            ::SendMessageW(combo, CB_GETLBTEXT, i, (LPARAM)text);
                            offered.push_back(text);
                        }
                        session.Edit(IDC_ADDDICT_KEY).Type(u"kk");
                        session.Click(IDOK);
                    });
    epDlgAddTextToDict dialog(block, u"x", nullptr);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    session.ExpectModalsDone();
    ::GlobalFree(block);
    EXPECT_EQ(offered, std::vector<std::u16string>{u"blocks"});
    esDictManager set;
    ASSERT_EQ(set.Read(1, nullptr), 1);
    // "blocks" is row 0 of the combo box but index 1 of the set. Taking the row for the index
    // would put "kk" into the word list, which the next check would catch.
    EXPECT_EQ(set.GetAt(set.Find(u"blocks"))->Find(u"kk"), 0);
    EXPECT_EQ(set.GetAt(set.Find(u"words"))->GetCount(), 0);
}

// The add dialog shows the selection laid out in its preview frame; bytes that do not read as
// content show the no-preview text instead, and the dialog still opens.
TEST_F(DictCommands, TheAddDialogPreviewsTheSelection)
{
    DictView v(u"WWWW MMMM");
    ASSERT_NE(v.view, nullptr);
    v.doc->GetTextUI()->GetSelector()->Select(v.body->First(), 0, 9);
    // Counts the pixels in the preview frame that are not pure white. The control's screen
    // position is made relative to the dialog's window corner, where the snapshot starts, and four
    // pixels are left off each side so that the frame's border is not counted. With the dialog at
    // x = 100 and the control at x = 110, counting starts at 14.
    auto inkIn = [](ui::Session& session, HWND dialog)
    {
        RECT frame{}, place{};
        ::GetWindowRect(dialog, &frame);
        ::GetWindowRect(::GetDlgItem(dialog, IDC_ADDDICT_PREVIEW), &place);
        const RECT inside = {place.left - frame.left + 4, place.top - frame.top + 4, place.right - frame.left - 4,
                             place.bottom - frame.top - 4};
        const ui::Image shot = session.SurfaceSnapshot(dialog);
        const int all = (inside.right - inside.left) * (inside.bottom - inside.top);
        // The area minus its white pixels gives the ink, so an empty white frame yields 0.
        return all - shot.Count(0xFFFFFFFF, inside.left, inside.top, inside.right, inside.bottom);
    };
    int selectionInk = -1;
    bool previewed = false;
    v.session.OnModal(IDD_ADDTEXTTODICT,
                      [&](HWND dialog)
                      {
                          // The command creates this dialog itself, so its object has to be found
                          // through the window handle. The second half of the test owns its dialog
                          // and asks it directly.
                          auto* self = dynamic_cast<epDlgAddTextToDict*>(CWnd::FromHandlePermanent(dialog));
                          previewed = self && self->HasPreview();
                          selectionInk = inkIn(v.session, dialog);
                          v.session.Click(IDCANCEL);
                      });
    v.Command(EP_ID_ADD_TO_DICT);
    v.session.ExpectModalsDone();
    EXPECT_TRUE(previewed) << "the selection reads as content";
    EXPECT_GT(selectionInk, 40) << "eight capitals drawn in the frame";

    HGLOBAL garbage = ::GlobalAlloc(GMEM_MOVEABLE, 64);
    ASSERT_NE(garbage, nullptr);
    // A readable version before bytes of no content kind: refused without a message.
    auto* bytes = static_cast<BYTE*>(::GlobalLock(garbage));
    // All 64 bytes get a filler first, and then the first five are set, so the order of these
    // three lines matters.
    std::memset(bytes, 0x7F, 64);
    bytes[0] = 0x3F;
    std::memset(bytes + 1, 0, 4);
    ::GlobalUnlock(garbage);
    ui::Session session;
    int garbageInk = -1;
    // Set back to true so that the final check fails if the handler does not run.
    previewed = true;
    // The dialog is built before its handler is queued because the handler refers to it.
    epDlgAddTextToDict dialog(garbage, u"junk", nullptr);
    session.OnModal(IDD_ADDTEXTTODICT,
                    [&](HWND hwnd)
                    {
                        previewed = dialog.HasPreview();
                        garbageInk = inkIn(session, hwnd);
                        session.Click(IDCANCEL);
                    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    session.ExpectModalsDone();
    ::GlobalFree(garbage);
    EXPECT_FALSE(previewed);
    // Any ink will do here, since the text's length is not fixed. The selection above has to pass
    // 40, which a few stray pixels would not reach.
    EXPECT_GT(garbageInk, 0) << "the no-preview text";
}

// The payload of a text block: the description's byte size with its terminator, the
// description, the paste flags, then the content.
TEST(DictContentRecord, TheBytesOfADescriptionAndItsFlags)
{
    const BYTE content[] = {9, 8};
    // "ab" takes four bytes in UTF-16 and its terminator two, hence the leading 6. The flags
    // follow as a word with the low byte first, and the content bytes 9 and 8 close the record
    // unchanged.
    EXPECT_EQ(epDlgAddTextToDict::ContentRecord(u"ab", 0, content, 2),
              (std::vector<BYTE>{6, 'a', 0, 'b', 0, 0, 0, 0, 0, 9, 8}));
    // With a null content of size 0 the record ends after the flags. Here flag value 2 gives the
    // bytes 2, 0.
    EXPECT_EQ(epDlgAddTextToDict::ContentRecord(u"ab", 2, nullptr, 0), (std::vector<BYTE>{6, 'a', 0, 'b', 0, 0, 0, 2, 0}));
}

// The description typed and the paste flags left on go into the entry; "Set As default"
// makes the chosen dictionary the one selected next time; a taken keyword asks first and No
// keeps the entry.
TEST_F(DictCommands, DescriptionFlagsAndTheDefaultDictionary)
{
    {
        esDictManager set;
        set.AddNew(u"alpha", ES_DICT_TYPE_TEXT, 1);
        set.AddNew(u"beta", ES_DICT_TYPE_TEXT, 1);
        ASSERT_EQ(set.Write(1, nullptr), 1);
    }
    // Runs the add dialog once with the given handler and returns its result. Each run has its own
    // block, session and dialog object, so whatever the second run still knows about the first did
    // not come from the dialog object.
    auto run = [&](const std::function<void(ui::Session&, HWND)>& fn)
    {
        HGLOBAL block = Block(64);
        ui::Session session;
        session.OnModal(IDD_ADDTEXTTODICT, [&](HWND dialog) { fn(session, dialog); });
        epDlgAddTextToDict dialog(block, u"selected text", nullptr);
        const int result = (int)dialog.DoModal();
        session.ExpectModalsDone();
        ::GlobalFree(block);
        return result;
    };
    auto selected = [](HWND dialog)
    {
        WCHAR text[64] = {};
        ::GetDlgItemTextW(dialog, IDC_ADDDICT_DICT, text, 64);
        return std::u16string(text);
    };
    std::u16string first, second, description;
    EXPECT_EQ(run(
                  [&](ui::Session& session, HWND dialog)
                  {
                      // The offered dictionary and description are read before the handler changes
                      // either of them.
                      first = selected(dialog);
                      description = [&] {
                          WCHAR text[64] = {};
                          ::GetDlgItemTextW(dialog, IDC_ADDDICT_TEXT, text, 64);
                          return std::u16string(text);
                      }();
                      EXPECT_TRUE(::IsDlgButtonChecked(dialog, IDC_ADDDICT_RESET_FONT));
                      EXPECT_TRUE(::IsDlgButtonChecked(dialog, IDC_ADDDICT_RESET_STYLES));
                      ::SendDlgItemMessageW(dialog, IDC_ADDDICT_DICT, CB_SETCURSEL, 1, 0);
                      // Row 1, "beta", was chosen by CB_SETCURSEL, which sends no CBN_SELCHANGE.
                      // The dialog therefore has to ask the combo box for its row when it needs
                      // it.
                      session.Edit(IDC_ADDDICT_TEXT).Type(u"my note");
                      // The box starts checked, so one click clears it and leaves the styles flag
                      // as the single one set.
                      session.Click(IDC_ADDDICT_RESET_FONT);
                      // This comes after the row is changed, so that "beta" and not "alpha"
                      // becomes the default.
                      session.Click(IDC_ADDDICT_DEFAULT);
                      session.Edit(IDC_ADDDICT_KEY).Type(u"kk");
                      session.Click(IDOK);
                  }),
              IDOK);
    EXPECT_EQ(first, u"alpha") << "no default yet: the first row";
    EXPECT_EQ(description, u"selected text") << "the selected text is offered";
    {
        esDictManager set;
        ASSERT_EQ(set.Read(1, nullptr), 1);
        // The entry is looked for in "beta" by name, which also shows that the add followed the
        // changed row.
        const esDict* beta = set.GetAt(set.Find(u"beta"));
        ASSERT_NE(beta, nullptr);
        ASSERT_EQ(beta->Find(u"kk"), 0);
        int length = 0;
        const BYTE* data = beta->GetItemData(0, length);
        // The expected head has the typed description in place of the offered text, and the styles
        // flag without the font flag.
        const std::vector<BYTE> head = epDlgAddTextToDict::ContentRecord(u"my note", ES_DICT_PASTE_RESET_STYLES, nullptr, 0);
        ASSERT_GE(length, (int)head.size());
        EXPECT_EQ(std::vector<BYTE>(data, data + head.size()), head);
    }
    // From here on questions are answered No, which the second run needs when it meets the taken
    // key.
    dialogs.answer = IDNO;
    EXPECT_EQ(run(
                  [&](ui::Session& session, HWND dialog)
                  {
                      second = selected(dialog);
                      session.Edit(IDC_ADDDICT_KEY).Type(u"kk");
                      // "kk" is already in "beta", so OK asks first. After No the dialog is still
                      // open, and the Cancel that follows is what ends it.
                      session.Click(IDOK);
                      session.Click(IDCANCEL);
                  }),
              IDCANCEL);
    EXPECT_EQ(second, u"beta") << "the default dictionary is selected";
    ASSERT_FALSE(dialogs.shown.empty());
    // The question is the last message recorded and carries the key it asks about.
    EXPECT_EQ(dialogs.shown.back().text, u"#3025 kk");
    esDictManager set;
    ASSERT_EQ(set.Read(1, nullptr), 1);
    int length = 0;
    const BYTE* data = set.GetAt(set.Find(u"beta"))->GetItemData(0, length);
    ASSERT_NE(data, nullptr);
    // "my note" is 7 characters, so its size byte is 7 * 2 + 2 = 16. Had the entry been replaced,
    // the second run's description "selected text" would have given 13 * 2 + 2 = 28.
    EXPECT_EQ(data[0], 16) << "No kept the entry with its description";
}

// The text-block editor previews the selected entry's stored block: a selection added from a
// document is drawn in the frame below the list.
TEST_F(DictCommands, TheEditorPreviewsTheSelectedTextBlock)
{
    DictView v(u"WWWW MMMM");
    ASSERT_NE(v.view, nullptr);
    v.doc->GetTextUI()->GetSelector()->Select(v.body->First(), 0, 9);
    // The entry is made through the add dialog so that it holds a real selection's record. A block
    // from Block() has nothing in it to draw.
    v.session.OnModal(IDD_ADDTEXTTODICT,
                      [&](HWND)
                      {
                          v.session.Edit(IDC_ADDDICT_KEY).Type(u"wm");
                          v.session.Click(IDOK);
                      });
    v.Command(EP_ID_ADD_TO_DICT);
    v.session.ExpectModalsDone();

    bool previewed = false;
    int ink = -1;
    v.session.OnModal(IDD_DICTMANAGER,
                      [&](HWND)
                      {
                          v.session.OnModal(IDD_DICT_EDITOR,
                                            [&](HWND editor)
                                            {
                                                auto* self =
                                                    dynamic_cast<epDictEditor*>(CWnd::FromHandlePermanent(editor));
                                                // Row 0 is previewed without a click in the list, so
                                                // the editor has to show its first entry on opening.
                                                // The checks run from left to right, which keeps a
                                                // failed cast from being used.
                                                previewed = self && self->HasPreview() && self->GetPreviewRow() == 0;
                                                RECT frame{}, place{};
                                                ::GetWindowRect(editor, &frame);
                                                ::GetWindowRect(::GetDlgItem(editor, IDC_DICT_EDITOR_PREVIEW), &place);
                                                // The frame's inside relative to the editor's
                                                // window, again four pixels in from each side to
                                                // leave out the border.
                                                const RECT in = {place.left - frame.left + 4, place.top - frame.top + 4,
                                                                 place.right - frame.left - 4,
                                                                 place.bottom - frame.top - 4};
                                                const ui::Image shot = v.session.SurfaceSnapshot(editor);
                                                ink = (in.right - in.left) * (in.bottom - in.top) -
                                                      shot.Count(0xFFFFFFFF, in.left, in.top, in.right, in.bottom);
                                                v.session.Click(IDCANCEL);
                                            });
                          v.session.Click(IDC_DICTMGR_EDIT);
                          // Nothing was edited, so the manager is left by Cancel.
                          v.session.Click(IDCANCEL);
                      });
    v.Command(epcmd::kDictionaries);
    v.session.ExpectModalsDone();
    EXPECT_TRUE(previewed) << "the stored block reads as content";
    EXPECT_GT(ink, 40) << "the block's capitals drawn in the frame";
}
