#include "printing/pagesetupcodec.h"

#include <QPageSize>
#include <QTest>

namespace
{

// A readable text from its four lines after the version line, so each bad text below
// differs from a good one in a single place.
QString setupText(const QString &page, const QString &orientation = "orientation portrait",
                  const QString &margins = "margins mm 10 10 10 10",
                  const QString &mode = "mode standard",
                  const QString &version = "veldran-page-setup 1")
{
    return QStringList{version, page, orientation, margins, mode}.join('\n');
}

} // namespace

class PageSetupCodecTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void everyStandardSizeKeepsItsId();
    void unreadable_data();
    void unreadable();
    void truncatedTextNeverReads();
    void invalidLayoutGivesEmptyText();
};

void PageSetupCodecTest::roundTrip_data()
{
    QTest::addColumn<QPageLayout>("layout");

    QTest::newRow("A4 portrait, millimetres")
        << QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(10, 12.5, 10, 12.5), QPageLayout::Millimeter);
    QTest::newRow("Letter landscape, inches")
        << QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape,
                       QMarginsF(1, 0.5, 0.75, 0.25), QPageLayout::Inch);
    QTest::newRow("custom millimetre page, points")
        << QPageLayout(QPageSize(QSizeF(150, 100), QPageSize::Millimeter), QPageLayout::Portrait,
                       QMarginsF(36, 18, 36, 18), QPageLayout::Point);
    // Read back loosely it would turn into Letter.
    QTest::newRow("custom page a hair off Letter stays custom") << QPageLayout(
        QPageSize(QSizeF(8.5, 11.01), QPageSize::Inch, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
    QTest::newRow("margins that have no short decimal form")
        << QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Landscape,
                       QMarginsF(1.0 / 3, 0.1, 25.4, 7.777777777777), QPageLayout::Millimeter);
    QTest::newRow("didot margins on B5")
        << QPageLayout(QPageSize(QPageSize::B5), QPageLayout::Portrait, QMarginsF(20, 30, 20, 30),
                       QPageLayout::Didot);

    QPageLayout fullPage(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(),
                         QPageLayout::Point);
    fullPage.setMode(QPageLayout::FullPageMode);
    QTest::newRow("A5 landscape, whole sheet, no margins") << fullPage;
}

void PageSetupCodecTest::roundTrip()
{
    QFETCH(QPageLayout, layout);

    const QString text = toSetupString(layout);
    bool ok = false;
    const QPageLayout back = fromSetupString(text, &ok);

    QVERIFY(ok);
    QVERIFY(back.isValid());
    QCOMPARE(back.pageSize().id(), layout.pageSize().id());
    QCOMPARE(back.pageSize().definitionSize(), layout.pageSize().definitionSize());
    QCOMPARE(back.pageSize().definitionUnits(), layout.pageSize().definitionUnits());
    QCOMPARE(back.orientation(), layout.orientation());
    QCOMPARE(back.units(), layout.units());
    QCOMPARE(back.mode(), layout.mode());
    QCOMPARE(back.margins(), layout.margins());
    QVERIFY(back.isEquivalentTo(layout));
    // Exactly the same numbers, not just close ones: the text reads back to itself.
    QCOMPARE(toSetupString(back), text);
}

void PageSetupCodecTest::everyStandardSizeKeepsItsId()
{
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto sizeId = QPageSize::PageSizeId(id);
        if (sizeId == QPageSize::Custom)
            continue;
        const QPageLayout layout(QPageSize(sizeId), QPageLayout::Portrait, QMarginsF());
        QVERIFY2(fromSetupString(toSetupString(layout)).pageSize().id() == sizeId,
                 qPrintable(QPageSize::key(sizeId)));
    }
}

void PageSetupCodecTest::unreadable_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << QString();
    QTest::newRow("prose") << "portrait A4 please";
    QTest::newRow("control bytes") << QString::fromLatin1("\x01\x02\xff\x7f\n\n\n\n");
    QTest::newRow("later version")
        << setupText("page A4", "orientation portrait", "margins mm 10 10 10 10", "mode standard",
                     "veldran-page-setup 2");
    QTest::newRow("one line too many") << setupText("page A4") + "\nextra";
    QTest::newRow("lines swapped") << setupText("orientation portrait", "page A4");
    QTest::newRow("unknown page") << setupText("page A99");
    QTest::newRow("custom key is no standard page") << setupText("page Custom");
    QTest::newRow("custom page without unit") << setupText("page custom 100 150");
    QTest::newRow("custom page of zero width") << setupText("page custom mm 0 150");
    QTest::newRow("custom page of negative height") << setupText("page custom mm 100 -150");
    QTest::newRow("custom page a kilometre long") << setupText("page custom mm 100 1e6");
    QTest::newRow("custom page not a number") << setupText("page custom mm nan 150");
    QTest::newRow("custom page infinite") << setupText("page custom in inf 11");
    QTest::newRow("unknown unit") << setupText("page custom furlong 1 2");
    QTest::newRow("unknown orientation") << setupText("page A4", "orientation sideways");
    QTest::newRow("negative margin")
        << setupText("page A4", "orientation portrait", "margins mm -1 10 10 10");
    QTest::newRow("margins wider than the page")
        << setupText("page A4", "orientation portrait", "margins mm 150 10 60 10");
    // A4 is 210 mm wide standing up but 297 mm lying down.
    QTest::newRow("margins taller than the turned page")
        << setupText("page A4", "orientation landscape", "margins mm 10 150 10 60");
    QTest::newRow("three margins")
        << setupText("page A4", "orientation portrait", "margins mm 10 10 10");
    QTest::newRow("decimal comma")
        << setupText("page A4", "orientation portrait", "margins mm 10,5 10 10 10");
    QTest::newRow("margin not a number")
        << setupText("page A4", "orientation portrait", "margins mm 10 NaN 10 10");
    QTest::newRow("infinite margin")
        << setupText("page A4", "orientation portrait", "margins mm 10 10 inf 10");
    QTest::newRow("huge margin") << setupText("page A4", "orientation portrait",
                                              "margins pt 1e308 0 0 0");
    QTest::newRow("unknown mode") << setupText("page A4", "orientation portrait",
                                               "margins mm 10 10 10 10", "mode borderless");
}

void PageSetupCodecTest::unreadable()
{
    QFETCH(QString, text);

    bool ok = true;
    QVERIFY(!fromSetupString(text, &ok).isValid());
    QVERIFY(!ok);
}

void PageSetupCodecTest::truncatedTextNeverReads()
{
    const QString text = toSetupString(
        QPageLayout(QPageSize(QSizeF(150, 100), QPageSize::Millimeter), QPageLayout::Landscape,
                    QMarginsF(12, 14, 16, 18), QPageLayout::Millimeter));
    QVERIFY(fromSetupString(text).isValid());
    for (qsizetype length = 0; length < text.size(); ++length)
        QVERIFY2(!fromSetupString(text.left(length)).isValid(), qPrintable(text.left(length)));
}

void PageSetupCodecTest::invalidLayoutGivesEmptyText()
{
    QVERIFY(toSetupString(QPageLayout()).isEmpty());
}

QTEST_GUILESS_MAIN(PageSetupCodecTest)
#include "tst_pagesetupcodec.moc"
