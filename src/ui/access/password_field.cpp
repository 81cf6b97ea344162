#include "ui/access/password_field.h"

#include <QLineEdit>

#include "access/password.h"
#include "ui/widgets/focus_colour.h"

namespace solvendix::ui {

QLineEdit* createPasswordField(const QString& objectName, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setEchoMode(QLineEdit::Password);
    // The style's own mask is a bullet. The focus colour still works through the
    // palette, because it is set after the style sheet has polished the field.
    field->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    field->setMaxLength(static_cast<int>(kPasswordFieldLength));
    colourOnFocus(field);
    return field;
}

}  // namespace solvendix::ui
