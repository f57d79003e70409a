// The motion segments of the entrance and exit kinds.
#include <windows.h>
#include <algorithm>
#include "document/animation/eaframebuilder.h"

// Sets up the segments for the effect kind, measured from the stage and the object's rectangle. In
// the plain moves and scales the second pair is the rest state, 0 for a move and 1 for a scale,
// and the first pair is the displaced one. A kind with no case adds no segment.
void eaEffectBuilder::InitLoci(int length)
{
    const RECT& S = m_rcStage;
    const RECT& O = m_rcObject;
    const int kind = GetKind(), dir = GetDirection();
    auto move = [this](long long x, long long y) { Whole()->SetMove((float)x, (float)y, 0, 0); };
    auto scale = [this](float x, float y) {
        esLocus* l = Whole();
        l->SetScale(x, y, 1, 1);
        return l;
    };
    const long long sl = S.left, st = S.top, sr = S.right, sb = S.bottom;
    const long long ol = O.left, ot = O.top, orr = O.right, ob = O.bottom;
    switch (kind)
    {
    case 3:
    {
        // Each distance takes the object just past one stage edge. With a stage from 0 to 1000 and
        // an object from 200 to 300, right is 800 and left is -300. The operands are 64-bit so
        // that the differences cannot overflow.
        const long long right = sr - ol, left = sl - orr, down = sb - ot, up = st - ob;
        const long long moves[8][2] = {{0, down}, {left, 0},    {right, 0},  {0, up},
                                       {left, down}, {right, down}, {left, up}, {right, up}};
        if (dir < 8)
            move(moves[dir][0], moves[dir][1]);
        else
            move(0, 0);
        break;
    }
    case 10:
    {
        // The object's own size is enough here, since SetClipPath_Cutinto keeps the clip fixed on
        // the object's place.
        const long long moves[4][2] = {{0, ob - ot}, {ol - orr, 0}, {orr - ol, 0}, {0, ot - ob}};
        if (dir < 4)
            move(moves[dir][0], moves[dir][1]);
        else
            move(0, 0);
        break;
    }
    case 18: scale(0.1f, 0.1f)->SetRotate(270, 0); break;
    case 19: scale(0.01f, 0.01f); break;
    case 20: dir == 0 ? scale(0.4f, 1) : scale(1, 0.4f); break;
    case 21: scale(0.1f, 0.1f)->SetRotate(90, 0); break;
    case 22: Whole()->SetMove((float)(ol - orr) / 2, 0, 0, 0); break;
    case 23: Whole()->SetMove(0, (float)(ob - ot) / 2, 0, 0); break;
    case 24: dir == 0 ? scale(0.01f, 1) : scale(1, 0.01f); break;
    case 25: move(0, sb - ot); break;
    case 26: Whole()->SetMove(0, (float)(ot - ob) / 2, 0, 0); break;
    case 27: dir == 0 ? scale(2.5f, 1) : scale(1, 2.5f); break;
    case 31: Whole()->SetMotion(3, 0, (int)((sb - st) / 3)); break;
    case 32:
        // Clears bits 2 and 3 in the member itself, so later readers of the effect word see them
        // cleared too, and does so before GetMode is called.
        m_dwEffect &= ~(DWORD)0xC;
        Whole()->SetMotion(1, GetMode(), (int)(std::max(ob - ot, sb - st) / 3));
        break;
    case 33: InitLocus_Zoom(); break;
    case 34:
    case 35: InitLocus_Spinner(kind); break;
    case 36: InitLocus_Speed(length); break;
    case 37: Whole(8)->SetScale(0.01f, 1, 1, 1); break;
    case 38:
    {
        const long long a = (sr - sl) / 10;
        // The two halves meet at 0.5 with the same offset a, a tenth of the stage width: on a
        // stage of 3000 that is 300, and the outer half runs between -300 and 300.
        m_loci.AddLocus(0, 0.5f)->SetMove((float)a, 0, 0, 0);
        esLocus* l = m_loci.AddLocus(0, 1.0f);
        l->SetScale(0.2f, 0.2f, 1, 1);
        l->SetMove(-(float)a, 0, (float)a, 0);
        break;
    }
    case 39:
    case 40: InitLocus_WaveOrFlip(kind); break;
    case 41:
    case 42: Whole()->SetMotion(kind == 42 ? 4 : 2, GetMode(), (int)((sb - st) / 2)); break;
    case 43: InitLocus_Throw(); break;
    case 44: scale(0.1f, 0.1f)->SetRotate(-540, 0); break;
    case 45: InitLocus_Linear(); break;
    case 46: Whole()->SetMotion(5, 0, 0); break;
    case 47:
    {
        esLocus* l = scale(2.5f, 0.2f);
        l->SetMove(0, (float)(ob - ot), 0, 0);
        break;
    }
    case 48: Whole()->SetMove(0, (float)((sb - st) + (ob - ot)), 0, (float)(st - ob)); break;
    case 50: Whole()->SetMotion(8, 0, 0); break;
    default: break;
    }
}

