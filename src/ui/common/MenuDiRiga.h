#pragma once

class QAbstractItemView;
class QString;
class QToolButton;

// A grid's row menu (right button, Menu key) also as a button under the grid,
// on the right. A menu that only a click or a key inside the grid opens is out
// of reach of a screen reader or an automation tool; a named button is not.
// The button asks the grid for its menu at the current row, so each window
// keeps one menu. Call it once the grid sits in its layout (or splitter).
QToolButton* offriMenuDiRiga(QAbstractItemView* griglia, const QString& descrizione);
