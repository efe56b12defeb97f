#include "platform/ui/MdiChild.h"

#include <QMdiArea>
#include <QMdiSubWindow>

QMdiSubWindow *openMdiChild(QMdiArea &area, QWidget *window)
{
    window->setAttribute(Qt::WA_DeleteOnClose);
    QMdiSubWindow *frame = area.addSubWindow(window);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    // A window that closed itself is freed inside a frame that would stay behind, empty. Once the
    // window is gone the frame closes too; a frame closed by its own box is no longer visible.
    QObject::connect(
        window, &QObject::destroyed, frame, [frame] {
            if (frame->isVisible()) { frame->close(); }
        },
        Qt::QueuedConnection);
    frame->showMaximized();
    return frame;
}
