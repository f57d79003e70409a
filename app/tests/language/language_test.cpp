// One interface language throughout: the language the program starts in (the locale, unless a
// setting names one), every dialog template and string table in each language, the file
// dialogs, and the title of every message box.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/dialogs/text/epdlgcharcount.h"
#include "app/find/epdlgcutsel.h"
#include "app/find/epdlgexamfinder.h"
#include "app/find/epdlgparaselector.h"
#include "app/find/epdlgtextselector.h"
#include "app/shell/epfiledialog.h"
#include "app/shell/ephelper.h"
#include "app/shell/eplanguage.h"
#include "app/tests/appfixture.h"
#include "app/tests/language/languagetest.h"
#include "base/znocopy.h"
#include "base/zencoder.h"
#include "base/zobject.h"
#include "document/core/eshelper.h"
#include "document/style/esfont.h"
#include "platform/user/include/user_dlgtext.h"
#include "platform/user/include/wincommdlg.h"
#include "testsupport/testsupport.h"
#include "ui/controls/xprofile.h"
#include "ui/tests/uifixture.h"

using testsupport::ScopedEnv;

namespace
{

bool IsIdeograph(char16_t c)
{
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF);
}

bool IsHangul(char16_t c)
{
    return (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F);
}

bool IsLatinLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Latin words that are the same in every language: names, units, keys, file kinds, and the
// language switch's own name of English.
const std::set<std::u16string> kSharedWords = {u"Varnica", u"Plumera", u"Tessaly", u"OLE", u"PDF", u"Ctrl",
                                               u"Shift", u"Alt", u"Tab", u"Esc", u"pt", u"cm", u"mm", u"px",
                                               u"dpi", u"qrd", u"tpl", u"English", u"MS", u"Shell", u"Dlg",
                                               // the mark-up formats the mark-up paste reads
                                               u"LaTeX", u"Markdown",
                                               // the keyboard indicators of the status bar
                                               u"CAPS", u"NUM", u"SCRL", u"OVR"};

// The Latin words of two letters or more, with format conversions (%s, %d, %1...), escapes
// (\n, \t) and a mnemonic's ampersand left out.
std::vector<std::u16string> LatinWords(const std::u16string& text)
{
    std::vector<std::u16string> words;
    std::u16string word;
    for (size_t i = 0; i <= text.size(); ++i)
    {
        const char16_t c = i < text.size() ? text[i] : u' ';
        if ((c == u'%' || c == u'\\') && i + 1 < text.size() && IsLatinLetter(text[i + 1]) && word.empty())
        {
            ++i; // a conversion or an escape
            continue;
        }
        if (IsLatinLetter(c))
        {
            word += c;
            continue;
        }
        if (c == u'&') continue;
        if (word.size() >= 2) words.push_back(word);
        word.clear();
    }
    return words;
}

// What is wrong with a text shown in a language, or empty when nothing is. English: no Chinese
// or Korean character. Chinese and Korean: no character of the other one, and a text that holds
// a Latin word other than a shared one holds a character of its own script too; a formula
// (with '=') is the same in every language.
std::string Fault(const std::u16string& text, enmLG language)
{
    int ideographs = 0, hangul = 0;
    for (char16_t c : text)
    {
        ideographs += IsIdeograph(c);
        hangul += IsHangul(c);
    }
    // The language switch names each language in its own script.
    if (text == u"中文" || text == u"English" || text == u"한국어") return "";
    if (language == enmLG_English)
        return ideographs + hangul ? std::to_string(ideographs + hangul) + " Chinese or Korean characters" : "";
    const bool chinese = language == enmLG_Chinese;
    if (chinese ? hangul : ideographs) return "characters of the other Asian language";
    if (chinese ? ideographs : hangul) return "";
    if (text.find(u'=') != std::u16string::npos) return "";
    for (const auto& word : LatinWords(text))
        if (!kSharedWords.count(word)) return "the English word \"" + testsupport::U8(word) + "\"";
    return "";
}

std::string Describe(const std::u16string& text, const std::string& fault, const std::string& where)
{
    return where + ": \"" + testsupport::U8(text) + "\" " + fault;
}

LANGID LangId(enmLG language)
{
    return language == enmLG_Chinese ? LANGID_CHINESE_SIMPLIFIED
                                     : language == enmLG_Korean ? LANGID_KOREAN : LANGID_ENGLISH_US;
}

