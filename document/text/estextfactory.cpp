// The objects that may stand in text, by the type code stored ahead of each: this table is part
// of the document format. Any other code is damaged data.
#include "base/zsystem.h"
#include "document/formula/estemplates.h"
#include "document/layout/estmplmark.h"
#include "document/tables/esintext.h"
#include "document/text/estext.h"

esObject* esText::CreateObject(WORD type) const
{
    switch (type)
    {
    case 16: return new esBlankBox;
    case 17: return new esTmplFrac;
    case 18: return new esTmplRoot;
    case 19: return new esTmplBrace;
    case 20: return new esTmplVector;
    case 21: return new esTmplArrow;
    case 22: return new esTmplScript;
    case 23: return new esTmplMatrix;
    case 24: return new esTmplFunc;
    case 25: return new esTmplGiant;
    case 26: return new esTmplHorzBrace;
    case 27: return new esTmplArith;
    case 28: return new esTmplTree;
    case 29: return new esTmplChem;
    case 30: return new esTmplPinYin;
    case 31: return new esTmplCirceld;
    case 33: return new esTmplSuper;
    case 34: return new esTmplAcc;
    case 35: return new esWordObj;
    case 36: return new esAutoText;
    case 37: return new esPrivateChar;
    case 38: return new esChoiBox;
    case 39: return new esChoice;
    case 48: return new esTmplBox;
    case 64: return new esEmbedder;
    // 128 is the older code of the table anchor, which writes itself as 80 again.
    case 80:
    case 128: return new esTableAnchor;
    case 129: return new esCvsAnchor;
    case 130: return new esTmplBookMark(0);
    case 192: return new esTmplNote;
    default: zApiThrowMemoryException();
    }
}
