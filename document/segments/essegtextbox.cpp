#include "document/segments/essegtextbox.h"
#include "base/zobject.h"
#include "document/tables/estextbox.h"

const WCHAR esSegTextBox::classid_esSegTextBox[] = u"esSegTextBox";

esSegTextBox::~esSegTextBox()
{
    delete m_pTextBox;
}

int esSegTextBox::isOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID());
}

int esSegTextBox::isKindOf(const WCHAR* name) const
{
    return zObject::IsSameName(name, ID()) || esObject::isKindOf(name);
}

void esSegTextBox::SetTextBox(esTextBox* box)
{
    if (box == m_pTextBox) return;
    delete m_pTextBox;
    m_pTextBox = box;
    if (box) box->SetParent(this);
}
