#include "pictures.h"

#include "lookstyle.h"

#include <QImage>
#include <QResource>
#include <utility>

namespace {

// The pictures are kept as plain pixels, row after row, 8 bits a channel
// (tools/make-art.sh makes them): taken as they lie in the program, with no
// image decoder and no image format plugin to look up. The resources are
// stored uncompressed, so the data stays where it is for the program's life.
QPixmap picture(const char* path, QSize size, QImage::Format format, qreal ratio = 1) {
    const QByteArray pixels = QResource(path).uncompressedData();
    const qsizetype bytesPerLine =
        qsizetype(size.width()) * QImage::toPixelFormat(format).bitsPerPixel() / 8;
    if (pixels.size() != bytesPerLine * size.height()) {
        return {};
    }
    QPixmap pixmap = QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(pixels.constData()),
                                               size.width(), size.height(), bytesPerLine, format));
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

} // namespace

QIcon programIcon() {
    QIcon icon;
    for (const auto& [path, side] :
         {std::pair{":/pellucor-16.rgba", 16}, std::pair{":/pellucor-32.rgba", 32},
          std::pair{":/pellucor-64.rgba", 64}}) {
        icon.addPixmap(picture(path, {side, side}, QImage::Format_RGBA8888));
    }
    return icon;
}

QPixmap emblem(qreal ratio) {
    const QSize size = pixelPlace(screen::look::lookOf(screen::Control::Image1).place).size();
    return ratio > 1 ? picture(":/emblem@2x.rgb", size * 2, QImage::Format_RGB888, 2)
                     : picture(":/emblem.rgb", size, QImage::Format_RGB888);
}