using langtest::LanguageName;

constexpr enmLG kLanguages[] = {enmLG_Chinese, enmLG_English, enmLG_Korean};

// The thread's resource language for one test.
class ScopedUiLanguage
{
public:
    explicit ScopedUiLanguage(enmLG language) : m_old(GetThreadUILanguage()) { SetThreadUILanguage(LangId(language)); }
    ~ScopedUiLanguage() { SetThreadUILanguage(m_old); }
    Z_NO_COPY(ScopedUiLanguage);

private:
    LANGID m_old;
};

} // namespace

// ---------------------------------------------------------------- the rule itself

// The check's own rule, on texts whose verdict is known.
TEST(LanguageRule, ForeignCharactersAndUntranslatedWordsAreFoundAndSharedOnesPass)
{
    const struct
    {
        std::u16string text;
        enmLG language;
        bool ok;
    } cases[] = {
        {u"&Open", enmLG_English, true},
        {u"另存为", enmLG_English, false},
        {u"다른 이름으로 저장", enmLG_English, false},
        {u"打开(&O)", enmLG_Chinese, true},
        {u"&Type:", enmLG_Chinese, false},
        {u"Set as &default", enmLG_Chinese, false},
        {u"16:9", enmLG_Chinese, true},
        {u"pt", enmLG_Chinese, true},
        {u"Varnica", enmLG_Chinese, true},
        {u"y = kx + b", enmLG_Chinese, true},
        {u"%s %d", enmLG_Chinese, true},
        {u"关于 Varnica", enmLG_Chinese, true},
        {u"확인", enmLG_Chinese, false},
        {u"열기(&O)", enmLG_Korean, true},
        {u"Cancel", enmLG_Korean, false},
        {u"取消", enmLG_Korean, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fault(c.text, c.language).empty(), c.ok)
            << testsupport::U8(c.text) << " in " << LanguageName(c.language);
}

// ---------------------------------------------------------------- the language at start

// The locale's language: LC_ALL, else LC_MESSAGES, else LANG, an empty variable counting as
// unset; zh is Chinese, ko Korean, anything else English.
TEST(StartLanguage, TheLocaleChoosesChineseKoreanOrEnglish)
{
    const struct
    {
        const char* all;
        const char* messages;
        const char* lang;
        enmLG expected;
    } cases[] = {
        {nullptr, nullptr, "en_US.UTF-8", enmLG_English},
        {nullptr, nullptr, "zh_CN.UTF-8", enmLG_Chinese},
        {nullptr, nullptr, "zh_TW", enmLG_Chinese},
        {nullptr, nullptr, "ko_KR.UTF-8", enmLG_Korean},
        {nullptr, nullptr, "de_DE.UTF-8", enmLG_English},
        {nullptr, nullptr, "C", enmLG_English},
        {nullptr, nullptr, nullptr, enmLG_English},
        {nullptr, "zh_CN.UTF-8", "en_US.UTF-8", enmLG_Chinese},
        {nullptr, "en_GB.UTF-8", "zh_CN.UTF-8", enmLG_English},
        {"ko_KR.UTF-8", "zh_CN.UTF-8", "en_US.UTF-8", enmLG_Korean},
        {"", "", "zh_CN.UTF-8", enmLG_Chinese},
        {"C.UTF-8", nullptr, "zh_CN.UTF-8", enmLG_English},
    };
    for (const auto& c : cases)
    {
        ScopedEnv all("LC_ALL", c.all), messages("LC_MESSAGES", c.messages), lang("LANG", c.lang);
        EXPECT_EQ(epLocaleLanguage(), c.expected) << (c.all ? c.all : "-") << " " << (c.messages ? c.messages : "-")
                                                  << " " << (c.lang ? c.lang : "-");
    }
}

// With nothing stored the locale decides; a stored setting (the language switch writes it)
// overrides the locale, and a stored value out of range counts as Chinese.
TEST(StartLanguage, AStoredSettingOverridesTheLocale)
{
    const struct
    {
        const char* lang;
        int stored; // 0: nothing stored
        enmLG expected;
    } cases[] = {
        {"en_US.UTF-8", 0, enmLG_English},   {"zh_CN.UTF-8", 0, enmLG_Chinese}, {"ko_KR.UTF-8", 0, enmLG_Korean},
        {"zh_CN.UTF-8", 2, enmLG_English},   {"en_US.UTF-8", 1, enmLG_Chinese}, {"en_US.UTF-8", 3, enmLG_Korean},
        {"en_US.UTF-8", 7, enmLG_Chinese},
    };
    for (const auto& c : cases)
    {
        uitest::UserFolders folders;
        ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", c.lang);
        if (c.stored) xProfile().WriteInt(u"Settings", u"Language", c.stored);
        EXPECT_EQ(epStartLanguage(), c.expected) << c.lang << " stored " << c.stored;
    }
}

// The program's start applies it: the library's language and the thread's resource language.
TEST(StartLanguage, ApplyingALanguageSetsTheLibrarysAndTheThreadsLanguage)
{
    const enmLG oldLanguage = zAppLange::GetLanguage();
    const LANGID oldThread = GetThreadUILanguage();
    for (enmLG language : kLanguages)
    {
        epApplyLanguage(language);
        EXPECT_EQ(zAppLange::GetLanguage(), language);
        EXPECT_EQ(GetThreadUILanguage(), LangId(language)) << LanguageName(language);
    }
    zAppLange::SetLanguage(oldLanguage);
    SetThreadUILanguage(oldThread);
}

// ---------------------------------------------------------------- every template, every table

// Every catalogued template (the program's, the framework's, the window layer's), shown in each
// language, holds no text of another language.
TEST(DialogLanguages, EveryTemplateShowsOnlyTheChosenLanguage)
{
    apptest::TestApp app; // the program's and the framework's texts, registered as at start
    const PlatformCataloguedDialog* entries = nullptr;
    const int count = PlatformCataloguedDialogs(&entries);
    // The new-document dialog and its pages, the file and print dialogs at least.
    ASSERT_GT(count, 50);
    std::set<LPCDLGTEMPLATEW> seen;
    for (enmLG language : kLanguages)
    {
        std::vector<std::string> faults;
        for (int i = 0; i < count; ++i)
        {
            const PLATFORM_DLGTEMPLATE& t = *entries[i].tmpl;
            seen.insert(entries[i].tmpl);
            auto check = [&](LPCWSTR text, const std::string& where) {
                if (!text || !*text) return;
                const std::u16string shown = PlatformDialogTextIn(text, LangId(language));
                const std::string fault = Fault(shown, language);
                if (!fault.empty()) faults.push_back(Describe(shown, fault, entries[i].name + std::string(" ") + where));
            };
            check(t.caption, "caption");
            for (int k = 0; k < t.count; ++k)
                check(t.items[k].text, "item " + std::to_string(t.items[k].id));
        }
        EXPECT_TRUE(faults.empty()) << LanguageName(language) << ": " << faults.size() << " texts\n"
                                    << [&]
        {
            std::string all;
            for (const auto& f : faults)
                all += f + "\n";
            return all;
        }();
    }
    EXPECT_EQ((int)seen.size(), count) << "each template once";
}

// Every row of the program's dialog texts holds all three languages, each in its own script.
TEST(DialogLanguages, EveryRowOfTheDialogTextsHoldsThreeLanguages)
{
    int count = 0;
    const PlatformDialogTextRow* rows = epDialogTexts(&count);
    ASSERT_GT(count, 300);
    for (int i = 0; i < count; ++i)
    {
        ASSERT_TRUE(rows[i].chinese && rows[i].english && rows[i].korean) << i;
        EXPECT_EQ(Fault(rows[i].chinese, enmLG_Chinese), "") << testsupport::U8(rows[i].chinese);
        EXPECT_EQ(Fault(rows[i].english, enmLG_English), "") << testsupport::U8(rows[i].english);
        EXPECT_EQ(Fault(rows[i].korean, enmLG_Korean), "") << testsupport::U8(rows[i].korean);
    }
}

// The string tables the build writes and the interface text tables, each in its language.
TEST(DialogLanguages, EveryTextOfTheLanguageTablesIsInItsLanguage)
{
    const struct
    {
        const char* file;
        enmLG language;
    } tables[] = {
        {"strings_cn.txt", enmLG_Chinese}, {"strings_en.txt", enmLG_English}, {"strings_kr.txt", enmLG_Korean},
        {"uitext_cn.txt", enmLG_Chinese},  {"uitext_en.txt", enmLG_English},  {"uitext_kr.txt", enmLG_Korean},
    };
    for (const auto& table : tables)
    {
        std::ifstream in(std::string(VARNICA_TESTDATA) + "/../app/shell/language/" + table.file);
        ASSERT_TRUE(in) << table.file;
        std::vector<std::string> faults;
        int texts = 0;
        std::set<std::string> ids;
        std::string line;
        while (std::getline(in, line))
        {
            if (line.empty() || line[0] == '#') continue;
            ids.insert(line.substr(0, line.find('\t')));
            std::stringstream fields(line);
            std::string field;
            std::getline(fields, field, '\t'); // the id
            while (std::getline(fields, field, '\t'))
            {
                const std::u16string text = testsupport::U16(field);
                ++texts;
                const std::string fault = Fault(text, table.language);
                if (!fault.empty()) faults.push_back(Describe(text, fault, line.substr(0, line.find('\t'))));
            }
        }
        EXPECT_GT(texts, 50) << table.file;
        // The file dialogs' filters (open, save), without which a dialog falls back to a text
        // of no language.
        if (std::string(table.file).rfind("strings_", 0) == 0)
        {
            for (const char* id : {"2077", "2314"})
                EXPECT_TRUE(ids.count(id)) << table.file << " has no string " << id;
        }
        std::string all;
        for (const auto& f : faults) all += f + "\n";
        EXPECT_TRUE(faults.empty()) << table.file << ": " << faults.size() << " texts\n" << all;
    }
}

// The string tables registered as resources (the framework's texts, the document strings and
// the application's title), read block by block in each language.
TEST(DialogLanguages, EveryRegisteredStringIsInItsLanguage)
{
    apptest::TestApp app; // registers the program's resources, as the program's start does
    std::vector<std::string> faults;
    int texts = 0;
    for (enmLG language : kLanguages)
        for (UINT block = 1; block <= 4096; ++block)
        {
            HRSRC found = FindResourceExW(nullptr, RT_STRING, MAKEINTRESOURCEW(block), LangId(language));
            if (!found) continue;
            const BYTE* p = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
            const BYTE* end = p + SizeofResource(nullptr, found);
            for (int i = 0; i < 16 && p && p + 2 <= end; ++i)
            {
                WORD n;
                std::memcpy(&n, p, 2);
                p += 2;
                std::u16string text(reinterpret_cast<const char16_t*>(p), n);
                p += 2 * (size_t)n;
                if (text.empty()) continue;
                ++texts;
                const std::string fault = Fault(text, language);
                if (!fault.empty())
                    faults.push_back(Describe(text, fault,
                                              std::string(LanguageName(language)) + " string " +
                                                  std::to_string((block - 1) * 16 + i)));
            }
        }
    EXPECT_GT(texts, 60);
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " texts\n" << all;
}

// ---------------------------------------------------------------- what the user meets

namespace
{
// The labels of a window and the visible windows below it: captions, static texts and buttons,
// not what the user's data fills in (edits, lists, and the static that shows a folder, `data`).
void CollectTexts(HWND hwnd, std::vector<std::u16string>& out, int data = 0)
{
    WCHAR text[512] = {};
    WCHAR kind[64] = {};
    GetClassNameW(hwnd, kind, 64);
    const std::u16string name = kind;
    const bool label = name != u"Edit" && name != u"ComboBox" && name != u"ListBox" &&
                       !(data && GetDlgCtrlID(hwnd) == data);
    GetWindowTextW(hwnd, text, 512);
    if (label && text[0]) out.push_back(text);
    for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (IsWindowVisible(c)) CollectTexts(c, out, data);
}

class ShownLanguage : public ::testing::Test
{
protected:
    ShownLanguage() { epRegisterDialogTexts(); }

    uitest::UserFolders folders;
    ui::Session session;
};
} // namespace

// The open and the save dialog, as the program opens them, show their caption, labels and
// buttons in the interface language, and the two captions in the same one.
TEST_F(ShownLanguage, TheFileDialogsSpeakTheInterfaceLanguage)
{
    apptest::TestApp app;
    const std::u16string expectedOpen[] = {u"打开", u"Open", u"열기"};
    const std::u16string expectedSave[] = {u"另存为", u"Save As", u"다른 이름으로 저장"};
    for (enmLG language : kLanguages)
    {
        ScopedUiLanguage scoped(language);
        for (bool open : {true, false})
        {
            std::vector<std::u16string> texts;
            std::u16string caption;
            session.AnswerFileDialog([&](HWND dialog) {
                CollectTexts(dialog, texts, stc1);
                WCHAR text[128] = {};
                GetWindowTextW(dialog, text, 128);
                caption = text;
                SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            });
            // The program's roads: the open command's dialog, and the save prompt with its title.
            if (open)
            {
                CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, u"Varnica (*.qrd)|*.qrd||", nullptr);
                dialog.DoModal();
            }
            else
            {
                CString title;
                title.LoadString(AFX_IDS_SAVEFILE);
                epFileDialog dialog(FALSE, u".qrd", u"x.qrd", OFN_HIDEREADONLY, u"Varnica (*.qrd)|*.qrd||", nullptr);
                dialog.m_ofn.lpstrTitle = title;
                dialog.DoModal();
            }
            session.ExpectModalsDone();
            EXPECT_EQ(caption, (open ? expectedOpen : expectedSave)[language - enmLG_Chinese])
                << LanguageName(language);
            EXPECT_GT(texts.size(), 4u);
            for (const auto& text : texts)
                EXPECT_EQ(Fault(text, language), "")
                    << testsupport::U8(text) << " in " << LanguageName(language);
        }
    }
}

