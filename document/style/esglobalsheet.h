#pragma once
// The global sheet: the program-wide defaults that belong to no one document. One instance lives
// as long as the library; the host fills it once at start-up (esStyleSheet::InitGlobalSheet).
//
// This share holds its default style sheet, which new font sheets take their settings from;
// the defaults files, the answer-space schemes, the predefined headings and the named edge
// styles are not held here yet.
#include <memory>

class esStyleSheet;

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
    // Drops the default style sheet (the library's unload, and tests that start afresh).
    void Reset();

private:
    std::unique_ptr<esStyleSheet> m_pSheet;
};
