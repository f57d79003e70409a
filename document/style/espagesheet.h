#pragma once
// The style sheet's lists of master pages and format pages. Pages are never found equal when
// offered, so each one gets an index of its own; merging happens only while a sheet is read.
//
// Stored master list: the list block of esStyleList, each master followed by its format pages
// (esMstPage::SerializeFmtPages). A master read that equals one already listed merges into it:
// its format pages move over (equal ones remapped) and its stored index maps to the listed one.
// Stored format-page list: one WORD, the highest format-page index in use (0 when none); the
// pages themselves travel with their masters.
#include <windows.h>
#include "document/doc/esfmtpage.h"
#include "document/doc/esmstpage.h"
#include "document/style/esstylelist.h"

class esMstPageSheet : public esStyleList<esMstPage>
{
public:
    explicit esMstPageSheet(esStyleSheet* owner) : esStyleList(owner) {}
    // The first listed master equal to page, or null.
    esMstPage* FindEqual(esMstPage* page, esStyleSheet* sheet) const;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
};

class esFmtPageSheet : public esStyleList<esFmtPage>
{
public:
    explicit esFmtPageSheet(esStyleSheet* owner) : esStyleList(owner) {}
    // Takes page over and answers its index (-1, page deleted, when the list is full). While a
    // read pass runs, stored (0xFFFF for none) maps to it; a stored index beyond the pass's
    // buffer is damage and raises the memory exception.
    int Append(WORD stored, esFmtPage* page);
    int Append(esFmtPage* page, WORD stored) { return Append(stored, page); }
    // While a read pass runs, stored maps to index; nothing beyond the buffer.
    void SetConvertMap(WORD stored, WORD index);
    // While a read pass runs, what maps to from maps to to.
    void ResetMap(WORD from, WORD to);
    // The use entry of an existing page within the buffer, else 0.
    int IsUsed(int index) const;
    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
};
