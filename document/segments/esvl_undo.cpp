// The angular items' structural undo: a chain item or a row added by the user is taken out by
// its record and put back from the snapshot the record then holds.
#include "document/core/esundo.h"
#include "document/segments/esdimrows.h"
#include "document/segments/esvdim.h"
#include "document/segments/esvl.h"

void esVL::SetAddUndo()
{
    esVLTree::RecordChainAdd(this);
}

void esMainVL::SetAddUndo()
{
    esVLTree::RecordRowAdd(this);
}

void esMainVL::InsertAfter(esMainVL* row)
{
    esVLTree::InsertAfter(this, row);
}

void* esMainVL::UndataFirstRow(esObject* holder, esMainVL*& first, esMainVL*& last, WORD& code, void* data, int& size)
{
    return esVLTree::UndataFirstRow(holder, first, last, code, data, size);
}

void* esMainVL::UndataNextRow(WORD& code, void* data, int& size)
{
    return esVLTree::UndataNextRow(this, code, data, size);
}

void* esVL::Undata(WORD& code, void* data, int& size)
{
    return esVLTree::UndataItem(this, code, data, size);
}

void* esVDim::Undata(WORD& code, void* data, int& size)
{
    return esDimRows::Undata(this, code, data, size);
}
