// The document's mark-up export (EML or its XML form) and the table data file.
//
// Mark-up: a root environment "document" holds the document's texts, the paragraph
// declaration and one "section" per page; each page adds its header, footer and text frame. The
// tree is written as UTF-16 and stored as UTF-8 without a byte-order mark.
//
// Table data file: DWORD version, DWORD 0, the font styles, the style sheet (mask 0xFFFF) and
// the table part of the first page's text frame.
#include "base/zarchive.h"
#include "base/zencoder.h"
#include "base/zfile.h"
#include "base/zmemory.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocpage.h"
#include "document/doc/esheader.h"
#include "document/import/ndnode.h"
#include "document/para/espara.h"
#include "document/tables/esframetable.h"
#include "document/tables/estable.h"
#include "document/text/esanchoredobj.h"
#include "platform/win32/include/winsave.h"

namespace
{
const DWORD kObDataSheetMask = 0xFFFF;

// The texts in the order the mark-up names them.
struct DocText
{
    int which;
    const WCHAR* name;
};
const DocText kMarkupTexts[] = {{ES_DOC_TITLE, u"title"},   {ES_DOC_AUTHOR, u"author"}, {ES_DOC_TOPIC, u"topic"},
                                {ES_DOC_KEYWORDS, u"keywords"}, {ES_DOC_REMARK, u"remark"}, {ES_DOC_EMAIL, u"email"},
                                {ES_DOC_SECTION, u"section"}, {ES_DOC_ACCOUNT, u"account"}};

const WCHAR* PageKindName(WORD kind)
{
    switch (kind)
    {
    case 0x2001: return u"writing";
    case 0x2002: return u"tabular";
    case 0x2010: return u"drawing";
    case 0x2040: return u"olepg";
    }
    return u"unknown";
}
} // namespace

// ---------------------------------------------------------------- the document

void esBaseDoc::OnSave(ndSheet* sheet, ndNode* node, DWORD flags)
{
    if (!sheet || !node) return;
    node->SetFlags(12);
    for (const DocText& text : kMarkupTexts)
        if (!m_strTexts[text.which].IsEmpty()) node->AddPrm(sheet, text.name, m_strTexts[text.which], 1);
    if (node->GetPrmCount() > 2) node->SetFlags(32);

    ndVrb* declare = sheet->new_verb(u"#declare", u"p");
    declare->AddPrm(sheet, u"format", u"etfV100", 1);
    declare->AddPrm(sheet, u"hint", u"Contain paragraphs", 1);
    node->AddNode(declare);

    for (esDocPage* page = m_pPageList->GetFirstPage(); page; page = page->GetNext())
    {
        ndEnv* section = sheet->new_env(u"section");
        section->SetFlags(3);
        node->AddNode(section);
        page->OnSave(sheet, section, flags);
    }
}

int esBaseDoc::Save(zFile* file, int asXml)
{
    if (!file || !file->IsOpen()) return 0;
    ndSheet sheet(asXml);
    ndEnv* root = sheet.new_env(u"document");
    OnSave(&sheet, root, 0);
    ndWriter writer;
    if (asXml)
        root->WriteAsXML(writer, 0);
    else
        root->WriteAsEML(writer, 0);
    // The zero ends the text for the conversion; it is not stored, so that the file reads back
    // as plain UTF-8 text.
    writer.Write((WCHAR)0);
    const std::string utf8 = zEncoder::UnicodeToUtf8(writer.GetData());
    if (utf8.empty()) return 1;
    return file->Write(utf8.data(), (unsigned)utf8.size()) ? 1 : 0;
}

void esBaseDoc::SaveForObData(const WCHAR* path)
{
    esDocPage* first = m_pPageList->GetFirstPage();
    if (!path || !first || first->type() != ES_TYPE_TEXTPAGE) return;
    esTopTable* table = static_cast<esTextPage*>(first)->GetTopTable();
    if (!table || !table->GetFirstCell()) return;
    if (!m_sheet.BeginSerilize(1, esStyleSheet::kCurrentVersion)) return;
    zMemory block(4096);
    int written = 0;
    try
    {
        table->CollectStyles(&m_sheet, 255);
        zArchive ar(&block, 0);
        ar.SetOleDoc(m_pOleDoc);
        ar.WriteDWord(m_sheet.version());
        ar.WriteDWord(0);
        m_sheet.SerializeStyles(ar, m_sheet.version());
        m_sheet.Serialize(ar, kObDataSheetMask);
        table->SerializeTable(ar, &m_sheet);
        written = 1;
    }
    catch (int)
    {
        // Nothing is reported; the file stays as it was.
    }
    m_sheet.EndSerilize();
    if (written) PlatformAtomicSaveFile(path, block.GetData(), (size_t)block.GetLength());
}

// ---------------------------------------------------------------- pages

void esDocPage::OnSave(ndSheet* sheet, ndNode* node, DWORD flags)
{
    if (!sheet || !node) return;
    if (m_pNextPage || m_pPrevPage) node->SetFlags(0x100);
    node->AddPrm(sheet, u"*type", PageKindName(GetPageType()), 0);
    node->AddPrm(sheet, u"ID", (int)GetPageID(), 0);
    if (!m_strSliceName.IsEmpty()) node->AddPrm(sheet, u"title", m_strSliceName, 1);
    if (m_wStartNumber) node->AddPrm(sheet, u"start", (int)m_wStartNumber, 0);
    // The page's own canvas is its background figure once it holds shapes.
    const esAnchoredObj* figure = esAnchoredObj::FirstIn(GetCanvasList());
    if (figure && figure->GetShapeCount() > 0)
    {
        ndCmd* background = sheet->new_cmd(u"backround");
        background->AddIdx(sheet, u"figure", (WORD)1);
        node->AddNode(background);
    }
    if (m_pHeader)
    {
        ndEnv* env = sheet->new_env(u"header");
        node->AddNode(env);
        m_pHeader->OnSave(sheet, env, flags);
    }
    if (m_pFooter)
    {
        ndEnv* env = sheet->new_env(u"footer");
        node->AddNode(env);
        m_pFooter->OnSave(sheet, env, flags);
    }
}

void esTextPage::OnSave(ndSheet* sheet, ndNode* node, DWORD flags)
{
    esDocPage::OnSave(sheet, node, flags);
    if (sheet && node && m_pTopTable) m_pTopTable->OnSave(sheet, node, IsTableMode() ? (flags | 1) : flags);
}

// ---------------------------------------------------------------- headers and footers

void esPageHeader::OnSave(ndSheet* sheet, ndNode* node, DWORD flags) const
{
    if (!sheet || !node) return;
    node->SetFlags(0x12);
    flags |= 1;
    const struct
    {
        const esFrameTable* table;
        const WCHAR* usage;
    } tables[] = {{m_pFirst, u"start"}, {m_pOdd, u"odd"}, {m_pEven, u"even"}};
    for (const auto& entry : tables)
    {
        if (!entry.table) continue;
        ndEnv* env = sheet->new_env(u"table");
        node->AddNode(env);
        env->AddPrm(sheet, u"usage", entry.usage, 0);
        entry.table->OnSave(sheet, env, flags);
    }
}
