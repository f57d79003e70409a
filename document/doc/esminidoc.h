#pragma once
// A mini document: a small document without pages, its own style sheet and one main table whose
// cell holds paragraphs. The program keeps formatted samples in them outside the edited document
// (the previews of the format dialogs, loaded from sample files beside the program) and draws
// them into a device context at any size.
//
// Sample file, little-endian: version (32 bits), mode (32 bits), the sheet's font styles (32
// skipped bytes before 1.5.0.5), the style sheet (all sections), before 1.6.5.9 a 16-bit flag
// that ends the file when it is not 0, then the main table. The file is outside input: damaged
// bytes raise inside Load, which answers 0 and leaves the document as far as it was read.
//
// The sheet and the table are owned by value; the table's parent is the mini document. The
// sheet cannot be copied, so neither can the mini document.
#include <windows.h>
#include "base/zgeometry.h"
#include "base/znocopy.h"
#include "document/core/esobject.h"
#include "document/style/esstylesheet.h"
#include "document/tables/estable.h"

class zArchive;
class zwstr;
class esCanvasList;
class esColorScheme;
class esRender;
class esLayoutInfo;
namespace eg_gui
{
class GDC;
}
namespace Gdiplus
{
class Image;
class Bitmap;
class Metafile;
}

// The main table of a mini document: one flow of its cells without pages, as tall as the text.
class esMiniMainTable : public esMainTable
{
public:
    esMiniMainTable();
    ES_TEXT_IDENTITY(esMiniMainTable)

    // Lays the cells out in one flow of the table's width; the height becomes the text's (at
    // least 1000). Nothing without a sheet.
    void RecalcLayout() override;
    // The cells' columns at the table's place moved by (x, y); a modified table is laid out first
    // and drawn only when that cleared the flag.
    void Draw(esRender* render, int x, int y);

    // Empties the table (cells made anew by Initialize).
    using esTable::RemoveAllCells;

    // The background colour word (a colour-set value, 0 for none).
    DWORD m_dwBackColor = 0;
};

class esMiniDoc : public esObject
{
public:
    explicit esMiniDoc(unsigned long background = 0xFF02);
    Z_NO_COPY(esMiniDoc);

    static const WCHAR classid_esMiniDoc[];
    static const WCHAR* ID() { return classid_esMiniDoc; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;

    // The limit the main table's layout runs to: none for one flow without pages, else one
    // paper's height.
    void OnBeginAdjust(esLayoutInfo* info);
    // When the main table is marked modified it is laid out again; then the flags are erased.
    virtual int RecalcLayout();

    esMiniMainTable* GetMainTable() { return &m_mainTable; }
    esStyleSheet* GetStyleSheet() { return &m_sheet; }
    DWORD GetMode() const { return m_dwMode; }

    // The table on the sheet at width x height; its first cell's style becomes 0; with flag the
    // table's four margins become 0.
    void Initialize(int width, int height, int flag);
    // 0 when the file is missing or damaged; 1 when it was read.
    int Load(const WCHAR* path);
    // The body of a sample file after its version; damaged bytes raise.
    void Load(zArchive& ar, unsigned long version);
    // Clipboard data (a kind byte, a version, the style sheet, the content in the paste form of
    // the edit controller) put into the main table. The bytes stay the caller's. 0 when the
    // version is refused, the kind is not 4, 5 or 21, there is no first cell, or the data is
    // damaged; else 1. (Defined on the edit floor, beside the controller it needs.)
    int SetContentFromData(unsigned char* data, int length);
    // Question content of the given kind: the sheet, and for kind 5 the first cell's data checked
    // as exam content. Nothing when the sheet is busy.
    void SetDocData(zArchive& ar, unsigned char kind, unsigned long version);
    // The first cell's content; 1.
    int GetDocData(zArchive& ar);
    // Exam content for a preview at fontSize: the sheet with its sizes reset, then the stored
    // paragraphs in place of the first cell's; blank paragraphs after a blank one, and a blank
    // last one, are dropped. The background becomes 0.
    void SetExamForPreview(zArchive& ar, unsigned long version, int fontSize);
    // The named face as the text font: with a paragraph first in the first cell, the exam
    // editing templates are set up in a dark grey copy of font 0 (in that face when the font
    // list knows it) and every paragraph takes the sheet's model for its kind.
    void SetAsUIFontStyle(const zwstr& faceName);
    // Exam content for export: with a source sheet, its templates, automatic headings, fonts
    // and exam style first; then the stored sheet and paragraphs in place of the first cell's,
    // every kind shown, each paragraph restyled with the sheet. Nothing without a first cell;
    // damaged bytes are caught and leave the cell as it was.
    void SetExamForExport(esStyleSheet* source, zArchive& ar, unsigned long version);
    // Exam paragraph kinds shown where their flag bit is set, hidden where not (bit 0: question
    // heads, questions and choices; bit 1 answers; bit 2 analyses; bit 3 blanks); the document
    // is laid out again. The number of paragraphs the sheet does not hide.
    int CheckExamVisiable(WORD flags);
    // The text of every shown paragraph, each run of spaces and controls one space (none at the
    // start). 0, with text unchanged, when nothing remains.
    int GetPlainText(zwstr& text);
    // The bounds of the main table.
    zRect GetDocRect() const;
    // The table scaled to the rectangle's width (at least minScale / 10000 when minScale > 0),
    // its top-left at the rectangle's; scheme null means the active one.
    void DrawMTG(eg_gui::GDC* gdc, RECT* rect, int minScale, esColorScheme* scheme);
    // The table with its margins as a picture recorded for hdc: EMF+ only for kind 1, plain EMF
    // only for kind 2, else dual; the caller owns it. (The four sides are not used: the table
    // gives the area.)
    Gdiplus::Metafile* MakeMetafile(int kind, HDC hdc, int left, int top, int right, int bottom, int frame);
    // The same at dpi as a bitmap: 32-bit RGB on a background, ARGB without one. The caller owns it.
    Gdiplus::Bitmap* MakeBitmap(int dpi, int, int left, int top, int right, int bottom, int frame);
    // The cell's area widened by 100 as an enhanced metafile for hdc (laid out first); null
    // without a cell. The caller owns the handle.
    HENHMETAFILE MakeMetaFile(HDC hdc, const esColorScheme* scheme);

protected:
    // A sample file or its body; with foreground, the saved form of an editable mini document,
    // whose canvas list (emptied first) stands between the sheet and the table.
    int LoadFile(const WCHAR* path, esCanvasList* foreground);
    void LoadBody(zArchive& ar, unsigned long version, esCanvasList* foreground);
    // Clears the background, then draws the table's rect at the scales; frame outlines the table.
    void MakeImage(Gdiplus::Image* image, const zRect& rect, int frame, float sx, float sy);
    // The table's rectangle enlarged by its four margins.
    zRect GetMarginRect() const;
    // The exam style's switches that question content must not bring along.
    void ClearExamFlags();

    DWORD m_dwMode = 1;
    esStyleSheet m_sheet;
    // After the sheet, so that it goes first: its paragraphs name the sheet's styles to the end.
    esMiniMainTable m_mainTable;
};
