// Character runs of model code loaded into a scene subject as a font and a fixed text.
#include "document/scene/elfscene.h"

#include "document/style/esfont.h"

void elfCharRun::Add(WORD ch, Gdiplus::PointF position)
{
    m_chars.push_back(ch);
    m_origins.push_back(position.X);
    m_origins.push_back(position.Y);
}

void elfCharRun::Load(elfPage* page, elfSubject* subject, BOOL transformed)
{
    if (!m_pFont || !subject || m_chars.empty()) return;
    LOGFONTW lf{};
    m_pFont->GetLogFontEx(&lf, 0xFFFF);
    subject->Add(page, new elfFont(&lf), 1);
    auto* text = new elfFixedText(m_chars.data(), m_origins.data(), (int)m_chars.size());
    text->SetTextColor(m_pFont->m_crColor);
    if (transformed) text->SetMatrix(m_pFont->GetMatrix());
    subject->Add(page, text, 1);
}
