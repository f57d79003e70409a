#pragma once
// The entry of the .docx import: esOxmlReader fills an empty document from an opened Office
// Open XML package (settings, theme, font table, numbering, styles, then the main part).
#include <windows.h>
#include "document/import/docx/oxbase.h"
#include <string>

class esBaseDoc;
class esLineBox;
class esPara;
class esText;
class esTextItem;
class esTextLine;
class oxContext;
class oxFields;
class oxPrgStyle;
class zipArchive;
class zXmlElement;

// The common base of the part readers: the package reader, the table reader and the header,
// footer and drawing readers.
class oxReader : public oxBase
{
public:
    ZOBJECT_IDENTITY_DECL(oxReader);

    oxReader(int mode, oxBase* parent) : oxBase(mode, parent) {}
    ~oxReader() override;

    // Where floating drawings are placed and what receives them; (0, 0) and null here, headers
    // and footers answer their own.
    virtual POINT GetFloatOffset();
    virtual class esCanvas* GetFloatCanvas();

    // ------------------------------------------------ text (oxbody.cpp, oxrunreader.cpp)
    // A .docx is outside input: hyperlinks and smart tags nest at most this deep in a paragraph.
    static constexpr int MaxContentNesting = 64;

    // One w:r appended to target: -1 when a child failed, else the last break of the run (4096
    // page, 8192 column) or 0.
    int ReadRun(esText* target, oxFields* fields, const WCHAR* styleId, const zXmlElement* run,
                oxContext* context);
    // One w:p into para, whose style, font and line spacing are stored; 1.
    int ReadParagraph(esPara* para, const zXmlElement* p, oxContext* context);
    // The children of a w:p, w:hyperlink or w:smartTag; 1 (a failing run only ends the
    // paragraph's reading).
    int ReadParagraphContent(esPara* para, const zXmlElement* element, oxPrgStyle* builder, oxContext* context,
                             int depth = 0);
    // The paragraphs of a content control's w:sdtContent appended to box; 1.
    int ReadSdtBlock(esLineBox* box, const zXmlElement* sdt, oxContext* context);
    // A w:tbl read into a new table anchored at the end of para; 0 (nothing added) when the
    // table fails.
    int ReadAnchoredTable(esPara* para, const zXmlElement* tbl, oxContext* context);

    // ------------------------------------------------ drawings in runs (oxdrawing.cpp)
    // A w:object: its equation as a formula, else its picture inline; 1, or 0 when reading failed.
    int ReadObject(esText* target, class oxRunStyle* style, const zXmlElement* object, oxContext* context);
    // A w:drawing: its picture inline or floating; 1.
    int ReadDrawing(esText* target, oxRunStyle* style, const zXmlElement* drawing, oxContext* context);
    // A w:pict: its equation, else its VML shapes on a canvas; 1, or 0 when it gave no canvas.
    int ReadPicture(esText* target, oxRunStyle* style, const zXmlElement* pict, oxContext* context);
    // mc:AlternateContent: the w:object of the first branch that adds something; 1.
    int ReadAlternateContent(esText* target, oxRunStyle* style, const zXmlElement* element, oxContext* context);

    // A finished formula into the line, taken over: a formula without boxes becomes a space, a
    // group of one line gives up its content, anything else goes in as one object (the Office
    // Math reader, document/import/omml).
    static void AppendEquation(esTextLine* line, esTextItem* formula, oxContext* context);
};

// The character a pair of UTF-16 units folds to: the mathematical alphanumeric symbols (high
// unit D835) become their plain letter, Greek letter or digit; 0 for a pair that does not fold.
WCHAR oxFoldSurrogatePair(WCHAR high, WCHAR low);
// The text with every folding pair replaced; false (out untouched) when it holds no pair.
bool oxFoldSurrogates(const WCHAR* text, int count, std::u16string& out);

class esOxmlReader : public oxReader
{
public:
    ZOBJECT_IDENTITY_DECL(esOxmlReader);

    // The document is borrowed; nothing of it is freed here.
    explicit esOxmlReader(esBaseDoc& document);
    esOxmlReader(const esOxmlReader& other);
    ~esOxmlReader() override;

    // The import: 1 on success, 0 when a present document-level part is unreadable, the main
    // part or its "w:document" is missing, or the body fails. On 0 the document may hold what
    // was read so far; the caller discards it.
    int ReadDocument(zipArchive* archive);

    esBaseDoc* GetDocument() const { return m_pDocument; }

protected:
    // The children of "w:document": the body, then the masters are listed again, then the
    // background.
    int ReadDocument(const zXmlElement* document, oxContext* context);
    // The body's paragraphs, tables, sections and content controls into the pages' text: 1, or
    // 0 when the last page is no text page (oxbody.cpp).
    int ReadBody(const zXmlElement* body, oxContext* context);
    // The page background's colour or picture on every master page; 1 (oxcontext_sect.cpp).
    int ReadBackround(const zXmlElement* background, oxContext* context);

private:
    esBaseDoc* m_pDocument;
};
