#pragma once

#include <QString>

// The one id under which the desktop knows Veldran: its desktop entry, its icon and its
// AppStream description are all named after it.
inline const QString kApplicationId = QStringLiteral("org.example.Veldran");

// Tells the platform which desktop entry the running program belongs to and gives every
// window the program's icon. Call it once the application object exists.
void applyDesktopIdentity();
