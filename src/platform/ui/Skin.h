#pragma once
// The one look of the program: Fusion with a calm blue-grey palette on the application, and the
// window font. Every window is handed to MySkin->apply() right after it is created.
#include <QColor>

class QWidget;

class Skin {
public:
    // Sets the style and palette on the application; later calls do nothing.
    void activate();
    bool isActive() const { return m_active; }
    // Gives `window` the program's font (a Tahoma-like sans, 9 pt).
    void apply(QWidget *window) const;

    // Colours windows use for their own painted parts.
    static QColor titleStrip();      // dark blue-grey strip behind a dialog's title
    static QColor dialogBackground();
    static QColor workspace();       // behind the MDI children

private:
    bool m_active = false;
};

extern Skin *MySkin;
