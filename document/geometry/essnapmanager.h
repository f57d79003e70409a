#pragma once
// The snapping engine of a view: the style sheet it measures with and the marks it shows while
// a point snaps. This share holds the sheet and the marks' removal; finding snap points joins
// with the snapping tools.
#include <windows.h>

class esStyleSheet;

class esSnapManager
{
public:
    esSnapManager() : m_pSheet(nullptr), m_nMarks(0) {}
    esSnapManager(const esSnapManager&) = delete;
    esSnapManager& operator=(const esSnapManager&) = delete;
    virtual ~esSnapManager() = default;

    // Borrowed; may be null.
    void SetStyleSheet(esStyleSheet* sheet) { m_pSheet = sheet; }
    esStyleSheet* GetStyleSheet() const { return m_pSheet; }
    // Removes every mark; non-zero when marks were shown.
    int Clear();

protected:
    esStyleSheet* m_pSheet;
    // Marks shown since the last Clear.
    int m_nMarks;
};
