#include "widgets/menuselection.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>

namespace
{

class SelectionKeeper : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *field = qobject_cast<QLineEdit *>(watched);
        if (!field || event->type() != QEvent::FocusOut ||
            static_cast<QFocusEvent *>(event)->reason() != Qt::MenuBarFocusReason ||
            !field->hasSelectedText())
            return false;
        // Let the field handle the focus change, then give it its selection back.
        const int start = field->selectionStart();
        const int length = int(field->selectedText().size());
        field->removeEventFilter(this);
        QCoreApplication::sendEvent(field, event);
        field->installEventFilter(this);
        field->setSelection(start, length);
        return true;
    }
};

} // namespace

void keepSelectionForMenus(QLineEdit *field)
{
    field->installEventFilter(new SelectionKeeper(field));
}
