// The angular items' structural undo: a chain item or a row added by the user is taken out by
// its record and put back from the snapshot the record then holds.
#include "document/core/esundo.h"
#include "document/segments/esdimrows.h"
#include "document/segments/esvdim.h"
#include "document/segments/esvl.h"

void* esVL::Undata(WORD& code, void* data, int& size)
{
    return esVLTree::UndataItem(this, code, data, size);
}

void* esVDim::Undata(WORD& code, void* data, int& size)
{
    return esDimRows::Undata(this, code, data, size);
}
