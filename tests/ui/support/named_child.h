#pragma once
// A window's control by its object name; a test cannot go on without it, so a
// missing one ends the test run with its name.

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace solvendix::ui::testing {

template <class T>
T* namedChild(const QObject& parent, const QString& name) {
    T* found = parent.findChild<T*>(name);
    if (found == nullptr) qFatal("no control %s", qPrintable(name));
    return found;
}

template <class T>
T* namedChild(const QObject& parent, const char* name) {
    return namedChild<T>(parent, QString::fromUtf8(name));
}

}  // namespace solvendix::ui::testing
