#pragma once
// The readers of the document bodies written before 1.6.7.11 (esbasedoc_old.cpp), called by the
// body's reader for those versions. Only the document's file sources include this.
#include <windows.h>

class esBaseDoc;
class zArchive;

// The document's fields the old bodies fill beside its public parts; the body's reader lends them.
struct esOldBodyFields
{
    BYTE& frameRate;
    DWORD& headerFlags;
    DWORD& docFlags;
    DWORD& reflineColour;
    WORD& reflineStyle;
};

// The one-page body (before 1.6.5.9) and the section body (up to 1.6.7.11): 1 when the body gave
// a first page, 0 when it is refused; damage raises the memory exception.
int Read_OldFormat_V164(esBaseDoc& doc, esOldBodyFields& fields, zArchive& ar);
int Read_OldFormat_V166(esBaseDoc& doc, esOldBodyFields& fields, zArchive& ar);
