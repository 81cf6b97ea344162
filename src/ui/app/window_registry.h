#pragma once
// The program's windows by class name. The main menu enables an entry only when
// its window is listed here, so a new window is connected by one line in
// window_registry.cpp:
//
//     {"TForm_Kasse", createWindow<TForm_Kasse>},
//
// Every window is a QDialog constructed as `Window(const AppContext&, QWidget* parent)`.
// The main window creates each one when it is first needed, keeps it (as its Qt
// child) until the program ends and opens it modally with exec().

#include <QDialog>
#include <QString>

#include "ui/app/app_context.h"

namespace solvendix::ui {

using WindowFactory = QDialog* (*)(const AppContext& context, QWidget* parent);

template <class Window>
QDialog* createWindow(const AppContext& context, QWidget* parent) {
    return new Window(context, parent);  // owned by `parent`
}

// The factory of a window class, or nullptr when the window does not exist yet.
WindowFactory windowFactory(const QString& className);

}  // namespace solvendix::ui