void eaEffectBuilder::InitLocus_Linear()
{
    m_loci.AddLocus(0, 0.5f)->SetScale(1.8f, 0.1f, 1, 1);
    // Both segments have the scale 1.8 by 0.1 at their shared bound, 0.5, so the shape does not
    // jump there. The move puts the object's right edge on the stage's left.
    esLocus* l = m_loci.AddLocus(0, 1.0f);
    l->SetMove((float)((long long)m_rcStage.left - m_rcObject.right), 0, 0, 0);
    l->SetScale(1.8f, 0.05f, 1.8f, 0.1f);
}

void eaEffectBuilder::InitLocus_Throw()
{
    const RECT& S = m_rcStage;
    const RECT& O = m_rcObject;
    long long a = (long long)S.right - S.left;
    const long long c0 = ((long long)O.right - S.left) + a / 5;
    // Makes c the run to the stage's right edge, but at least a fifth of the stage width. On a
    // stage from 0 to 1000, an object ending at 900 raises a to 1100, so c is 200 and not 100.
    if (a < c0) a = c0;
    const long long c = a - ((long long)O.right - S.left);
    const long long k = std::max(0LL, a - (((long long)O.right - O.left) - ((long long)O.bottom - O.top)) / 2);
    esLocus* l = m_loci.AddLocus(0, 0.45f);
    l->SetMove((float)(c / 2), 0, 0, 0);
    l->SetRotate(-90, 0);
    l = m_loci.AddLocus(0, 0.6f);
    l->SetRotate(-90, -90);
    l->SetMove((float)(c / 2), 0, (float)(c / 2), 0);
    l = m_loci.AddLocus(0, 1.0f);
    l->SetRotate(-90, -90);
    l->SetMove(-(float)k, 0, (float)c, 0);
}

void eaEffectBuilder::InitLocus_Spinner(int kind)
{
    const RECT& O = m_rcObject;
    const float h = (float)((long long)O.bottom - O.top) / 2;
    esLocus* l = m_loci.AddLocus(0, 0.5f);
    if (kind == 34) l->SetScale(0.2f, 1, 1, 1);
    l->SetMove(0, h, 0, 0);
    l = m_loci.AddLocus(0, 1.0f);
    if (kind == 34) l->SetScale(0.2f, 1, 0.2f, 1);
    l->SetMove((float)((long long)O.right - O.left) * 1.3f, (float)((long long)O.top - O.bottom) * 1.3f, 0, h);
    l->SetRotate(90, 0);
}

void eaEffectBuilder::InitLocus_Zoom()
{
    const RECT& S = m_rcStage;
    const RECT& O = m_rcObject;
    // a and b lead from the object's centre to the stage's. With a stage from 0 to 1000 and an
    // object from 100 to 300, a is 300. At 0.5 the object is there at three times its size, and
    // both segments must agree on that.
    const float a = (float)((long long)S.left + S.right - O.left - O.right) / 2;
    const float b = (float)((long long)S.top + S.bottom - O.top - O.bottom) / 2;
    esLocus* l = m_loci.AddLocus(0, 0.5f);
    l->SetScale(3, 3, 1, 1);
    l->SetMove(a, b, 0, 0);
    l = m_loci.AddLocus(0, 1.0f);
    l->SetScale(0.2f, 0.2f, 3, 3);
    l->SetMove(0, 0, a, b);
}

void eaEffectBuilder::InitLocus_Speed(int length)
{
    const RECT& S = m_rcStage;
    const RECT& O = m_rcObject;
    // The lean takes about 4 parts out of length + 1, so its share shrinks as the effect gets
    // longer: length 39 gives 0.1. For very short lengths the share is held to a half.
    const float b = std::min(0.5f, 4.0f / ((float)length + 1));
    const int dir = GetDirection();
    const float s = dir != 0 ? b : -b;
    const long long toRight = (long long)S.right - O.left, toLeft = (long long)S.left - O.right;
    if (GetMode() == 0)
    {
        const float d = (float)(dir != 0 ? toRight : toLeft);
        m_loci.AddLocus(6, b / 2)->SetShear(s, 0);
        m_loci.AddLocus(6, b)->SetShear(0, s);
        m_loci.AddLocus(6, 1.0f)->SetMove(d, 0, 0, 0);
        return;
    }
    const float d = (float)(dir != 0 ? toLeft : toRight);
    esLocus* l = m_loci.AddLocus(6, b);
    l->SetShear(0, -s);
    l->SetMove(d * b, 0, 0, 0);
    m_loci.AddLocus(6, 1.0f)->SetMove((1 - b) * d, 0, d * b, 0);
}

void eaEffectBuilder::InitLocus_WaveOrFlip(int kind)
{
    const RECT& S = m_rcStage;
    const RECT& O = m_rcObject;
    const int mode = GetMode();
    // Measures from the object's top to the stage bottom when the mode is set, else from the stage
    // top to the object's bottom. At least 800 is passed on.
    const long long b = mode != 0 ? (long long)S.bottom - O.top : (long long)O.bottom - S.top;
    esLocus* l = m_loci.AddLocus(kind == 39 && mode != 0 ? 1 : 0, 1.0f);
    l->SetMotion(kind == 39 ? 6 : 7, mode, (int)std::max(800LL, b));
}
