/*
 * Checks the labels of the help and chi-square windows against fixed expectations. Each data row
 * names a window kind and a child QLabel by object name; the test shows that window through the
 * fixture's showWindow, finds the label and compares its geometry, font, text or picture. The two
 * layout tests use drawnRect to measure what a label actually draws: the wrapped lines of a text,
 * or the non-background pixels of a picture. That area must lie inside the label's geometry and
 * clear of any label whose geometry overlaps it.
 */
#include "infowindows/pictures.h"
#include "infowindowsfixture.h"

#include <QLabel>

#include <algorithm>
#include <cstdlib>

// What the help windows show: each control in its box, with its text, and nothing cut off
// or drawn over another.

namespace
{

// The part of a picture that is not background, found by its pixels.
QRect inkOf(const QPixmap &picture)
{
    // Converting to RGB32 gives every pixel the same layout whatever format the JPEG decoded to.
    // The top-left pixel is taken as the background, so a picture whose corner is ink is measured
    // against that ink's colour.
    const QImage image = picture.toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb background = image.pixel(0, 0);
    // An empty rectangle that grows to the bounding box of every ink pixel; a picture with no ink
    // gives back an empty rectangle.
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The largest single-channel difference from the background, so JPEG noise near the
            // background colour does not count as ink. With a background of (255,255,255), a pixel
            // of (240,250,255) differs by 15 and stays background, while (200,255,255) differs by
            // 55 and counts as ink.
            const int diff = std::max({std::abs(qRed(p) - qRed(background)),
                                       std::abs(qGreen(p) - qGreen(background)),
                                       std::abs(qBlue(p) - qBlue(background))});
            if (diff > 24)
                ink |= QRect(x, y, 1, 1);
        }
    // The result is in the picture's own pixel coordinates, with 0,0 at its top-left corner.
    return ink;
}

// Where a control actually draws, in window coordinates: the laid-out lines of a text
// or the ink of a picture centred in its well.
QRect drawnRect(const QLabel *label)
{
    // contentsRect leaves out the frame and margins, so both branches measure inside the area the
    // label draws into.
    const QRect contents = label->contentsRect();
    QRect local;
    if (!label->pixmap().isNull()) {
        const QPixmap picture = label->pixmap();
        // The picture is assumed to be centred in the contents rectangle. A 122x59 picture in a
        // 122x59 contents rectangle sits at its corner; a contents rectangle 10 pixels wider moves
        // it 5 pixels right.
        const QPoint origin(contents.x() + (contents.width() - picture.width()) / 2,
                            contents.y() + (contents.height() - picture.height()) / 2);
        local = inkOf(picture).translated(origin);
    } else {
        // With the label's own alignment and word wrap, this is the rectangle the wrapped lines
        // take. It can reach past contents when the text does not fit, which is what
        // textsFitTheirBoxes catches.
        local = label->fontMetrics().boundingRect(
            contents, int(label->alignment()) | Qt::TextWordWrap, label->text());
    }
    // pos() is relative to the parent, like geometry(), so the result can be compared directly
    // with any label's geometry.
    return local.translated(label->pos());
}

} // namespace

class InfoWindowContentTest : public InfoWindowsFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { silenceRaiseWarnings(); }
    // init and cleanup run around every data row, not once per slot.
    void init() { watchDialogs(); }
    void cleanup() { closeAll(); }

    void controls_data();
    void controls();
    void texts_data();
    void texts();
    void textsFitTheirBoxes_data();
    void textsFitTheirBoxes();
    void overlappingBoxesDrawApart_data();
    void overlappingBoxesDrawApart();
};

