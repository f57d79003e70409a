// The languages of dialog texts and the catalogue of templates (see user_dlgtext.h).
#include "platform/user/include/user_dlgtext.h"
#include "winerror.h"
#include "winsys.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{

// Translates dialog texts between Chinese, English and Korean, and keeps a list of dialog
// templates. Each non-empty text of a row is a key to that row, so a text in one language finds
// its forms in the others. TheTexts builds the table from the built-in rows on first use, and
// PlatformRegisterDialogTexts adds to the same table. The templates sit in a separate catalogue
// with a mutex of its own.
struct TextTable
{
    std::mutex mutex;
    // Each text of a row, in any language, to its row.
    std::unordered_map<std::u16string, const PlatformDialogTextRow*> rows;
};

struct Catalogue
{
    std::mutex mutex;
    std::vector<PlatformCataloguedDialog> entries;
};

Catalogue& TheCatalogue()
{
    // Allocated once and not deleted, so it stays usable while static destructors run.
    static auto* catalogue = new Catalogue;
    return *catalogue;
}

// The window layer's own dialogs: the file dialog, the print dialog and the message box.
const PlatformDialogTextRow kPlatformTexts[] = {
    {u"打开", u"Open", u"열기"},
    {u"另存为", u"Save As", u"다른 이름으로 저장"},
    {u"打开(&O)", u"&Open", u"열기(&O)"},
    {u"保存(&S)", u"&Save", u"저장(&S)"},
    {u"取消", u"Cancel", u"취소"},
    {u"查找范围:", u"Look in:", u"찾는 위치:"},
    {u"文件名(&N):", u"File &name:", u"파일 이름(&N):"},
    {u"文件类型(&T):", u"Files of &type:", u"파일 형식(&T):"},
    {u"以只读方式打开(&R)", u"Open as &read-only", u"읽기 전용으로 열기(&R)"},
    {u"\n文件夹不存在。", u"\nThe folder does not exist.", u"\n폴더가 없습니다."},
    {u"\n找不到文件。", u"\nFile not found.", u"\n파일을 찾을 수 없습니다."},
    {u" 已存在。\n要替换它吗？", u" already exists.\nDo you want to replace it?", u"이(가) 이미 있습니다.\n바꾸시겠습니까?"},
    {u"确定", u"OK", u"확인"},
    {u"中止(&A)", u"&Abort", u"중단(&A)"},
    {u"重试(&R)", u"&Retry", u"다시 시도(&R)"},
    {u"忽略(&I)", u"&Ignore", u"무시(&I)"},
    {u"是(&Y)", u"&Yes", u"예(&Y)"},
    {u"否(&N)", u"&No", u"아니요(&N)"},
    {u"再试一次(&T)", u"&Try Again", u"다시 시도(&T)"},
    {u"继续(&C)", u"&Continue", u"계속(&C)"},
    {u"错误", u"Error", u"오류"},
    {u"打印", u"Print", u"인쇄"},
    {u"打印设置", u"Print Setup", u"인쇄 설정"},
    {u"打印机(&P):", u"&Printer:", u"프린터(&P):"},
    {u"打印到文件(&L)", u"Print to fi&le", u"파일로 인쇄(&L)"},
    {u"全部(&A)", u"&All", u"모두(&A)"},
    {u"选定范围(&S)", u"&Selection", u"선택 영역(&S)"},
    {u"页码范围(&G)", u"Pa&ges", u"페이지(&G)"},
    {u"从(&F):", u"&from:", u"시작(&F):"},
    {u"到(&T):", u"&to:", u"끝(&T):"},
    {u"份数(&C):", u"&Copies:", u"매수(&C):"},
    {u"请输入 1 到 9999 之间的份数。", u"Enter a number of copies from 1 to 9999.", u"1에서 9999 사이의 매수를 입력하십시오."},
    {u"请输入 %u 到 %u 之间的页码。", u"Enter pages from %u to %u.", u"%u에서 %u 사이의 페이지를 입력하십시오."},
};

LPCWSTR Column(const PlatformDialogTextRow& row, LANGID language)
{
    // The sublanguage is ignored: 0x0804 and 0x0404 both have the primary language 0x04 and pick
    // the Chinese column.
    switch (PRIMARYLANGID(language))
    {
    case 0x04: // Chinese
        return row.chinese;
    case 0x12: // Korean
        return row.korean;
    default:
        return row.english;
    }
}

// Stores pointers to the caller's rows, not copies, so the rows must outlive the table. emplace
// leaves an existing key alone: a text that comes again keeps its first row, and the built-in rows
// win over registered ones.
void AddRows(TextTable& t, const PlatformDialogTextRow* rows, int count)
{
    for (int i = 0; i < count; ++i)
        for (LPCWSTR text : {rows[i].chinese, rows[i].english, rows[i].korean})
            if (text && *text) t.rows.emplace(std::u16string(text), &rows[i]);
}

TextTable& TheTexts()
{
    // The language runs this initialiser once even when threads race, so the built-in rows go in
    // without the mutex.
    static TextTable* table = []
    {
        auto* made = new TextTable; // lives until exit: dialogs may open from static destructors
        AddRows(*made, kPlatformTexts, (int)(sizeof kPlatformTexts / sizeof kPlatformTexts[0]));
        return made;
    }();
    return *table;
}

} // namespace

BOOL WINAPI PlatformRegisterDialogTexts(const PlatformDialogTextRow* rows, int count)
{
    // Null rows are accepted with a count of 0, which adds nothing.
    if (count < 0 || (count > 0 && !rows))
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    TextTable& t = TheTexts();
    std::lock_guard<std::mutex> lock(t.mutex);
    AddRows(t, rows, count);
    return TRUE;
}

LPCWSTR WINAPI PlatformDialogTextIn(LPCWSTR text, LANGID language)
{
    if (!text || !*text) return text;
    TextTable& t = TheTexts();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.rows.find(std::u16string(text));
    // An unknown text comes back as the caller's own pointer, while a found one points into the
    // registered row.
    if (it == t.rows.end()) return text;
    LPCWSTR translated = Column(*it->second, language);
    // A row may lack a language; the text then stays as it was.
    return translated ? translated : text;
}

LPCWSTR WINAPI PlatformDialogText(LPCWSTR text)
{
    return PlatformDialogTextIn(text, GetThreadUILanguage());
}

void WINAPI PlatformCatalogueDialog(const char* name, LPCDLGTEMPLATEW tmpl)
{
    if (!tmpl) return;
    Catalogue& c = TheCatalogue();
    std::lock_guard<std::mutex> lock(c.mutex);
    // Templates are compared by address, and a second call for the same one keeps the first name.
    for (const auto& e : c.entries)
        if (e.tmpl == tmpl) return;
    c.entries.push_back({name ? name : "", tmpl});
}

BOOL WINAPI PlatformIsCataloguedDialog(LPCDLGTEMPLATEW tmpl)
{
    Catalogue& c = TheCatalogue();
    std::lock_guard<std::mutex> lock(c.mutex);
    for (const auto& e : c.entries)
        if (e.tmpl == tmpl) return TRUE;
    return FALSE;
}

// The array handed out is the vector's own storage, so an entry added later may move it.
int WINAPI PlatformCataloguedDialogs(const PlatformCataloguedDialog** entries)
{
    Catalogue& c = TheCatalogue();
    std::lock_guard<std::mutex> lock(c.mutex);
    // Entries are only added, at load, before anyone asks.
    if (entries) *entries = c.entries.data();
    return (int)c.entries.size();
}
