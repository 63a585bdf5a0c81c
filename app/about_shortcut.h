// The one key of the window's menu: A with the Control key runs File >
// About. Decided here for the menu item and for the edits, which leave
// this key to the menu.
#pragma once

#include <QKeyCombination>
#include <QtGlobal>

#ifdef Q_OS_MACOS
// On macOS Qt's ControlModifier is the Command key (Command+A stays select
// all there); the Control key is Qt's MetaModifier.
inline constexpr QKeyCombination kAboutShortcut(Qt::MetaModifier, Qt::Key_A);
#else
inline constexpr QKeyCombination kAboutShortcut(Qt::ControlModifier, Qt::Key_A);
#endif
