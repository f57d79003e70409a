// The body and paragraph readers of the .docx import: w:body into the pages' text, w:p into a
// paragraph, content controls into their box.
#include "base/zxml.h"
#include "document/doc/esbasedoc.h"
#include "document/doc/esdocpage.h"
#include "document/doc/espagelist.h"
#include "document/import/docx/esoxmlreader.h"
#include "document/import/docx/oxcontext.h"
#include "document/import/docx/oxfields.h"
#include "document/import/docx/oxprgstyle.h"
#include "document/import/docx/oxtablereader.h"
#include "document/import/omml/oxeqreader.h"
#include "document/layout/estmplmark.h"
#include "document/para/espara.h"
#include "document/style/esstrres.h"
#include "document/style/esstylesheet.h"
#include "document/tables/escell.h"
#include "document/tables/esdatatable.h"
#include "document/tables/esintext.h"
#include "document/tables/estable.h"
#include <algorithm>
#include <memory>
#include <string_view>

namespace
{
// Walks w:body in document order and keeps a BodyPlace of the page, cell and paragraph that take
// the next text. ReadBody hands each paragraph or table to oxReader and moves the place on when
// the document's last page has changed. ReadParagraph gathers properties in an oxPrgStyle builder
// while the content is read, and stores the resulting style, font and spacing afterwards. Tables
// hang in a paragraph through an anchor, while content controls append paragraphs straight to a
// box.
void BodyStoreAttributes(esPara* para, WORD style, WORD font, short spacing, esStyleSheet* sheet)
{
    para->SetStyleIdx(style);
    para->m_wFont = font;
    para->SetSpacingValue(spacing);
    para->CorrectWrongs(sheet, 0);
}

void BodyBookmark(esPara* para, const zXmlElement* e, oxContext* context)
{
    const zXmlAttribute* name = e->FindAttribute(u"w:name");
    const WCHAR* text = name ? name->toString() : nullptr;
    // Names from '_' on are Word's own (table of contents, references).
    if (!text || !*text || *text == '_') return;
    esBaseDoc* doc = context->GetDocument();
    esStyleSheet* sheet = context->GetStyleSheet();
    esPageList* pages = doc ? doc->get_ppl() : nullptr;
    // The first bookmark of a name stays; a later one is dropped here, before a string or a mark
    // is made for it.
    if (!pages || !sheet || pages->GetBookMark(text)) return;
    const int index = sheet->m_stringSheet.GetIndex(new esStrRes(text));
    // The index has to fit the WORD below, so only 1 to 0xFFFE pass.
    if (index <= 0 || index >= 0xFFFF) return;
    auto* mark = new esTmplBookMark((WORD)index);
    // A mark is registered only once the paragraph holds it. A refused one was not registered, so
    // deleting it is enough.
    if (para->AppendChrObj(mark))
        mark->Register();
    else
        delete mark;
}
} // namespace

int oxReader::ReadParagraph(esPara* para, const zXmlElement* p, oxContext* context)
{
    if (!para || !p || !context) return 1;
    oxPrgStyle builder(GetMode(), this);
    // The style found for a null id is the base, so a paragraph without w:pPr still has something
    // to commit.
    builder.InheritFrom(context->FindParaStyle(nullptr), context);
    // The reading may insert paragraphs after this one (lines a run starts).
    esTextLine* after = para->m_pNext;
    ReadParagraphContent(para, p, &builder, context);
    const WORD style = builder.Commit(context);
    const WORD font = builder.GetRunFontIndex(context);
    // The builder's wider value is limited before the cast, which would otherwise wrap: 40000 is
    // stored as 32767.
    const short spacing = (short)std::clamp(builder.lineSpacing, -32768, 32767);
    esStyleSheet* sheet = context->GetStyleSheet();
    BodyStoreAttributes(para, style, font, spacing, sheet);
    // The lines between para and the old successor are the ones the reading inserted. Those that
    // are paragraphs share this w:p and get the same attributes; when para was the last line,
    // after is null and the loop runs to the end of the list.
    for (esTextLine* line = para->m_pNext; line && line != after; line = line->m_pNext)
        if (esPara* more = dynamic_cast<esPara*>(line)) BodyStoreAttributes(more, style, font, spacing, sheet);
    return 1;
}

int oxReader::ReadParagraphContent(esPara* para, const zXmlElement* element, oxPrgStyle* builder, oxContext* context,
                                   int depth)
{
    oxFields fields;
    // Shared by direct runs and those inside w:ins. A positive result is a set of bits gathered in
    // builder->breaks, so runs returning 1 and 2 leave 3; a negative one is turned into 0 for the
    // element walk.
    auto run = [&](const zXmlElement* r) {
        const int result = ReadRun(para, &fields, builder->GetStyleId(), r, context);
        if (result < 0) return 0;
        if (result > 0) builder->breaks |= result;
        return 1;
    };
    element->EachElement(
        [&](const zXmlElement* e)
        {
            const std::u16string_view name = oxName(e);
            if (name == u"w:pPr")
                builder->ReadProperties(e, context);
            else if (name == u"w:r")
                return run(e);
            else if (name == u"w:hyperlink" || name == u"w:smartTag")
            {
                // Nesting is outside input: deeper levels are skipped.
                if (depth + 1 < MaxContentNesting) ReadParagraphContent(para, e, builder, context, depth + 1);
            }
            else if (name == u"w:sdt")
            {
                // Only in a table's cell: the page's own text cell is no table cell.
                esCell* cell = dynamic_cast<esCell*>(para->GetParent());
                if (cell && !cell->isKindOf(esCellEx::ID())) ReadSdtBlock(cell, e, context);
            }
            else if (name == u"w:bookmarkStart")
                BodyBookmark(para, e, context);
            else if (name == u"w:ins")
                return e->EachElement([&](const zXmlElement* r) { return oxName(r) == u"w:r" ? run(r) : 1; });
            else if (name == u"m:oMath")
            {
                // An equation inside a field's code or result belongs to the field.
                if (fields.IsFieldOpen()) return 1;
                oxEqReader reader(para);
                return reader.ReadMath(e, context);
            }
            else if (name == u"m:oMathPara")
            {
                oxEqReader reader(para);
                return reader.ReadMathPara(e, builder, context);
            }
            return 1;
        });
    return 1;
}

