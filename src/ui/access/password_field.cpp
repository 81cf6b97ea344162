#include "ui/access/password_field.h"

#include <QLineEdit>

#include "access/password.h"
#include "ui/widgets/focus_colour.h"

namespace solvendix::ui {

QLineEdit* createPasswordField(const QString& objectName, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setEchoMode(QLineEdit::Password);
    field->setMaxLength(static_cast<int>(kPasswordFieldLength));
    colourOnFocus(field);
    return field;
}

}  // namespace solvendix::ui