namespace
{
struct CaptionRecorder
{
    static int Record(HWND, LPCWSTR text, LPCWSTR caption, UINT type, void* self)
    {
        auto* r = static_cast<CaptionRecorder*>(self);
        r->captions.push_back(caption ? caption : u"<null>");
        r->texts.push_back(text ? text : u"");
        return PlatformMessageBoxDefaultButton(type);
    }
    std::vector<std::u16string> captions;
    std::vector<std::u16string> texts;
};
} // namespace

// Every road to a message box (the framework's, the program's own, the document library's)
// titles it "Varnica", in every language.
TEST_F(ShownLanguage, EveryMessageBoxIsTitledVarnica)
{
    apptest::TestApp app;
    app.FillNames(); // as the program's start does
    epHelper helper;
    epDialogManager manager;
    CaptionRecorder recorder;
    PLATFORM_MESSAGEBOX_PROC old = PlatformSetMessageBoxHandler(&CaptionRecorder::Record, &recorder);
    for (enmLG language : kLanguages)
    {
        ScopedUiLanguage scoped(language);
        AfxMessageBox(u"framework");
        AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
        esMsgBox(u"library", MB_ICONINFORMATION);
        manager.ShowText(zwstr(u"program"), MB_OK);
    }
    PlatformSetMessageBoxHandler(old, &session);
    ASSERT_EQ(recorder.captions.size(), 12u);
    for (size_t i = 0; i < recorder.captions.size(); ++i)
        EXPECT_EQ(recorder.captions[i], u"Varnica") << testsupport::U8(recorder.texts[i]);
}

