// The global sheet's default style sheet and program-wide lists.
#include "document/style/esglobalsheet.h"
#include "document/dimensions/esedgestyle.h"
#include "document/style/essheetpass.h"
#include "document/style/esstylesheet.h"
#include <algorithm>
#include <vector>
#include "base/zarchive.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "document/core/ephost.h"
#include "document/core/esobject.h"
#include "platform/win32/include/winsave.h"

esGlobalSheet::esGlobalSheet() {}

esGlobalSheet::~esGlobalSheet() {}

void esGlobalSheet::Initialize()
{
    if (m_pSheet) return;
    // Made before it is kept: the new sheet's own fonts start from the built-in defaults.
    std::unique_ptr<esStyleSheet> sheet(new esStyleSheet(nullptr));
    if (!LoadFormSave(sheet.get()))
    {
        // A damaged file may have left the sheet half read: start again from the built-in
        // defaults rather than mixing the two.
        sheet.reset(new esStyleSheet(nullptr));
    }
    sheet->m_colorSheet.LoadFromFile(zwstr(kSchemeFile));
    m_pSheet = std::move(sheet);
    ++m_nGeneration;
}

void esGlobalSheet::Reset()
{
    m_pSheet.reset();
    m_blanks.Clear();
    m_heads.RemoveAll();
    m_edges.RemoveAll();
}

int esGlobalSheet::ResetDefBlanks(const esBlankList* blanks)
{
    m_blanks.CopyFrom(blanks);
    return SaveAsFile();
}

void esGlobalSheet::AddEdgeStyle(const WCHAR* name, esEdgeStyle* style)
{
    if (!style) return;
    m_edges.SafeAdd(new esEdgeItem(name, style));
}

int esGlobalSheet::RestHeadList(const WORD* indexes, UINT count)
{
    return m_heads.Reset(indexes, count);
}

esGlobalSheet* esStyleSheet::GetGlobalSheet()
{
    static esGlobalSheet global;
    return &global;
}

esStyleSheet* esStyleSheet::GetGlobalStyleSheet()
{
    return GetGlobalSheet()->GetStyleSheet();
}

void esStyleSheet::InitGlobalSheet()
{
    GetGlobalSheet()->Initialize();
}

namespace
{
// The defaults file holds the sheet's stream in its current layout.
const DWORD kFileVersion = esStyleSheet::kCurrentVersion;
zwstr DefaultsFolder()
{
    return epGetDataPath(u"prodata", 1);
}
} // namespace

int esGlobalSheet::SaveAsFile()
{
    esStyleSheet* sheet = m_pSheet.get();
    if (!sheet) return 0;
    const zwstr folder = DefaultsFolder();
    if (folder.IsEmpty()) return 0;
    if (!sheet->BeginSerilize(1, kFileVersion)) return 0;
    zMemory block;
    try
    {
        const esSheetPass pass(sheet);
        m_edges.CollectStyles(sheet);
        m_heads.CollectStyles(sheet);
        sheet->CollectDocStyles(0xF0000000);
        zArchive ar(&block, 0);
        ar.WriteDWord(kFileVersion);
        sheet->SerializeStyles(ar, kFileVersion);
        sheet->Serialize(ar, kStoreFlags);
        m_edges.Serialize(ar, sheet);
        m_heads.Serialize(ar, sheet);
        m_blanks.Serialize(ar);
        ar.Close();
    }
    catch (...)
    {
        return 0;
    }
    // Written beside the file and renamed over it: a failed write leaves the old defaults whole.
    const zwstr path = folder + kUserFile;
    return PlatformAtomicSaveFile(path, block.GetData(), (size_t)block.GetLength()) ? 1 : 0;
}

int esGlobalSheet::LoadFormSave(esStyleSheet* sheet)
{
    if (!sheet) return 0;
    const zwstr folder = DefaultsFolder();
    if (folder.IsEmpty()) return 0;
    zwstr path = folder + kUserFile;
    if (!epFileExist(path, 0))
    {
        path = folder + kShippedFile;
        if (!epFileExist(path, 0)) return 0;
    }
    zFile file;
    // A file that does not open or whose version is refused reads as no file: the caller keeps
    // the built-in defaults.
    if (!file.Open(path, zFile::modeRead, 1)) return 0;
    // The lists are read aside and kept only when the whole file was read.
    esEdgeList edges;
    esHeadList heads;
    esBlankList blanks;
    try
    {
        zArchive ar(&file, 1);
        const DWORD version = ar.ReadDWord();
        if (!esObject::IsCanRead(version, 0) || !sheet->BeginSerilize(2, version)) return 0;
        const esSheetPass pass(sheet);
        sheet->SerializeStyles(ar, version);
        sheet->Serialize(ar, 0);
        if (version > 0x0200012E)
        {
            edges.Serialize(ar, sheet);
            heads.Serialize(ar, sheet);
        }
        if (version > 0x02000835) blanks.Serialize(ar);
    }
    catch (...)
    {
        return 0;
    }
    m_edges.RemoveAll();
    m_edges.TakeFrom(edges);
    std::vector<WORD> read;
    heads.Enum([&read](WORD w) { read.push_back(w); });
    m_heads.Assign(read.data(), (UINT)read.size());
    m_blanks.CopyFrom(&blanks);
    return 1;
}
