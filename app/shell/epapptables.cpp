// The language tables: the string table every numbered text comes from and the interface text
// table the buttons take their captions and tips from. Both are documents of the program's own
// format in the folder "Language" beside the program, one pair per language.
#include "app/shell/epapp.h"

#include <thread>

#include "app/view/epiconmap.h"
#include "base/zthread.h"

#include "base/zarchive.h"
#include "base/zobject.h"
#include "base/zsystem.h"
#include "document/core/ephost.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esdocument.h"
#include "document/doc/espagelist.h"
#include "document/style/esfont.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"
#include "document/text/estextline.h"
#include "ui/controls/xglobaldata.h"
#include "ui/controls/xvisualmanager.h"
#include "ui/controls/xwndtooltip.h"
#include "ui/frame/xbtninfo.h"

#include <cstdlib>

namespace
{
constexpr int kStringTableColumns = 2;
constexpr int kUiTextColumns = 5;
// The interface fonts' colour in the visual manager's table.
constexpr int kUiTextColour = 22;
// Style bits an interface text keeps.
constexpr DWORD kUiFontFlags = 0x5F0003;

// The whole text of a cell's first line; empty for a missing cell.
zwstr epTableCellText(const esCell* cell)
{
    zwstr text;
    const esTextLine* line = cell ? cell->GetFirst() : nullptr;
    if (!line) return text;
    for (int i = 0; i < line->length(); ++i)
        text += line->GetAt(i);
    return text;
}

// The top table of the held document's first page when that is a text page; null otherwise.
esTopTable* epFirstPageTable(const epDocFile& holder)
{
    esDocument* doc = holder.GetDocument();
    esDocPage* first = doc ? doc->get_ppl()->GetFirstPage() : nullptr;
    auto* page = dynamic_cast<esTextPage*>(first);
    return page ? page->GetTopTable() : nullptr;
}

// The interface text's font size from the framework's regular font: its pixel height in points
// at the screen's dpi, in the sheet's hundredths.
int epUiTextFontSize()
{
    LOGFONTW lf{};
    if (!globalData.uiFont.GetSafeHandle() || !globalData.uiFont.GetLogFont(&lf)) return 0;
    const int dpi = zApiGetDIP() > 0 ? zApiGetDIP() : 96;
    const int height = std::abs(lf.lfHeight) * 9600 / dpi;
    return (int)(height * 0.70866142);
}
} // namespace

zwstr epBaseApp::GetTableFilePath(BOOL uiText, int language)
{
    static const WCHAR* const kStringFiles[] = {u"StringTable_cn.qrd", u"StringTable_en.qrd", u"StringTable_kr.qrd"};
    static const WCHAR* const kTextFiles[] = {u"varnica_cn.qrd", u"varnica_en.qrd", u"varnica_kr.qrd"};
    if (language < 1 || language > 3) return zwstr();
    zwstr path = GetLanguageFolder();
    path += (uiText ? kTextFiles : kStringFiles)[language - 1];
    return path;
}

zwstr epBaseApp::GetLanguageFolder()
{
    return epGetAppPath() + u"Language\\";
}

BOOL epBaseApp::LoadStringTable()
{
    const zwstr path = GetTableFilePath(FALSE, (int)zAppLange::GetLanguage());
    if (path.IsEmpty()) return FALSE;
    m_stringMap.RemoveAll();
    if (!m_stringDoc.Load(path)) return FALSE;
    // The remembered table lived in the document just replaced.
    m_pStringTable = nullptr;
    m_pStringTable = epFirstPageTable(m_stringDoc);
    if (!m_pStringTable || m_pStringTable->GetColCount() != kStringTableColumns) return FALSE;
    m_pStringTable->ResetGUArray(0);
    const int rows = m_pStringTable->GetRowCount();
    if (rows > 2)
    {
        // Row 0 is the heading.
        for (int row = 1; row < rows; ++row)
        {
            const esCell* cell = m_pStringTable->GetGUCell(0, row);
            int id = 0;
            if (cell && cell->GetIntger(id, 0) && id > 0) m_stringMap.SetAt((WORD)id, (void*)(INT_PTR)row);
        }
    }
    return TRUE;
}

const WCHAR* epBaseApp::GetTableString(WORD id)
{
    // One text per thread: the background start-up task asks for texts too, and a caller copies
    // the text before its next request.
    static thread_local zwstr result;
    result.Empty();
    if (id == 0) return result;
    if (!m_pStringTable && !LoadStringTable()) return result;
    void* found = nullptr;
    if (!m_stringMap.Lookup(id, found)) return result;
    const int row = (int)(INT_PTR)found;
    if (row <= 0 || !m_pStringTable) return result;
    zwstr text = epTableCellText(m_pStringTable->GetGUCell(1, row));
    if (text.IsEmpty()) return result;
    result = text;
    result.ProcessEscapeCharacter();
    return result;
}

