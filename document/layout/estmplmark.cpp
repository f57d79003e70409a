// Identities of the marks paragraphs place in text.
#include "document/layout/estmplmark.h"

const WCHAR esTmplBookMark::classid_esTmplBookMark[] = u"esTmplBookMark";
ZOBJECT_IDENTITY(esTmplBookMark, esChrObj)
const WCHAR esTmplNote::classid_esTmplNote[] = u"esTmplNote";
ZOBJECT_IDENTITY(esTmplNote, esChrObj)
