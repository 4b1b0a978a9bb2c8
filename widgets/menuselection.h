#pragma once

class QLineEdit;

// When the keyboard moves into the menu bar (Alt and a menu's letter), Qt takes the
// selection out of the line edit it leaves, so Cut, Copy and Clear in the Edit menu
// would find nothing to act on. After this call the field keeps its selection when the
// focus goes to the menus.
void keepSelectionForMenus(QLineEdit *field);
