// The one key of the window's menu: the table's About key with the Control
// key runs File > About. Decided here for the menu item and for the edits,
// which leave this key to the menu.
#pragma once

#include <QKeyCombination>
#include <QtGlobal>

#include "layout/control_table.h"

// Qt's codes of the letter keys are the upper-case letters' own.
static_assert(layout::kAboutKey >= 'A' && layout::kAboutKey <= 'Z', "the About key is a letter");
inline constexpr Qt::Key kAboutKeyCode = static_cast<Qt::Key>(layout::kAboutKey);

#ifdef Q_OS_MACOS
// On macOS Qt's ControlModifier is the Command key (Command+A stays select
// all there); the Control key is Qt's MetaModifier.
inline constexpr QKeyCombination kAboutShortcut(Qt::MetaModifier, kAboutKeyCode);
#else
inline constexpr QKeyCombination kAboutShortcut(Qt::ControlModifier, kAboutKeyCode);
#endif
