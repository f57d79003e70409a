// Which page of its body table the caret's column is on, for the page commands.
#include "document/edit/estextui.h"

#include "document/layout/escolumn.h"

int esTextUI::GetActivePage() const
{
    const esMainColumn* column = CaretColumn();
    return column ? column->GetPgIdx() : 0;
}
