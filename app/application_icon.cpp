// The application icon (application_icon.h) from the raw pixels stored as
// resources, with no image decoder.
#include "app/application_icon.h"

#include <QPixmap>
#include <QResource>
#include <QString>

// The images are kept as raw RGBA bytes, row by row: decoding a PNG would
// make Qt load and ask every image-format plugin installed (gif, ico, jpeg,
// ...) whether it reads PNG before its own reader gets the file, costing
// start-up a few milliseconds for nothing. tools/make-icons writes them from
// the PNGs, and a test holds them equal.
QImage ApplicationIconImage(int size) {
    const QResource resource(QStringLiteral(":/MAINICON/%1.rgba").arg(size));
    if (!resource.isValid()) return {};
    const QByteArray bytes = resource.uncompressedData();
    const qsizetype rowBytes = qsizetype{size} * 4;
    if (bytes.size() != rowBytes * size) return {};
    const QImage raw(reinterpret_cast<const uchar*>(bytes.constData()), size, size, rowBytes,
                     QImage::Format_RGBA8888);
    // The format a PNG with an alpha channel decodes to, so that the window
    // system gets the same pixels as from the PNG; the conversion copies.
    return raw.convertToFormat(QImage::Format_ARGB32);
}

QIcon ApplicationIcon() {
    QIcon icon;
    for (const int size : kApplicationIconSizes) {
        const QImage image = ApplicationIconImage(size);
        if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}
