#include "platform/ui/ProgramIcon.h"

#include "platform/ui/ProgramFont.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

// The letters "QX" in white on a rounded square of deep blue, drawn for each size.
QPixmap drawn(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF square(0.5, 0.5, size - 1.0, size - 1.0);
    const qreal corner = size / 6.0;
    p.setPen(QPen(QColor(0x0E, 0x2A, 0x47), size >= 32 ? 2.0 : 1.0));
    p.setBrush(QColor(0x1F, 0x4E, 0x79));
    p.drawRoundedRect(square, corner, corner);
    QFont font = ProgramFont();
    font.setBold(true);
    font.setPixelSize(std::max(6, size * 9 / 16));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(square, Qt::AlignCenter, QStringLiteral("QX"));
    return picture;
}

}  // namespace

QIcon ProgramIcon()
{
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128})
        icon.addPixmap(drawn(size));
    return icon;
}

void UseProgramIcon() { QApplication::setWindowIcon(ProgramIcon()); }
