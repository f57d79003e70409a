// Answer-space schemes and their list.
#include "document/style/esblanklist.h"
#include <utility>
#include "base/zarchive.h"
#include "base/zsystem.h"
#include "document/style/esfields.h"
#include "document/style/esstyleinternal.h"

void esBlankScheme::CopyFrom(const esBlankScheme* other)
{
    if (!other || other == this) return;
    m_strName = other->m_strName;
    m_dwOptions = other->m_dwOptions;
    m_wBestHeight = other->m_wBestHeight;
    m_wMinHeight = other->m_wMinHeight;
}

int esBlankScheme::IsEqual(const esBlankScheme* other) const
{
    return other && m_strName == other->m_strName && m_dwOptions == other->m_dwOptions &&
           m_wBestHeight == other->m_wBestHeight && m_wMinHeight == other->m_wMinHeight;
}

void esBlankScheme::Serialize(zArchive& ar)
{
    if (ar.IsStoring())
        ar << m_strName;
    else
        ar >> m_strName;
    esSerializeFields(ar, m_dwOptions, m_wBestHeight, m_wMinHeight);
}

void esBlankList::CopyFrom(const esBlankList* source)
{
    if (!source || source == this) return;
    Clear();
    for (const auto& s : source->m_schemes)
        m_schemes.emplace_back(new esBlankScheme(*s));
}

esBlankScheme* esBlankList::Find(const zwstr& name) const
{
    for (const auto& s : m_schemes)
        if (s->m_strName == name) return s.get();
    return nullptr;
}

esBlankScheme* esBlankList::Add(const esBlankScheme* scheme, const std::function<int(esBlankScheme*)>& confirm)
{
    if (!scheme) return nullptr;
    if (esBlankScheme* existing = Find(scheme->m_strName))
    {
        if (!confirm || !confirm(existing)) return nullptr;
        existing->CopyFrom(scheme);
        return existing;
    }
    if (GetCount() >= ES_MAX_SCHEMES)
    {
        if (confirm) confirm(nullptr);
        return nullptr;
    }
    m_schemes.emplace_back(new esBlankScheme(*scheme));
    return m_schemes.back().get();
}

int esBlankList::IndexOf(const esBlankScheme* scheme) const
{
    for (int i = 0; i < GetCount(); i++)
        if (m_schemes[i].get() == scheme) return i;
    return -1;
}

int esBlankList::Delete(const esBlankScheme* scheme)
{
    const int i = IndexOf(scheme);
    if (i < 0) return 0;
    m_schemes.erase(m_schemes.begin() + i);
    return 1;
}

int esBlankList::MoveUp(const esBlankScheme* scheme)
{
    const int i = IndexOf(scheme);
    if (i < 1) return 0;
    std::swap(m_schemes[i], m_schemes[i - 1]);
    return 1;
}

int esBlankList::MoveDown(const esBlankScheme* scheme)
{
    const int i = IndexOf(scheme);
    if (i < 0 || i + 1 >= GetCount()) return 0;
    std::swap(m_schemes[i], m_schemes[i + 1]);
    return 1;
}

void esBlankList::EnumItems(const std::function<void(const esBlankScheme*)>& visit) const
{
    for (const auto& s : m_schemes)
        visit(s.get());
}

int esBlankList::IsEqual(const esBlankList* other) const
{
    if (!other || other->GetCount() != GetCount()) return 0;
    for (int i = 0; i < GetCount(); i++)
        if (!m_schemes[i]->IsEqual(other->m_schemes[i].get())) return 0;
    return 1;
}

void esBlankList::Serialize(zArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteInt32(GetCount());
        for (const auto& s : m_schemes)
            s->Serialize(ar);
        return;
    }
    Clear();
    const int count = ar.ReadInt32();
    if (count < 1)
    {
        m_schemes.emplace_back(new esBlankScheme);
        return;
    }
    // Every scheme takes at least its string header, options and heights (12 bytes): a count
    // the bytes left cannot hold is damage, found before anything is made.
    // No list holds more than the limit, so a stored count above it is damage too.
    const int kLeastScheme = 12;
    if (count > ES_MAX_SCHEMES || count > esArchiveBytesLeft(ar) / kLeastScheme) zApiThrowMemoryException();
    for (int i = 0; i < count; i++)
    {
        std::unique_ptr<esBlankScheme> s(new esBlankScheme);
        s->Serialize(ar);
        if (i == 0 && !s->m_strName.IsEmpty()) m_schemes.emplace_back(new esBlankScheme);
        // With the default put in front of a full stored list, its last scheme is read past, so
        // that the list keeps to the limit and stores again as it reads.
        if ((int)m_schemes.size() < ES_MAX_SCHEMES) m_schemes.push_back(std::move(s));
    }
}
