/*
 * Checks the focus helpers on a real form: yellow colouring while a field holds the focus, the
 * variants tied to whether save is shown, Enter moving along a field list, and a grid that hands
 * its focus on when short. Each test builds a fresh Form, attaches one helper, then shows the
 * window and waits until it is active, because only the active window delivers focus events.
 * Results are read back through hasFocus and the Base palette colour.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "ui/widgets/date_field.h"
#include "ui/widgets/enter_moves_on.h"
#include "ui/widgets/focus_colour.h"
#include "ui/widgets/grid_focus_guard.h"

using namespace solvendix::ui;

namespace {

// A small form: three fields, a save button and a "neu" button.
struct Form {
    // addWidget reparents each widget to window, which then deletes the parentless widgets created
    // below.
    Form() {
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second),
                           static_cast<QWidget*>(third), static_cast<QWidget*>(save),
                           static_cast<QWidget*>(newButton), static_cast<QWidget*>(grid)})
            layout->addWidget(w);
    }
    bool show() {
        window.show();
        return QTest::qWaitForWindowActive(&window);
    }

    QWidget window;
    QLineEdit* first = new QLineEdit;
    QComboBox* second = new QComboBox;
    DateField* third = new DateField(0.5);
    QPushButton* save = new QPushButton(QStringLiteral("speichern"));
    QPushButton* newButton = new QPushButton(QStringLiteral("neu"));
    QTableView* grid = new QTableView;
};

// Pure yellow in the Base role is what these tests take as the focus colour.
bool isYellow(const QWidget* w) { return w->palette().color(QPalette::Base) == QColor(255, 255, 0); }

}  // namespace

class WidgetsFocusTest : public QObject {
    Q_OBJECT

private slots:
    void plainColouringFollowsTheFocus() {
        Form form;
        for (QWidget* field : {static_cast<QWidget*>(form.first), static_cast<QWidget*>(form.second),
                               static_cast<QWidget*>(form.third)})
            colourOnFocus(field);
        QVERIFY(form.show());
        // Read from the second field because the first may take the focus when the window shows
        // and already be yellow.
        const QColor normal = form.second->palette().color(QPalette::Base);
        QVERIFY(normal != QColor(255, 255, 0));

        for (QWidget* field : {static_cast<QWidget*>(form.first), static_cast<QWidget*>(form.second),
                               static_cast<QWidget*>(form.third)}) {
            field->setFocus();
            QVERIFY(isYellow(field));
            // newButton has no helper attached, so focusing it only takes the focus away; the
            // palette must then match the starting colour exactly.
            form.newButton->setFocus();
            QVERIFY(!isYellow(field));
            QCOMPARE(field->palette().color(QPalette::Base), normal);
        }
    }

    void whileEditingColoursOnlyWhenSaveIsShown() {
        Form form;
        colourOnFocusWhileEditing(form.first, form.save);
        // Hidden before showing, so the field first gets the focus while save is not visible.
        form.save->hide();
        QVERIFY(form.show());
        form.first->setFocus();
        QVERIFY(form.first->hasFocus());
        QVERIFY(!isYellow(form.first));

        // The field is left and entered again after save appears, so the colour is judged on a
        // fresh focus-in.
        form.newButton->setFocus();
        form.save->show();
        form.first->setFocus();
        QVERIFY(isYellow(form.first));
    }

    void entryStateOnlyPassesTheFocusOnOutsideTheEntryState() {
        Form form;
        // While save is hidden, focusing the field hands the focus straight on to newButton.
        colourOnFocusInEntryState(form.first, form.save, form.newButton);
        form.save->hide();
        QVERIFY(form.show());
        form.first->setFocus();
        QVERIFY(form.newButton->hasFocus());
        QVERIFY(!isYellow(form.first));

        form.save->show();
        form.first->setFocus();
        QVERIFY(form.first->hasFocus());
        QVERIFY(isYellow(form.first));
    }

    void enterMovesThroughTheFieldsToSaveOrBackToTheStart() {
        Form form;
        // Enter steps through the listed fields in order; from the last it goes to save, or back
        // to the first field while save is disabled.
        enterMovesOn({form.first, form.second, form.third}, form.save);
        QVERIFY(form.show());
        form.first->setFocus();
        QTest::keyClick(form.first, Qt::Key_Return);
        QVERIFY(form.second->hasFocus());
        QTest::keyClick(form.second, Qt::Key_Enter);
        QVERIFY(form.third->hasFocus());
        // Sent to whatever holds the focus, which can be a child inside the DateField rather than
        // the field object.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(form.save->hasFocus());

        form.save->setEnabled(false);
        form.third->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(form.first->hasFocus());
    }

    void enterMovesOnlyWhileSaveIsShownInThatVariant() {
        Form form;
        enterMovesOnWhileEditing({form.first, form.second}, form.save);
        int returnsSeen = 0;
        // Counts Enter presses the line edit itself receives, telling passed-through keys from
        // swallowed ones.
        connect(form.first, &QLineEdit::returnPressed, [&] { ++returnsSeen; });
        form.save->hide();
        QVERIFY(form.show());
        form.first->setFocus();
        QTest::keyClick(form.first, Qt::Key_Return);
        QVERIFY(form.first->hasFocus());
        QCOMPARE(returnsSeen, 1);  // Enter reached the field as usual

        form.save->show();
        QTest::keyClick(form.first, Qt::Key_Return);
        QVERIFY(form.second->hasFocus());
        QCOMPARE(returnsSeen, 1);  // swallowed
    }

    void smallGridPassesTheFocusOn() {
        Form form;
        // At height 200 the grid keeps the focus; at 60 it passes it to the first field.
        guardGridFocus(form.grid, 60, form.first);
        form.grid->setFixedHeight(200);
        QVERIFY(form.show());
        form.grid->setFocus();
        QVERIFY(form.grid->hasFocus());

        // Focus leaves before the shrink so the next setFocus is a new focus-in at the new height.
        form.newButton->setFocus();
        form.grid->setFixedHeight(60);
        QTRY_COMPARE(form.grid->height(), 60);
        form.grid->setFocus();
        QVERIFY(form.first->hasFocus());
    }
};

QTEST_MAIN(WidgetsFocusTest)
#include "widgets_focus_test.moc"