BOOL epBaseApp::LoadUiTextTable()
{
    const zwstr path = GetTableFilePath(TRUE, (int)zAppLange::GetLanguage());
    if (path.IsEmpty()) return FALSE;
    // The buttons hold no pointer into the table, but the table pointer itself lives in the
    // document a successful load replaces.
    const BOOL reload = m_pTextTable != nullptr;
    if (!m_textDoc.Load(path)) return FALSE;
    m_pTextTable = nullptr;

    esStyleSheet* sheet = m_textDoc.GetDocument()->GetStyleSheet();
    const int size = epUiTextFontSize();
    const COLORREF colour = xVisualManager::ToARGB(xVisualManager::GetInstance()->GetColor(kUiTextColour), 255);
    for (int i = 0; i < sheet->GetCount(); ++i)
    {
        esFont* font = sheet->GetFont(i, 1.0f);
        if (!font) continue;
        if (size > 0) font->m_nHeight = size;
        font->m_crColor = font->m_crBase = colour;
        font->m_crUnderline = 0;
        font->m_dwFlags &= kUiFontFlags;
    }

    esTopTable* table = epFirstPageTable(m_textDoc);
    if (!table || table->GetColCount() != kUiTextColumns) return FALSE;
    m_pTextTable = table;
    table->ResetGUArray(0);
    if (reload)
    {
        // The keys stay; a context id the new table lacks reads row 0, which holds no texts.
        POSITION pos = m_textMap.GetStartPosition();
        while (pos)
        {
            WORD key = 0;
            void* value = nullptr;
            m_textMap.GetNextAssoc(pos, key, value);
            m_textMap.SetAt(key, nullptr);
        }
    }
    const int rows = table->GetRowCount();
    if (rows > 2)
    {
        int mode = 0;
        const esCell* flag = table->GetGUCell(1, 2);
        if (flag && flag->GetIntger(mode, 0) && mode == 1) xWndToolTip::m_bEditMode = TRUE;
        for (int row = 0; row < rows; ++row)
        {
            const esCell* cell = table->GetGUCell(0, row);
            int id = 0;
            if (cell && cell->GetIntger(id, 0) && id > 0) m_textMap.SetAt((WORD)id, (void*)(INT_PTR)row);
        }
    }
    if (reload)
    {
        xBtnInfoList::Enum([this, table](xBtnInfo* info) {
            info->m_tip.Empty();
            info->m_short.Empty();
            info->ResetText(&m_textMap, table);
        });
    }
    return TRUE;
}

BOOL epBaseApp::GetRichTip(WORD contextId, zArchive& ar)
{
    if (!m_pTextTable) return FALSE;
    void* found = nullptr;
    if (!m_textMap.Lookup(contextId, found)) return FALSE;
    esCell* cell = m_pTextTable->GetGUCell(3, (int)(INT_PTR)found);
    if (!cell) return FALSE;
    cell->GetData(ar, m_textDoc.GetDocument()->GetStyleSheet());
    return TRUE;
}

// ---------------------------------------------------------------- icon sets

namespace
{
struct epIconSetFile
{
    const WCHAR* file;
    int large;
    int second;
};
// The sets bound at start-up, in their registration order.
const epIconSetFile kStartIconSets[4] = {
    {u"Icon32.qrd", 1, 0},
    {u"Icon16.qrd", 0, 0},
    {u"Icons.qrd", 0, 0},
    {u"Icon16x.qrd", 0, 1},
};
} // namespace

zwstr epApp::GetImagesFolder()
{
    return epGetAppPath() + u"Images\\";
}

epIconMap* epApp::LoadIconSet(const WCHAR* file, int large, int second, int bind)
{
    const zwstr path = GetImagesFolder() + file;
    if (!zApiFileExists(path)) return nullptr;
    auto* map = new epIconMap(path, large, second);
    if (!map->Register(bind))
    {
        // Only a set whose file could not be read is still ours: any other joined the image list.
        if (!map->GetDocument()) delete map;
        return nullptr;
    }
    return map;
}

epIconMap* epApp::GetIconSetEx()
{
    if (!m_pIconSetEx && m_bReady) m_pIconSetEx = LoadIconSet(u"IconEx.qrd", 0, 0, 0);
    return m_pIconSetEx;
}

void epApp::LoadIconSetsAndUiText()
{
    epIconMap* maps[4] = {};
    int loaded[4] = {};
    {
        zTaskManager loaders(10);
        const zwstr folder = GetImagesFolder();
        for (int i = 0; i < 4; ++i)
        {
            const zwstr path = folder + kStartIconSets[i].file;
            if (!zApiFileExists(path)) continue;
            maps[i] = new epIconMap(path, kStartIconSets[i].large, kStartIconSets[i].second);
            loaders.Add(new std::thread([map = maps[i], result = &loaded[i]] { *result = map->Load(); }));
        }
        LoadUiTextTable();
        loaders.WaitingAll(nullptr);
    }
    // Registered one after another, in a fixed order: the sets' indexes and the buttons' image
    // numbers never depend on which file happened to be read first.
    for (int i = 0; i < 4; ++i)
    {
        if (!maps[i]) continue;
        if (!loaded[i])
        {
            delete maps[i];
            continue;
        }
        maps[i]->AssignImageIds(xBtnInfoList::AddImage(maps[i]));
    }
}
