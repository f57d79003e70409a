#pragma once
// The media holders: a photo frame (esSegPhoto, 0xA100) and a video (esSegVideo, 0xA030) are
// pictures, a sound (esSegAudio, 0xA040) a circle. Video and sound carry the media file's path
// and their playback options.
//
// Stored form: the photo is a picture. Video and sound store their base (picture, circle), the
// 4 option bytes and the path. Files of sheets before 1.8.2.22 hold one byte in place of the
// options, read and dropped (the options keep their default).
#include "base/zstring.h"
#include "document/scene/elfmedia.h"
#include "document/segments/essegcircel.h"
#include "document/segments/essegimage.h"

const WORD ES_SEG_HOLDER_AUDIO = 0xA040;
// Undo data code of a video's or sound's media file name (the old name).
const WORD ES_UNDO_MEDIA_FILE = 0x0A31;

class esSegPhoto : public esSegImage
{
public:
    esSegPhoto();
    // The picture's points p, p and the crop point, with the code.
    esSegPhoto(zPoint p, WORD code);
    // Corners (left, top) and (right, bottom) and the crop point (0, 0).
    explicit esSegPhoto(const RECT* r);

    ZOBJECT_IDENTITY_DECL(esSegPhoto);

    // With a picture, the picture; an empty frame is tinted and shows its camera button. Then
    // the frame's outline.
    void Draw(esRender* render, tag_DRAWPARAM* dp, const Gdiplus::Matrix* m) override;
    // On a played page: the picture as a brush, a photo area over the frame, then the holder.
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;
    // A square of side min(height / 6, width / 4, 2000) at the frame's top right, inset by a
    // fifth of its side (local coordinates).
    RECT GetCameaButtonRect() const;

private:
    void DrawCameraButton(esRender* render);
};

// What a video and a sound add to their base: the media file's path and the playback options,
// stored after the base, copied from one of the same class, compared and undone alike.
template <class Self, class Base> class esSegMediaOf : public Base
{
public:
    using Base::Base;

    void Serialize(zArchive& ar, esStyleSheet* sheet, WORD flags) override;
    // The base, and from one of the same class its options and path: a copy keeps its film.
    void CopyFrom(const esObject* src, esStyleExchanger* exchanger) override;
    // The base's equality, equal options and path.
    int IsEqual(esObject* other, esStyleSheet* sheet) override;
    void Undo(WORD code, zArchive& out, zArchive& in) override;

    const zwstr& GetFileName() const { return m_strFile; }
    DWORD GetOption() const { return m_option.dwValue; }
    // The media file's name, the old one recorded in the open undo history; 0 when unchanged.
    int SetVideoFileName(const WCHAR* name);

protected:
    // Volume 50, one play, nothing automatic.
    stg_MEDIA_OPTION m_option;
    zwstr m_strFile;
};

class esSegVideo;
class esSegAudio;
extern template class esSegMediaOf<esSegVideo, esSegImage>;
extern template class esSegMediaOf<esSegAudio, esSegCircel>;

class esSegVideo : public esSegMediaOf<esSegVideo, esSegImage>
{
public:
    esSegVideo();
    // Corners (left, top) and (right, bottom), the crop point (0, 0); the path when file is given.
    esSegVideo(const RECT* r, const WCHAR* file);
    // The picture's point constructor; the code is 0xA030 whatever code says.
    esSegVideo(zPoint p, WORD code);

    ZOBJECT_IDENTITY_DECL(esSegVideo);

    // On a played page: the poster as the cover's brush, a video area over the frame (the whole
    // area is the play button when there is a poster), then the holder's outline.
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;
    // The frame made size (document units) from its first corner, recorded in the undo history.
    void Resize(SIZE size, esUndo* undo);
};

class esSegAudio : public esSegMediaOf<esSegAudio, esSegCircel>
{
public:
    esSegAudio();
    // Centre (1500, 1500), radius 1500, angle 0: the rectangle is not used.
    explicit esSegAudio(const RECT* r);
    // The circle at p with radius 0; the code is 0xA040 whatever code says.
    esSegAudio(zPoint p, WORD code);

    ZOBJECT_IDENTITY_DECL(esSegAudio);

    // On a played page: the pen and a sound area over the circle's square, listed for automatic
    // play when its option says so.
    void Load(elfPage* page, elfSubject* subject, tag_DRAWPARAM* dp) override;
};