void InfoWindowContentTest::controls_data()
{
    // The box is the label's exact geometry in its parent's coordinates.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QString>("style"); // plain, bold, italic, or the picture's file name

    // This box spans y 46 to 407 and otherPrograms starts at y 339, so the two boxes share 69
    // rows. This is one of the overlaps that overlappingBoxesDrawApart checks.
    QTest::newRow("help usage") << "help"
                                << "usage" << QRect(39, 46, 817, 362) << "plain";
    QTest::newRow("help otherPrograms") << "help"
                                        << "otherPrograms" << QRect(41, 339, 802, 212) << "italic";
    QTest::newRow("help contact") << "help"
                                  << "contact" << QRect(39, 536, 357, 38) << "bold";

    QTest::newRow("chi introduction") << "chi"
                                      << "introduction" << QRect(9, 8, 671, 228) << "plain";
    // The box is exactly the picture's size, so centring puts the picture at the box's top-left
    // corner.
    QTest::newRow("chi chiSquareFormula")
        << "chi"
        << "chiSquareFormula" << QRect(264, 309, 122, 59) << "chi.jpg";
    QTest::newRow("chi furtherReading") << "chi"
                                        << "furtherReading" << QRect(9, 578, 661, 62) << "bold";
    QTest::newRow("chi tableIntroduction")
        << "chi"
        << "tableIntroduction" << QRect(9, 180, 680, 40) << "plain";
    QTest::newRow("chi contingencyTable")
        << "chi"
        << "contingencyTable" << QRect(138, 208, 434, 96) << "contingency_table.jpg";
    QTest::newRow("chi formulaIntroduction")
        << "chi"
        << "formulaIntroduction" << QRect(12, 334, 277, 34) << "plain";
    QTest::newRow("chi formulaTerms") << "chi"
                                      << "formulaTerms" << QRect(12, 375, 598, 20) << "plain";
    QTest::newRow("chi shortFormulaIntroduction")
        << "chi"
        << "shortFormulaIntroduction" << QRect(9, 415, 368, 43) << "plain";
    // The box starts at x 375, while shortFormulaIntroduction ends at x 376, so these two boxes
    // overlap by two columns.
    QTest::newRow("chi shortFormula")
        << "chi"
        << "shortFormula" << QRect(375, 407, 288, 64) << "easyformula.jpg";
    QTest::newRow("chi yatesCorrection") << "chi"
                                         << "yatesCorrection" << QRect(12, 477, 646, 48) << "plain";
    QTest::newRow("chi smallExpectedWarning")
        << "chi"
        << "smallExpectedWarning" << QRect(9, 537, 661, 29) << "plain";
}

void InfoWindowContentTest::controls()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QRect, box);
    QFETCH(QString, style);

    QWidget *w = showWindow(kind);
    // findChild searches the whole tree by object name; a renamed label fails here before it is
    // dereferenced.
    auto *control = w->findChild<QLabel *>(name);
    QVERIFY(control);
    QVERIFY(control->isVisible());
    QCOMPARE(control->geometry(), box);
    // A label that filled its background would paint over the parts of its neighbours that its box
    // overlaps.
    QVERIFY(!control->autoFillBackground());

    // An equal cacheKey means the label holds the very pixmap Pictures returns, not a separately
    // loaded copy.
    if (style.endsWith(QLatin1String(".jpg"))) {
        const QPixmap expected = Pictures::picture(style);
        QVERIFY(!expected.isNull());
        QCOMPARE(control->pixmap().cacheKey(), expected.cacheKey());
        QVERIFY(control->toolTip().isEmpty());
        return;
    }
    QVERIFY(control->pixmap().isNull());
    QVERIFY(control->wordWrap());
    // Plain text means drawnRect's font metrics measure the same characters the label shows, with
    // no markup.
    QCOMPARE(control->textFormat(), Qt::PlainText);
    QCOMPARE(control->textInteractionFlags(), Qt::NoTextInteraction);
    QCOMPARE(control->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(control->font().bold(), style == QLatin1String("bold"));
    QCOMPARE(control->font().italic(), style == QLatin1String("italic"));
    QVERIFY(!control->font().underline());
    // Family and size must match the application default for a QLabel, so bold and italic are the
    // only ways a label's font may differ.
    QCOMPARE(control->font().family(), QApplication::font(control).family());
    QCOMPARE(control->font().pointSizeF(), QApplication::font(control).pointSizeF());
}

