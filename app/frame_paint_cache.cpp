#include "app/frame_paint_cache.h"

#include <QColor>
#include <QGroupBox>
#include <QPainter>
#include <QPalette>
#include <QRect>
#include <QStyle>
#include <vector>

FramePaintCache::Look FramePaintCache::LookOf(const QGroupBox& box) {
    return {box.size(),
            box.title(),
            box.font(),
            box.palette().cacheKey(),
            box.style(),
            box.isEnabled(),
            box.isActiveWindow(),
            box.isFlat(),
            static_cast<int>(box.alignment()),
            box.devicePixelRatioF()};
}

bool FramePaintCache::Covers(const QGroupBox& box, const QRegion& region) const {
    if (!Knows(box)) return false;
    // The exact pixels are device pixels: each logical one is scale² of them.
    QRegion device;
    for (const QRect& r : region)
        device += QRect(r.x() * scale_, r.y() * scale_, r.width() * scale_, r.height() * scale_);
    return device.subtracted(exact_).isEmpty();
}

bool FramePaintCache::Paint(QGroupBox& box, const QRegion& region) const {
    if (!Covers(box, region)) return false;
    QPainter painter(&box);
    painter.setClipRegion(region);
    painter.drawImage(0, 0, image_);
    return true;
}

namespace {

// The box drawn alone over an opaque backdrop, in the format of an opaque
// window's backing store.
QImage DrawnOver(QGroupBox& box, const QColor& backdrop, int scale) {
    QImage image(box.size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(backdrop);
    box.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

QImage LaidOver(const QImage& alone, const QColor& backdrop) {
    QImage image(alone.size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(alone.devicePixelRatio());
    image.fill(backdrop);
    QPainter painter(&image);
    painter.drawImage(0, 0, alone);
    return image;
}

}  // namespace

void FramePaintCache::Learn(QGroupBox& box) {
    known_ = false;
    image_ = QImage();
    exact_ = QRegion();
    // A whole number of device pixels to each logical one, or nothing: at
    // a fractional ratio a logical region has no exact device outline.
    const qreal ratio = box.devicePixelRatioF();
    const int scale = qRound(ratio);
    if (box.isCheckable() || box.size().isEmpty() || scale < 1 || ratio != scale) return;

    QImage alone(box.size() * scale, QImage::Format_ARGB32_Premultiplied);
    alone.setDevicePixelRatio(scale);
    alone.fill(Qt::transparent);
    // The box alone: no background beneath, no children above.
    box.render(&alone, QPoint(), QRegion(), QWidget::RenderFlags());

    const int width = alone.width();
    const int height = alone.height();
    std::vector<bool> exact(static_cast<std::size_t>(width) * static_cast<std::size_t>(height),
                            true);
    for (const QColor& backdrop :
         {box.palette().color(box.backgroundRole()), QColor(Qt::black), QColor(Qt::white)}) {
        const QImage direct = DrawnOver(box, backdrop, scale);
        const QImage laid = LaidOver(alone, backdrop);
        for (int y = 0; y < height; ++y) {
            const auto* d = reinterpret_cast<const QRgb*>(direct.constScanLine(y));
            const auto* l = reinterpret_cast<const QRgb*>(laid.constScanLine(y));
            for (int x = 0; x < width; ++x) {
                if (d[x] != l[x]) exact[static_cast<std::size_t>(y) * width + x] = false;
            }
        }
    }
    // The exact pixels, by runs along each row.
    QRegion region;
    for (int y = 0; y < height; ++y) {
        int x = 0;
        while (x < width) {
            const auto at = static_cast<std::size_t>(y) * width;
            if (!exact[at + x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width && exact[at + x]) ++x;
            region += QRect(start, y, x - start, 1);
        }
    }
    image_ = alone;
    exact_ = region;
    scale_ = scale;
    look_ = LookOf(box);
    known_ = true;
}
