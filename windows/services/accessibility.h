#pragma once

#include "game/gamelog.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <initializer_list>

class QAction;
class QLabel;
class QAccessibleInterface;
class QObject;
class QWidget;

// What a screen reader gets of the windows, and the keyboard's way through
// them. Every window names its controls with `describe` and orders them with
// `chainTabOrder`; the board's own widgets get interfaces of their own
// (board/boardaccess.h).
namespace wm::a11y {

// Gives `control` a Russian name for a reader (what it is) and, where the name
// alone does not say it, a description (what it does or holds).
void describe(QWidget* control, const QString& name, const QString& description = {});

// Tab goes through `controls` in this order, front to back, and Shift+Tab back.
void chainTabOrder(std::initializer_list<QWidget*> controls);

// Marks a letter of each menu and menu item for Alt, unless its caption
// marks one already: a word's first letter where it is free in its menu, else
// the first free letter.
void giveMnemonics(const QList<QAction*>& actions);

// Makes the custom widgets readable: the countdown as a quiet text, plain
// containers without their pictures, and what setBoardInterfaces gives. One
// factory for all of them, so that the order they are asked in is this one.
// Runs once, before the first of them is asked about; later calls do nothing.
void installInterfaces();

// The board's own interfaces, asked before every other: the interface of
// `object`, or null when it is none of the board's widgets.
using InterfaceMaker = QAccessibleInterface* (*)(QObject* object);
void setBoardInterfaces(InterfaceMaker maker);

// A picture that says nothing (a background, a frame's look): a reader's tree
// leaves it out, so a reader neither stops at it nor spends a query on it.
void markDecorative(QWidget* picture);

// A label whose text a reader reads when it asks, but which never announces a
// change: the countdown, which would otherwise speak every second.
void makeQuiet(QLabel* label);

// How a reader names an answer slot: its letter and its answer ("A: house").
QString slotName(int slot, const QString& caption);

// An answer's result in words ("Верно: cat — кошка."); with the feedback
// hidden, only whether it was right.
QString spokenResult(const AnsweredQuestion& answered, bool showAnswer);

} // namespace wm::a11y
