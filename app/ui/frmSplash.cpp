/*
 * Draws a frameless splash window, centred on the primary screen. The constructor fixes its size
 * and place once, and paintEvent works out the whole picture from that size at each repaint, with
 * no child widgets.
 */
#include "app/ui/frmSplash.h"

#include "platform/AppInfo.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

frmSplash::frmSplash()
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Closing deletes the object, so it must be created with new and not used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString());
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    resize(screen.width() / 2, screen.height() / 3);
    // Needs the new size: on a 1920 by 1080 screen the window is 960 by 360 and lands at (480,
    // 360).
    move(screen.center() - rect().center());
}

void frmSplash::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A twip is 1/1440 inch. At 96 dpi the margins of 180 and 90 twips become 12 and 6 pixels.
    const double twip = logicalDpiX() / 1440.0;
    // The artwork: the product's initials on a band of the main window's colour.
    painter.fillRect(QRect(0, height() / 3, width(), height() / 3), QColor(0x8A, 0xBD, 0xDF));
    QFont art = font();
    art.setPointSize(36);
    art.setBold(true);
    painter.setFont(art);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, height() / 3, width(), height() / 3), Qt::AlignCenter, QStringLiteral("QX"));

    QFont f = font();
    f.setBold(true);
    f.setPointSize(10);
    painter.setFont(f);
    painter.setPen(Qt::black);
    const QString text = AppInfo::productName() + QLatin1Char(' ') + AppInfo::versionSplash();
    const int right = width() - int(180 * twip);
    const int top = int(90 * twip);
    const int w = painter.fontMetrics().horizontalAdvance(text);
    // drawText takes the baseline, so the ascent is added to put the text's top at the margin.
    painter.drawText(right - w, top + painter.fontMetrics().ascent(), text);
}
