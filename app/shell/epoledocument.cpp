// The plain container document.
#include "app/shell/epoledocument.h"

IMPLEMENT_DYNCREATE(epOleDocument, COleDocument)

BEGIN_MESSAGE_MAP(epOleDocument, COleDocument)
END_MESSAGE_MAP()

BOOL epOleDocument::OnNewDocument()
{
    return COleDocument::OnNewDocument();
}
