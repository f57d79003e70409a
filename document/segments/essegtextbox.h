#pragma once
// The text box segment: the part of a shape that owns a text box (its content box). This share
// holds the content box and the segment's identity; outline, layout, drawing and storage come
// with the segment family's own text box unit.
#include <windows.h>
#include "document/core/esobject.h"

class esTextBox;

// The type code of a text box segment; a placeholder that received content takes it too.
const WORD ES_SEG_TEXTBOX = 0xA008;

class esSegTextBox : public esObject
{
public:
    esSegTextBox() { m_wType = ES_SEG_TEXTBOX; }
    // Deletes the content box.
    ~esSegTextBox() override;
    esSegTextBox(const esSegTextBox&) = delete;
    esSegTextBox& operator=(const esSegTextBox&) = delete;

    static const WCHAR classid_esSegTextBox[];
    static const WCHAR* ID() { return classid_esSegTextBox; }
    int isOf(const WCHAR* name) const override;
    int isKindOf(const WCHAR* name) const override;

    // The content box, owned; null without one.
    esTextBox* GetTextBox() const { return m_pTextBox; }
    // Takes the box over as the content box (the segment becomes its parent); the previous one
    // is deleted.
    void SetTextBox(esTextBox* box);

protected:
    esTextBox* m_pTextBox = nullptr;
};
