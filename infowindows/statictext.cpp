#include "infowindows/statictext.h"

#include <QLabel>
#include <QWidget>

QLabel *addStaticText(QWidget *window, const char *name, const QRect &box, const QString &text,
                      TextStyle style)
{
    auto *label = new QLabel(window);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    QFont font = label->font();
    font.setBold(style == TextStyle::Bold);
    font.setItalic(style == TextStyle::Italic);
    label->setFont(font);
    label->setText(text);
    label->setGeometry(box);
    return label;
}

QLabel *addImageWell(QWidget *window, const char *name, const QRect &box, const QPixmap &picture,
                     const QString &description)
{
    auto *well = new QLabel(window);
    well->setAccessibleName(description);
    well->setObjectName(QString::fromLatin1(name));
    well->setAlignment(Qt::AlignCenter);
    well->setPixmap(picture);
    well->setGeometry(box);
    return well;
}
