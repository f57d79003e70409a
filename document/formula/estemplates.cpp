// Identities of the formula templates whose behaviour is still the item's; the fraction's are
// with its layout.
#include "document/formula/estemplates.h"
#include "document/text/esequbox.h"

// Gives each listed template class its class-name string and its ZOBJECT_IDENTITY expansion, the
// out-of-class side of the ES_TEXT_IDENTITY line in its declaration. The pairs don't depend on one
// another, so their order is free.
const WCHAR esTmplRoot::classid_esTmplRoot[] = u"esTmplRoot";
// The second argument repeats the direct base from the class declaration; change both together.
ZOBJECT_IDENTITY(esTmplRoot, esTextItem)
const WCHAR esTmplBrace::classid_esTmplBrace[] = u"esTmplBrace";
ZOBJECT_IDENTITY(esTmplBrace, esTextItem)
const WCHAR esTmplArrow::classid_esTmplArrow[] = u"esTmplArrow";
ZOBJECT_IDENTITY(esTmplArrow, esTextItem)
const WCHAR esTmplMatrix::classid_esTmplMatrix[] = u"esTmplMatrix";
ZOBJECT_IDENTITY(esTmplMatrix, esTextItem)
const WCHAR esTmplHorzBrace::classid_esTmplHorzBrace[] = u"esTmplHorzBrace";
ZOBJECT_IDENTITY(esTmplHorzBrace, esTextItem)
const WCHAR esTmplArith::classid_esTmplArith[] = u"esTmplArith";
ZOBJECT_IDENTITY(esTmplArith, esTextItem)
const WCHAR esTmplTree::classid_esTmplTree[] = u"esTmplTree";
ZOBJECT_IDENTITY(esTmplTree, esTextItem)
const WCHAR esTmplChem::classid_esTmplChem[] = u"esTmplChem";
ZOBJECT_IDENTITY(esTmplChem, esTextItem)
const WCHAR esTmplPinYin::classid_esTmplPinYin[] = u"esTmplPinYin";
// A second definition of any of these strings in another source file would break the link.
ZOBJECT_IDENTITY(esTmplPinYin, esTextItem)
