#include "widgets/comboboxname.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>

namespace
{

class NamedComboBox : public QAccessibleWidget
{
public:
    explicit NamedComboBox(QComboBox *box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && !widget()->accessibleName().isEmpty())
            return widget()->accessibleName();
        if (kind == QAccessible::Name)
            return comboBox()->currentText();
        // The whole text where the box shows it shortened (namechoice.h).
        if (kind == QAccessible::Value) {
            const QVariant whole = comboBox()->currentData(Qt::AccessibleTextRole);
            return whole.isValid() ? whole.toString() : comboBox()->currentText();
        }
        return QAccessibleWidget::text(kind);
    }

    // The list of entries, as Qt's own combo box offers it.
    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(comboBox()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child && child->object() == comboBox()->view() ? 0 : -1;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString &action) override
    {
        if (action == showMenuAction() || action == pressAction())
            comboBox()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QComboBox *comboBox() const { return static_cast<QComboBox *>(widget()); }
};

QAccessibleInterface *namedComboBoxes(const QString &className, QObject *object)
{
    auto *box = qobject_cast<QComboBox *>(object);
    // Chosen for every plain combo box, since an interface is made once, possibly before
    // the box has its name; one without a name keeps Qt's way.
    if (className == QLatin1String("QComboBox") && box && !box->isEditable())
        return new NamedComboBox(box);
    return nullptr;
}

} // namespace

void presentComboBoxesByName()
{
    static const bool installed = [] {
        QAccessible::installFactory(namedComboBoxes);
        return true;
    }();
    Q_UNUSED(installed);
}