// A message box shown as a dialog carries the interface language's buttons and the title.
TEST_F(ShownLanguage, AMessageBoxDialogHasTheLanguagesButtons)
{
    const std::u16string yes[] = {u"是(&Y)", u"&Yes", u"예(&Y)"};
    for (enmLG language : kLanguages)
    {
        ScopedUiLanguage scoped(language);
        std::vector<std::u16string> texts;
        std::u16string caption;
        // A box with no answer waiting becomes a real dialog for a modal handler to read.
        session.OnModal([](HWND) { return true; },
                         [&](HWND outer) {
                             session.OnModal([&](HWND box) { return box != outer; },
                                             [&](HWND box) {
                                                 CollectTexts(box, texts);
                                                 WCHAR text[64] = {};
                                                 GetWindowTextW(box, text, 64);
                                                 caption = text;
                                                 SendMessageW(box, WM_COMMAND, IDNO, 0);
                                             });
                             MessageBoxW(outer, u"?", u"Varnica", MB_YESNO);
                             EndDialog(outer, IDOK);
                         });
        static const PLATFORM_DLGTEMPLATE kHost = {u"", WS_POPUP | WS_CAPTION, 0, 0, 0, 100, 50, nullptr, 0, nullptr, 0};
        DialogBoxIndirectParamW(nullptr, &kHost, nullptr, [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
        session.ExpectModalsDone();
        EXPECT_EQ(caption, u"Varnica");
        EXPECT_NE(std::find(texts.begin(), texts.end(), yes[language - enmLG_Chinese]), texts.end())
            << LanguageName(language);
        for (const auto& text : texts)
            EXPECT_EQ(Fault(text, language), "") << testsupport::U8(text) << " in " << LanguageName(language);
    }
}

// The program's start: the language the setting names governs the windows and the names made
// at start (the document templates' names, read when they are made), whatever the locale.
TEST(StartLanguage, TheStartMakesItsDocumentNamesInTheChosenLanguage)
{
    const struct
    {
        int stored;
        const char* lang;
        const char16_t* docName;
        LANGID thread;
    } cases[] = {
        {1, "en_US.UTF-8", u"新建文档", LANGID_CHINESE_SIMPLIFIED},
        {2, "zh_CN.UTF-8", u"Document", LANGID_ENGLISH_US},
        {3, "en_US.UTF-8", u"새 문서", LANGID_KOREAN},
        {0, "zh_CN.UTF-8", u"新建文档", LANGID_CHINESE_SIMPLIFIED},
    };
    const enmLG oldLanguage = zAppLange::GetLanguage();
    const LANGID oldThread = GetThreadUILanguage();
    for (const auto& c : cases)
    {
        ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", nullptr), lang("LANG", c.lang);
        struct Start : apptest::StartFixture
        {
            void TestBody() override {}
        } start;
        if (c.stored) xProfile().WriteInt(u"Settings", u"Language", c.stored);
        apptest::TestApp app;
        ASSERT_TRUE(app.InitInstance()) << c.stored;
        EXPECT_EQ(GetThreadUILanguage(), c.thread) << c.stored << " " << c.lang;
        POSITION at = app.GetFirstDocTemplatePosition();
        CDocTemplate* docs = at ? app.GetNextDocTemplate(at) : nullptr;
        ASSERT_NE(docs, nullptr);
        CString name;
        docs->GetDocString(name, CDocTemplate::docName);
        EXPECT_EQ(std::u16string((LPCWSTR)name), c.docName) << c.stored << " " << c.lang;
        HWND main = app.m_pMainWnd ? app.m_pMainWnd->GetSafeHwnd() : nullptr;
        app.ExitInstance();
        if (::IsWindow(main)) ::DestroyWindow(main);
    }
    zAppLange::SetLanguage(oldLanguage);
    SetThreadUILanguage(oldThread);
}

// Each table holds the same ids in every language: a text missing in one language would show
// as nothing there.
TEST(DialogLanguages, EveryLanguageTableHoldsTheSameIds)
{
    auto ids = [](const std::string& file) {
        std::set<std::string> out;
        std::ifstream in(std::string(VARNICA_TESTDATA) + "/../app/shell/language/" + file);
        std::string line;
        while (std::getline(in, line))
            if (!line.empty() && line[0] != '#') out.insert(line.substr(0, line.find('\t')));
        return out;
    };
    for (const char* kind : {"strings", "uitext"})
    {
        const std::set<std::string> english = ids(std::string(kind) + "_en.txt");
        ASSERT_GT(english.size(), 50u) << kind;
        for (const char* other : {"cn", "kr"})
        {
            const std::set<std::string> theirs = ids(std::string(kind) + "_" + other + ".txt");
            std::string missing, extra;
            for (const auto& id : english)
                if (!theirs.count(id)) missing += id + " ";
            for (const auto& id : theirs)
                if (!english.count(id)) extra += id + " ";
            EXPECT_EQ(missing, "") << kind << "_" << other << " lacks these ids";
            EXPECT_EQ(extra, "") << kind << "_" << other << " has ids English lacks";
        }
    }
}

// The old banks' standard folders take the titles 5050 + n for n from 0 to 9: each language has
// all ten, and no two of them read alike.
TEST(DialogLanguages, EveryStandardFolderOfAnOldBankHasItsOwnTitleInEachLanguage)
{
    for (const char* language : {"cn", "en", "kr"})
    {
        std::ifstream in(std::string(VARNICA_TESTDATA) + "/../app/shell/language/strings_" + language + ".txt");
        std::set<std::string> titles;
        std::string line;
        int found = 0;
        while (std::getline(in, line))
        {
            const size_t tab = line.find('\t');
            if (tab == std::string::npos || line[0] == '#') continue;
            const int id = std::atoi(line.substr(0, tab).c_str());
            if (id < 5050 || id > 5059) continue;
            ++found;
            EXPECT_FALSE(line.substr(tab + 1).empty()) << language << " " << id;
            EXPECT_TRUE(titles.insert(line.substr(tab + 1)).second) << language << " " << id << " repeats a title";
        }
        EXPECT_EQ(found, 10) << language;
    }
}

// The framework's reports of file and archive errors, and its fallback texts, in each language.
TEST(DialogLanguages, TheFrameworksErrorReportsSpeakTheInterfaceLanguage)
{
    apptest::TestApp app; // the framework's texts, registered as at start
    for (enmLG language : kLanguages)
    {
        ScopedUiLanguage scoped(language);
        std::vector<std::u16string> texts;
        WCHAR text[512];
        for (int cause = CFileException::none; cause <= CFileException::endOfFile; ++cause)
        {
            CFileException e(cause, -1, u"/tmp/lesson.qrd");
            ASSERT_TRUE(e.GetErrorMessage(text, 512));
            texts.push_back(text);
        }
        for (int cause = CArchiveException::none; cause <= CArchiveException::bufferFull; ++cause)
        {
            CArchiveException e(cause, u"/tmp/lesson.qrd");
            ASSERT_TRUE(e.GetErrorMessage(text, 512));
            texts.push_back(text);
        }
        CMemoryException memory;
        ASSERT_TRUE(memory.GetErrorMessage(text, 512));
        texts.push_back(text);
        for (const auto& t : texts)
            EXPECT_EQ(Fault(t, language), "") << testsupport::U8(t) << " in " << LanguageName(language);
        EXPECT_NE(texts[CFileException::accessDenied].find(u"/tmp/lesson.qrd"), std::u16string::npos);
    }
}

// A message the program shows as a fixed text (written in one language where it is made) comes
// in the interface language; a text the tables do not hold (a formatted one) as it is.
TEST_F(ShownLanguage, AFixedMessageComesInTheInterfaceLanguage)
{
    apptest::TestApp app;
    epHelper helper;
    epDialogManager manager;
    CaptionRecorder recorder;
    PLATFORM_MESSAGEBOX_PROC old = PlatformSetMessageBoxHandler(&CaptionRecorder::Record, &recorder);
    const std::u16string shown[] = {u"    无效的字体.", u"    The font is not valid.", u"    글꼴이 잘못되었습니다."};
    for (enmLG language : kLanguages)
    {
        ScopedUiLanguage scoped(language);
        esMsgBox(u"无效的字体.", MB_ICONINFORMATION);
        esMsgBox(u"lesson.qrd: 12", MB_ICONINFORMATION);
    }
    PlatformSetMessageBoxHandler(old, &session);
    ASSERT_EQ(recorder.texts.size(), 6u);
    for (enmLG language : kLanguages)
    {
        const size_t at = 2 * (size_t)(language - enmLG_Chinese);
        EXPECT_EQ(recorder.texts[at], shown[language - enmLG_Chinese]) << LanguageName(language);
        EXPECT_EQ(recorder.texts[at + 1], u"    lesson.qrd: 12");
    }
}

namespace
{
// The text of a C++ string literal's body as the program holds it.
std::u16string LiteralText(const std::string& body)
{
    std::string out;
    for (size_t i = 0; i < body.size(); ++i)
    {
        if (body[i] != '\\' || i + 1 == body.size())
        {
            out += body[i];
            continue;
        }
        const char next = body[++i];
        out += next == 'r' ? '\r' : next == 'n' ? '\n' : next == 't' ? '\t' : next;
    }
    return zEncoder::Utf8ToUnicode(out.c_str());
}
} // namespace

// Every message the program's sources show as a fixed text (a literal given to a message box) and
// every text they translate before they fill it in has its row in the dialog texts, so that it
// comes in the interface language.
TEST(DialogLanguages, EveryFixedMessageOfTheSourcesHasItsRowInTheDialogTexts)
{
    apptest::TestApp app; // the dialog texts, registered as at start
    // A literal may be written in pieces that the compiler joins.
    const std::regex call(R"re((esMsgBox|esEnMsgBox|PlatformDialogText)\(\s*((?:u"(?:[^"\\]|\\.)*"\s*)+))re");
    const std::regex piece(R"re(u"((?:[^"\\]|\\.)*)")re");
    const std::filesystem::path root = std::filesystem::path(VARNICA_TESTDATA) / "..";
    int seen = 0;
    std::string missing;
    for (const char* folder : {"app", "document", "ui"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder))
        {
            const std::string path = entry.path().generic_string();
            if (entry.path().extension() != ".cpp" || path.find("/tests/") != std::string::npos ||
                path.find("/testing/") != std::string::npos)
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (std::sregex_iterator it(source.begin(), source.end(), call), end; it != end; ++it)
            {
                std::string body;
                const std::string pieces = (*it)[2].str();
                for (std::sregex_iterator p(pieces.begin(), pieces.end(), piece), last; p != last; ++p)
                    body += (*p)[1].str();
                const std::u16string text = LiteralText(body);
                ++seen;
                bool found = false;
                for (enmLG language : kLanguages)
                    found =
                        found || std::u16string(PlatformDialogTextIn(text.c_str(), LangId(language))) != text;
                if (!found) missing += entry.path().filename().string() + ": \"" + body + "\"\n";
            }
        }
    EXPECT_GT(seen, 20);
    EXPECT_TRUE(missing.empty()) << "fixed texts without their row in the dialog texts:\n" << missing;
}

namespace
{
// Every entry of the combo boxes below a window.
void CollectListEntries(HWND hwnd, std::vector<std::u16string>& out)
{
    for (HWND c = GetWindow(hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    {
        WCHAR kind[64] = {};
        GetClassNameW(c, kind, 64);
        if (std::u16string(kind) == u"ComboBox")
        {
            const int count = (int)SendMessageW(c, CB_GETCOUNT, 0, 0);
            for (int i = 0; i < count; ++i)
            {
                WCHAR text[256] = {};
                if (SendMessageW(c, CB_GETLBTEXTLEN, (WPARAM)i, 0) < 256) SendMessageW(c, CB_GETLBTEXT, (WPARAM)i, (LPARAM)text);
                if (text[0]) out.push_back(text);
            }
        }
        CollectListEntries(c, out);
    }
}
} // namespace

// The selection filters (text style, paragraph, question, head and tail), opened as the find
// panel opens them: their labels and the fixed entries of their lists in the interface language.
TEST_F(ShownLanguage, TheSelectionFiltersSpeakTheInterfaceLanguage)
{
    apptest::TestApp app;
    for (enmLG language : kLanguages)
    {
        ScopedUiLanguage scoped(language);
        zAppLange::SetLanguage(language); // the string tables' language
        std::vector<std::u16string> texts;
        auto read = [&](HWND dialog) {
            CollectTexts(dialog, texts);
            CollectListEntries(dialog, texts);
            SendMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        };
        esFont format;
        {
            epDlgTextSelector dialog(&format, 0, nullptr);
            session.OnModal(IDD_TEXTSELECTOR, read);
            dialog.DoModal();
        }
        {
            epDlgParaSelector dialog(nullptr, nullptr);
            session.OnModal(IDD_PARASELECTOR, read);
            dialog.DoModal();
        }
        {
            epDlgExamFinder dialog(nullptr);
            session.OnModal(IDD_EXAMFINDER, read);
            dialog.DoModal();
        }
        {
            epDlgCutSel dialog(0, nullptr);
            session.OnModal(IDD_CUTSEL, read);
            dialog.DoModal();
        }
        session.ExpectModalsDone();
        EXPECT_GT(texts.size(), 60u);
        for (const auto& text : texts)
            EXPECT_EQ(Fault(text, language), "") << testsupport::U8(text) << " in " << LanguageName(language);
    }
}

// The character count's lines: every caption in the interface language (Chinese shows no Latin
// letters), the numbers as counted.
TEST_F(ShownLanguage, TheCharacterCountSpeaksTheInterfaceLanguage)
{
    esCharInfo info(nullptr);
    info.m_nCount[esCharInfo::LATIN] = 5;
    for (enmLG language : kLanguages)
    {
        ScopedUiLanguage scoped(language);
        const epDlgCharCount dialog(info, 2, 0, nullptr);
        const auto lines = dialog.Lines();
        ASSERT_EQ(lines.size(), 15u) << LanguageName(language);
        EXPECT_EQ(lines[0].second, 5);
        EXPECT_EQ(lines[0].first, std::u16string(PlatformDialogText(u"Characters")));
        for (const auto& [caption, number] : lines)
        {
            EXPECT_FALSE(caption.empty());
            if (language != enmLG_Chinese) continue;
            for (char16_t c : caption)
            {
                EXPECT_FALSE((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) << testsupport::U8(caption);
            }
        }
    }
}
