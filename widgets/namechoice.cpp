#include "widgets/namechoice.h"

#include <QKeyEvent>

NameChoice::NameChoice(QWidget *parent) : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setMinimumWidth(fontMetrics().averageCharWidth() * 6);
    connect(this, &QComboBox::currentIndexChanged, this, [this] { setToolTip(currentName()); });
}

void NameChoice::setNames(const QStringList &names)
{
    m_names = names;
    showNames();
}

QString NameChoice::currentName() const
{
    return m_names.value(currentIndex());
}

void NameChoice::changeEvent(QEvent *event)
{
    // The elided texts are measured in the box's font.
    if (event->type() == QEvent::FontChange)
        showNames();
    QComboBox::changeEvent(event);
}

void NameChoice::keyPressEvent(QKeyEvent *event)
{
    if (event == QKeySequence::Copy) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void NameChoice::showNames()
{
    const int width = fontMetrics().averageCharWidth() * kShownCharacters;
    for (int index = 0; index < m_names.size(); ++index) {
        const QString &name = m_names[index];
        const QString shown = fontMetrics().elidedText(name, Qt::ElideRight, width);
        if (index < count())
            setItemText(index, shown);
        else
            addItem(shown);
        setItemData(index, name, Qt::ToolTipRole);
        setItemData(index, name, Qt::AccessibleTextRole);
    }
    while (count() > m_names.size())
        removeItem(count() - 1);
    setToolTip(currentName());
}