int oxReader::ReadSdtBlock(esLineBox* box, const zXmlElement* sdt, oxContext* context)
{
    if (!box || !sdt) return 1;
    return sdt->EachElement(
        [&](const zXmlElement* content)
        {
            if (oxName(content) != u"w:sdtContent") return 1;
            return content->EachElement(
                [&](const zXmlElement* p)
                {
                    if (oxName(p) != u"w:p") return 1;
                    esPara* para = new esPara();
                    // Appended before it is read: ReadParagraphContent asks the paragraph for its
                    // parent, and ReadParagraph follows m_pNext to find inserted lines.
                    box->Append(para);
                    return ReadParagraph(para, p, context);
                });
        });
}

namespace
{
// Where the body's next paragraph or table goes.
struct BodyPlace
{
    esTextPage* page = nullptr;
    esLineBox* box = nullptr;
    esPara* para = nullptr;
};

esTextPage* BodyLastTextPage(esBaseDoc* doc)
{
    esDocPage* last = doc && doc->get_ppl() ? doc->get_ppl()->GetLastPage() : nullptr;
    // The static_cast below relies on both tests; a last page of another kind counts as no text
    // page.
    if (!last || last->type() != ES_TYPE_TEXTPAGE || !last->isKindOf(esTextPage::ID())) return nullptr;
    return static_cast<esTextPage*>(last);
}

esCell* BodyMainCell(esTextPage* page)
{
    return page && page->GetTopTable() ? page->GetTopTable()->GetLastCell() : nullptr;
}

void BodyEnterCell(BodyPlace& place, esCell* cell)
{
    place.box = cell;
    // The cell's existing first paragraph takes the first text, so no empty paragraph is left
    // ahead of it. If the first line is no paragraph, para stays null and one is made on demand.
    place.para = cell ? dynamic_cast<esPara*>(cell->GetFirst()) : nullptr;
}
} // namespace

int esOxmlReader::ReadBody(const zXmlElement* body, oxContext* context)
{
    BodyPlace place;
    place.page = BodyLastTextPage(m_pDocument);
    if (!place.page || !body) return 0;
    esTopTable* top = place.page->GetTopTable();
    BodyEnterCell(place, top ? top->GetLastCell() : nullptr);
    esStyleSheet* sheet = context->GetStyleSheet();
    esPara model;
    if (sheet) sheet->MakeDefault(&model, top);
    // Gives the paragraph to fill: the one BodyEnterCell found, or a new copy of the model
    // appended to the box. Callers set place.para to null after filling it, so the next element
    // starts a new one.
    auto current = [&]() {
        if (!place.para)
        {
            place.para = new esPara(model);
            place.box->Append(place.para);
        }
        return place.para;
    };
    return body->EachElement(
        [&](const zXmlElement* e)
        {
            // Entering a page without a top table or cell leaves the box null; current() and
            // ReadSdtBlock need a box.
            if (!place.box) return 0;
            const std::u16string_view name = oxName(e);
            if (name == u"w:p")
            {
                ReadParagraph(current(), e, context);
                place.para = nullptr;
                // A paragraph that ended a section made a page: the next section's text goes there.
                if (esTextPage* page = BodyLastTextPage(m_pDocument); page && page != place.page)
                {
                    place.page = page;
                    BodyEnterCell(place, BodyMainCell(page));
                }
            }
            else if (name == u"w:tbl")
            {
                esPara* para = current();
                ReadAnchoredTable(para, e, context);
                place.para = nullptr;
            }
            else if (name == u"w:sectPr")
            {
                context->ReadSectPr(0, 1, e);
                // A continuous section may have merged the pages.
                if (esTextPage* page = BodyLastTextPage(m_pDocument))
                {
                    place.page = page;
                    esCell* cell = BodyMainCell(page);
                    // Re-entering the same cell would set para back to its first paragraph, which
                    // already holds text, so the place changes only with the cell.
                    if (cell != place.box) BodyEnterCell(place, cell);
                }
            }
            else if (name == u"w:sdt")
                ReadSdtBlock(place.box, e, context);
            return 1;
        });
}

int oxReader::ReadAnchoredTable(esPara* para, const zXmlElement* tbl, oxContext* context)
{
    auto anchor = std::make_unique<esTableAnchor>();
    auto* table = new esDataTable();
    anchor->AdoptTable(table);
    // The anchor knows its paragraph while the rows are read but is not yet part of its text. The
    // parent is cleared again before the anchor is either dropped or added at the paragraph's end.
    anchor->SetParent(para);
    oxTableReader reader(table);
    const int read = reader.Read(tbl, context);
    anchor->SetParent(nullptr);
    if (!read) return 0;
    // Until here the unique_ptr frees the anchor when reading fails. From here the paragraph takes
    // it over, or it is deleted by hand if the paragraph refuses it.
    esTableAnchor* held = anchor.release();
    if (para->AddChrObj(held, para->length(), nullptr)) return 1;
    delete held;
    return 0;
}
