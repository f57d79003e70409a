#pragma once
// The global sheet: the program-wide defaults that belong to no one document. One instance lives
// as long as the library; the host fills it once at start-up (esStyleSheet::InitGlobalSheet).
//
// It holds the default style sheet, which new font sheets take their settings from, the
// program-wide answer-space schemes, the predefined headings (bullet indexes of the default
// sheet) and the named edge styles, and reads and writes them in the defaults file: DWORD
// version, the font settings block, the style sheet's stream, then (newer than 0x0200012E) the
// named edge styles and the headings (WORD count, WORD bullet indexes) and (newer than
// 0x02000835) the answer-space schemes.
#include <windows.h>
#include <functional>
#include <memory>
#include "base/znocopy.h"
#include "document/dimensions/esedgelist.h"
#include "document/style/esblanklist.h"

class esStyleSheet;
class esEdgeStyle;

class esGlobalSheet
{
public:
    esGlobalSheet();
    Z_NO_COPY(esGlobalSheet);
    ~esGlobalSheet();

    // Makes the default style sheet (a sheet without a document) once, reading the defaults
    // files into it and the lists; the built-in defaults when there is no file or it is
    // damaged. Then the sheet's colour schemes come from "DefCrSchm.Sav". Later calls keep it.
    void Initialize();
    // The default style sheet, owned here; null until Initialize.
    esStyleSheet* GetStyleSheet() const { return m_pSheet.get(); }
    // Drops the default style sheet and empties the lists (the library's unload, and tests that
    // start afresh).
    void Reset();

    // The program-wide answer-space schemes.
    esBlankList* GetBlanks() { return &m_blanks; }
    // Replaces the schemes by a deep copy of blanks and writes the defaults (SaveAsFile's answer).
    int ResetDefBlanks(const esBlankList* blanks);

    // Writes "Style202.dat" in the data folder: 1 after a complete write, 0 without a default
    // style sheet, without a data folder or on a failed write (the old file then stays whole).
    int SaveAsFile();

    // Counts the default style sheets made: an index taken from one is meaningless in the next,
    // even when the next happens to live at the same address.
    unsigned GetSheetGeneration() const { return m_nGeneration; }

    esEdgeList* GetEdgeList() { return &m_edges; }
    // Names the style (taken over) and adds it; a style of the same name is replaced.
    void AddEdgeStyle(const WCHAR* name, esEdgeStyle* style);

    // Each predefined heading's bullet index, in order.
    void EnumPredefHeader(const std::function<void(WORD)>& visit) const { m_heads.Enum(visit); }
    // Replaces the predefined headings by a copy of the indexes: 1, or 0 when the list already
    // holds exactly these in this order.
    int RestHeadList(const WORD* indexes, UINT count);

protected:
    // Reads "Style202.dat", or the shipped "DEFSTYLES.DAT" when the user has none, into sheet and
    // these lists: 1 when read; 0 when there is no sheet, no data folder, no file, the file does
    // not open, its version is refused or it is damaged (the caller then keeps the built-in
    // defaults).
    int LoadFormSave(esStyleSheet* sheet);

public:
    // The defaults files in the data folder's "prodata": the user's, written here, and the
    // shipped ones, read when the user has none.
    static constexpr const WCHAR* kUserFile = u"Style202.dat";
    static constexpr const WCHAR* kShippedFile = u"DEFSTYLES.DAT";
    static constexpr const WCHAR* kSchemeFile = u"DefCrSchm.Sav";
    // The sections the defaults file carries.
    static const DWORD kStoreFlags = 0xF310FFFF;

private:
    esBlankList m_blanks;
    esHeadList m_heads;
    esEdgeList m_edges;
    std::unique_ptr<esStyleSheet> m_pSheet;
    unsigned m_nGeneration = 0;
};
