#pragma once

#include <QComboBox>

// A choice among the user's names, such as a details window's reference row: a combo box
// that stays narrow however long a name is. A name longer than about kShownCharacters
// characters shows elided; the whole name is the item's tool tip (as plain text, see
// plaintext.h) and what assistive technology reads, and the box's tool tip while chosen.
// Where the room is short, the box gives way down to a few characters.
class NameChoice : public QComboBox
{
    Q_OBJECT

public:
    static constexpr int kShownCharacters = 30;

    explicit NameChoice(QWidget *parent = nullptr);

    // Shows `names` as the items, in order; an item that exists keeps its place, so the
    // current choice stays.
    void setNames(const QStringList &names);
    // The whole name of the current item.
    QString currentName() const;

protected:
    void changeEvent(QEvent *event) override;
    // Copy is the window's: the box would take the key's letter as the start of a name.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showNames();

    QStringList m_names;
};
