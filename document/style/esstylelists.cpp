// The lists' default entries.
#include "document/style/esstylelists.h"

esBrushSheet::esBrushSheet(esStyleSheet* owner) : esStyleList(owner)
{
    Add(new esFillStyle());
}

esUIndentInfo::esUIndentInfo(esStyleSheet* owner) : esStyleList(owner)
{
    Add(new esIndentStyle());
}

esTabSheet::esTabSheet(esStyleSheet* owner) : esStyleList(owner)
{
    Add(new esTabStyle());
}

esBulletSheet::esBulletSheet(esStyleSheet* owner) : esStyleList(owner)
{
    Add(new esBultStyle(u' '));
}

esBlockSheet::esBlockSheet(esStyleSheet* owner) : esStyleList(owner)
{
    Add(new esBlockStyle());
}

esDropcapSheet::esDropcapSheet(esStyleSheet* owner) : esStyleList(owner)
{
    Add(new esDropcapStyle());
}

esStringSheet::esStringSheet(esStyleSheet* owner) : esStyleList(owner)
{
    Add(new esStrRes(u""));
}

const WCHAR* esStringSheet::GetText(int index) const
{
    const esStrRes* text = (*this)[index];
    return text ? text->GetText() : nullptr;
}

esQuesSheet::esQuesSheet(esStyleSheet* owner) : esStyleList(owner)
{
    Add(new esQues());
}
