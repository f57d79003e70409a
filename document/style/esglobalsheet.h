#pragma once
// The global sheet: the program-wide defaults that belong to no one document. One instance lives
// as long as the library; the host fills it once at start-up (esStyleSheet::InitGlobalSheet).
//
// It holds the default style sheet, which new font sheets take their settings from, the
// program-wide answer-space schemes, the predefined headings (bullet indexes of the default
// sheet) and the named edge styles. Reading and writing them in the defaults files waits for
// the style sheet's own stream and the edge styles' stored form.
#include <windows.h>
#include <functional>
#include <memory>
#include "document/dimensions/esedgelist.h"
#include "document/style/esblanklist.h"

class esStyleSheet;
class esEdgeStyle;

class esGlobalSheet
{
public:
    esGlobalSheet();
    esGlobalSheet(const esGlobalSheet&) = delete;
    esGlobalSheet& operator=(const esGlobalSheet&) = delete;
    ~esGlobalSheet();

    // Makes the default style sheet (a sheet without a document) once; later calls keep it.
    void Initialize();
    // The default style sheet, owned here; null until Initialize.
    esStyleSheet* GetStyleSheet() const { return m_pSheet.get(); }
    // Drops the default style sheet and empties the lists (the library's unload, and tests that
    // start afresh).
    void Reset();

    // The program-wide answer-space schemes.
    esBlankList* GetBlanks() { return &m_blanks; }
    // Replaces the schemes by a deep copy of blanks.
    void ResetDefBlanks(const esBlankList* blanks);

    // Writes "Style202.dat" in the data folder: 1 after a complete write, 0 without a default
    // style sheet, without a data folder or on a failed write (the old file then stays whole).
    int SaveAsFile();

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
    // these lists: 0 when there is no sheet, no data folder, no file or the file is damaged (the
    // caller then falls back to the built-in defaults); 1 when read or when the file's version
    // is refused.
    int LoadFormSave(esStyleSheet* sheet);

private:
    esBlankList m_blanks;
    esHeadList m_heads;
    esEdgeList m_edges;
    std::unique_ptr<esStyleSheet> m_pSheet;
};
