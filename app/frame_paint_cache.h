// A group box's own painting, kept as an image. Qt repaints a group box
// under any control over its inside that changes, caption and frame
// included, though the box looks just as before; the box can then copy the
// changed part from the image instead of drawing itself again. The box
// makes the image after its first such repaint, when the program is idle.
//
// Only pixels the copy gives exactly as drawing would are copied: the box
// is drawn once alone onto a transparent image, and once directly onto
// each of three opaque backdrops (its own background colour, black and
// white); where laying the image over each backdrop gives the direct
// drawing to the bit, the image is used, and elsewhere the box draws. The
// image is trusted only while the box looks as it did then: the same size,
// caption, font, palette, style, enabled and active state, and pixel ratio.
#pragma once

#include <QFont>
#include <QImage>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QtGlobal>

class QGroupBox;
class QStyle;

class FramePaintCache {
public:
    // Whether the box as it looks now is in the image.
    bool Knows(const QGroupBox& box) const { return known_ && look_ == LookOf(box); }

    // Whether a repaint of this region can be copied from the image.
    bool Covers(const QGroupBox& box, const QRegion& region) const;

    // Copies the region from the image onto the box; false, painting
    // nothing, where it cannot.
    bool Paint(QGroupBox& box, const QRegion& region) const;

    // Draws the box into the image and finds where copying is exact. Learns
    // nothing for a checkable box, whose check box reacts to the pointer,
    // or at a fractional device pixel ratio.
    void Learn(QGroupBox& box);

private:
    struct Look {
        QSize size;
        QString title;
        QFont font;
        qint64 palette = 0;
        const QStyle* style = nullptr;
        bool enabled = false;
        bool active = false;
        bool flat = false;
        int alignment = 0;
        qreal devicePixelRatio = 1;
        bool operator==(const Look&) const = default;
    };
    static Look LookOf(const QGroupBox& box);

    bool known_ = false;
    Look look_;
    QImage image_;
    QRegion exact_;  // in the image's device pixels
    int scale_ = 1;  // device pixels to a logical one
};
