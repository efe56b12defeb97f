/*
 * Shows a frameless start-up window of fixed size, centred on the screen. The product name sits at
 * the upper left and a credit line at the lower right. paintEvent draws the background behind both
 * labels.
 */
#include "shell/frmSplash.h"

#include "platform/ui/Dialogs.h"

#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPainter>

TFrSplsh::TFrSplsh(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setFixedSize(499, 309);

    Judul = new QLabel(QStringLiteral("Kelvora"), this);
    QFont titleFont(QStringLiteral("Arial"));
    titleFont.setPixelSize(21);
    titleFont.setBold(true);
    Judul->setFont(titleFont);
    Judul->setStyleSheet(QStringLiteral("color: yellow;"));
    // A hard dark-red shadow, offset 2 px right and 2 px down with no blur, behind the yellow
    // title.
    auto *shadow = new QGraphicsDropShadowEffect(Judul);
    shadow->setColor(QColor(0x80, 0x00, 0x00));
    shadow->setOffset(2, 2);
    shadow->setBlurRadius(0);
    Judul->setGraphicsEffect(shadow);
    Judul->adjustSize();
    Judul->move(24, 20);

    Kredit = new QLabel(QStringLiteral("Stok · Dagang · Produksi"), this);
    QFont creditFont(QStringLiteral("Arial"));
    creditFont.setPixelSize(11);
    Kredit->setFont(creditFont);
    Kredit->setStyleSheet(QStringLiteral("color: purple;"));
    Kredit->adjustSize();
    // Placed after adjustSize, so the label's own size is known. It ends 14 px from the right edge
    // and 10 px from the bottom.
    Kredit->move(width() - Kredit->width() - 14, height() - Kredit->height() - 10);

    centerOnScreen(*this);
}

void TFrSplsh::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A diagonal gradient from dark blue at the top left to pale at the bottom right.
    QLinearGradient gradient(rect().topLeft(), rect().bottomRight());
    gradient.setColorAt(0.0, QColor(0x17, 0x2a, 0x45));
    gradient.setColorAt(0.55, QColor(0x5d, 0x7a, 0x9c));
    gradient.setColorAt(1.0, QColor(0xe3, 0xe6, 0xf2));
    p.fillRect(rect(), gradient);
    p.setPen(QColor(0xff, 0xff, 0xff, 60));
    // adjusted(0, 0, -1, -1) keeps the right and bottom edges of the translucent border inside the
    // widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
