#pragma once
// A window opened as an MDI child, as every family's window opens: maximised in its frame, freed
// when closed, and its frame goes with it however it closes (its own Escape or leave button as
// well as the frame's close box).
class QMdiArea;
class QMdiSubWindow;
class QWidget;

QMdiSubWindow *openMdiChild(QMdiArea &area, QWidget *window);
