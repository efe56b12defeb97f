/*
 * Holds the program's single look. activate installs a Fusion-based proxy style and a fixed
 * palette on the whole application once, apply sets the window font on one window, and the static
 * colours serve windows' own painting. MySkin points at a default Skin object that lives for the
 * whole program.
 */
#include "platform/ui/Skin.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

namespace {

// Fusion, with "*" for each hidden character of a password edit.
class KelvoraStyle : public QProxyStyle {
public:
    KelvoraStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Every password edit shows '*' for each hidden character; all other hints come from
        // Fusion.
        if (hint == SH_LineEdit_PasswordCharacter) { return u'*'; }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QPalette bluegreyPalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(0xdd, 0xe4, 0xec));
    p.setColor(QPalette::WindowText, QColor(0x1f, 0x2a, 0x36));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xee, 0xf2, 0xf7));
    p.setColor(QPalette::Text, QColor(0x1f, 0x2a, 0x36));
    p.setColor(QPalette::Button, QColor(0xcd, 0xd7, 0xe2));
    p.setColor(QPalette::ButtonText, QColor(0x1f, 0x2a, 0x36));
    p.setColor(QPalette::Highlight, QColor(0x3f, 0x6a, 0x96));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(0xfb, 0xf8, 0xe6));
    p.setColor(QPalette::ToolTipText, QColor(0x1f, 0x2a, 0x36));
    // The disabled colours are set after the role-wide ones, which set every colour group and
    // would otherwise overwrite them.
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x8a, 0x94, 0x9f));
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x8a, 0x94, 0x9f));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x8a, 0x94, 0x9f));
    return p;
}

QFont windowFont()
{
    QFont f;
    // Families are tried in this order, and the first one installed is used.
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Verdana"),
                   QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    f.setPointSize(9);
    return f;
}

Skin defaultSkin;

} // namespace

Skin *MySkin = &defaultSkin;

void Skin::activate()
{
    // The application owns the style it is given; the guard keeps a second call from installing
    // another.
    if (m_active) { return; }
    QApplication::setStyle(new KelvoraStyle);
    QApplication::setPalette(bluegreyPalette());
    m_active = true;
}

void Skin::apply(QWidget *window) const
{
    window->setFont(windowFont());
}

QColor Skin::titleStrip() { return QColor(0x4a, 0x65, 0x82); }
QColor Skin::dialogBackground() { return QColor(0xa9, 0xb8, 0xc9); }
QColor Skin::workspace() { return QColor(0x1b, 0x22, 0x2c); }