void InfoWindowContentTest::texts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Rows with whole set to false check for a part inside a longer text. The newlines around
    // those parts require the part to stand on its own lines.
    QTest::addColumn<bool>("whole"); // the whole text, or a part it must contain

    QTest::newRow("help: the labels sentence")
        << "help"
        << "usage"
        << "\nThe labels for the rows and colums can be edited if required by clicking on them.\n"
        << false;
    QTest::newRow("help: version history") << "help"
                                           << "usage"
                                           << "\nVersion history\n"
                                           << false;
    QTest::newRow("help: contact") << "help"
                                   << "contact"
                                   << "\nemail: " << false;
    QTest::newRow("chi: table sentence")
        << "chi"
        << "tableIntroduction"
        << "A 2x2 contingency table can be represented as follows, where a, b, c and d are the "
           "respective frequencies:"
        << true;
    QTest::newRow("chi: value of chi-square")
        << "chi"
        << "formulaIntroduction"
        << "The value of chi-square is calculated as:" << true;
    QTest::newRow("chi: O and E")
        << "chi"
        << "formulaTerms"
        << "where O and E are the observed and expected frequencies (degrees of freedom = 1)"
        << true;
    QTest::newRow("chi: easier formula")
        << "chi"
        << "shortFormulaIntroduction"
        << "The following more easily calculated formula can be used when carrying out the "
           "calculations manually:"
        << true;
    QTest::newRow("chi: warning")
        << "chi"
        << "smallExpectedWarning"
        << "The chi-square test can not safely be applied if the expected frequency in any cell "
           "is less than 5. Veldran will warn you if this is the case."
        << true;
    QTest::newRow("chi: Yates heading") << "chi"
                                        << "yatesCorrection"
                                        << "Yates correction:" << false;
}

void InfoWindowContentTest::texts()
{
    QFETCH(QString, kind);
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(bool, whole);

    auto *label = showWindow(kind)->findChild<QLabel *>(name);
    QVERIFY(label);
    // QCOMPARE prints both strings when they differ; the contains check needs QVERIFY2 to show the
    // label's actual text.
    if (whole)
        QCOMPARE(label->text(), text);
    else
        QVERIFY2(label->text().contains(text), qPrintable(label->text()));
}

void InfoWindowContentTest::textsFitTheirBoxes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("help") << "help";
    QTest::newRow("chi-square") << "chi";
}

// Every text, laid out in the default font, stays inside its box: nothing is cut off.
void InfoWindowContentTest::textsFitTheirBoxes()
{
    QFETCH(QString, kind);

    QWidget *w = showWindow(kind);
    // The measurements are taken only once the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    int texts = 0;
    for (QLabel *label : w->findChildren<QLabel *>()) {
        // Picture labels are skipped; the final check fails if a window has no text labels at all.
        if (!label->pixmap().isNull())
            continue;
        ++texts;
        const QString what = label->objectName();
        // heightForWidth is the height the wrapped text needs at the label's present width. A
        // larger value means the lowest lines are cut off.
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(what));
        // This also catches text running out sideways, such as a word too long to wrap.
        QVERIFY2(label->geometry().contains(drawnRect(label)), qPrintable(what));
    }
    QVERIFY(texts > 0);
}

void InfoWindowContentTest::overlappingBoxesDrawApart_data()
{
    // The same two window kinds as textsFitTheirBoxes.
    textsFitTheirBoxes_data();
}

// Some boxes reach into their neighbours; what the controls draw must still stay apart.
void InfoWindowContentTest::overlappingBoxesDrawApart()
{
    QFETCH(QString, kind);

    QWidget *w = showWindow(kind);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QList<QLabel *> controls = w->findChildren<QLabel *>();
    int overlaps = 0;
    // Each unordered pair is checked once, because j always starts after i.
    for (qsizetype i = 0; i < controls.size(); ++i)
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QLabel *a = controls[i], *b = controls[j];
            if (!a->geometry().intersects(b->geometry()))
                continue;
            ++overlaps;
            const QRect drawnA = drawnRect(a), drawnB = drawnRect(b);
            // An empty drawn rectangle intersects nothing and would pass trivially, so both labels
            // must draw something. For a picture, that means pixels differing from its corner
            // colour by more than 24.
            QVERIFY(!drawnA.isEmpty() && !drawnB.isEmpty());
            QVERIFY2(!drawnA.intersects(drawnB),
                     qPrintable(a->objectName() + " and " + b->objectName()));
        }
    QVERIFY(overlaps > 0); // both windows have overlapping boxes
}

QTEST_MAIN(InfoWindowContentTest)
#include "tst_infowindowcontent.moc"
