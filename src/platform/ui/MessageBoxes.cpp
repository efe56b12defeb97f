/*
 * Turns a Messages::Message into a modal QMessageBox, then turns the pressed button back into a
 * Messages::Button. installWidgetMessages makes showMessageBox the handler behind Messages. Both
 * directions of the button mapping go through the one kButtons table.
 */
#include "platform/ui/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

namespace {

QMessageBox::Icon boxIcon(Messages::Icon icon)
{
    switch (icon) {
    case Messages::Icon::None: return QMessageBox::NoIcon;
    case Messages::Icon::Information: return QMessageBox::Information;
    case Messages::Icon::Warning: return QMessageBox::Warning;
    case Messages::Icon::Question: return QMessageBox::Question;
    // Error and Stop both get the critical icon.
    case Messages::Icon::Error:
    case Messages::Icon::Stop: return QMessageBox::Critical;
    }
    // Reached only for a value outside the enumerators.
    return QMessageBox::NoIcon;
}

struct ButtonPair {
    Messages::Button ours;
    QMessageBox::StandardButton box;
};

constexpr ButtonPair kButtons[] = {
    {Messages::Yes, QMessageBox::Yes},
    {Messages::No, QMessageBox::No},
    {Messages::Ok, QMessageBox::Ok},
    {Messages::Cancel, QMessageBox::Cancel},
};

QMessageBox::StandardButton boxButton(Messages::Button b)
{
    for (const auto &pair : kButtons) {
        if (pair.ours == b) { return pair.box; }
    }
    // A default that is not in the table falls back to Ok.
    return QMessageBox::Ok;
}

} // namespace

Messages::Button showMessageBox(const Messages::Message &m)
{
    QMessageBox box(boxIcon(m.icon),
                    m.title.isEmpty() ? QApplication::applicationDisplayName() : m.title, m.text,
                    QMessageBox::NoButton, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);   // names and codes typed by users are never read as markup
    for (const auto &pair : kButtons) {
        // buttons is a bit set: Yes|No adds exactly the Yes and No buttons.
        if (m.buttons & pair.ours) { box.addButton(pair.box); }
    }
    box.setDefaultButton(boxButton(m.defaultButton));
    const int clicked = box.exec();
    // exec answers the StandardButton pressed, which is mapped back through the same table.
    for (const auto &pair : kButtons) {
        if (clicked == pair.box) { return pair.ours; }
    }
    // Closed with Escape or the window's close button: Cancel or No when offered.
    if (m.buttons & Messages::Cancel) { return Messages::Cancel; }
    // Example: Yes|No closed without an answer gives No; Ok alone gives Ok.
    if (m.buttons & Messages::No) { return Messages::No; }
    return Messages::Ok;
}

void installWidgetMessages()
{
    Messages::setHandler(showMessageBox);
}
