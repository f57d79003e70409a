#pragma once
// The marks paragraphs place in text: bookmarks (type 130) and note references (type 192).
// Their names, targets and drawing come with the paragraph area.
#include "document/text/eschrobj.h"

class esTmplBookMark : public esChrObj
{
public:
    // The word is the bookmark's kind.
    explicit esTmplBookMark(WORD kind) : m_wKind(kind) { m_wType = 130; }
    ES_TEXT_IDENTITY(esTmplBookMark)

    WORD GetKind() const { return m_wKind; }

protected:
    WORD m_wKind;
};

class esTmplNote : public esChrObj
{
public:
    esTmplNote() { m_wType = 192; }
    ES_TEXT_IDENTITY(esTmplNote)
};
