// The target plot's symbols as painted into an image: each kind of station in its own shape and
// colour at its place, an aid to navigation's name beside it. BRELIX_PLOT_IMAGE=FILE keeps the
// picture for a look.

#include "pages/TargetPlotCanvas.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

using namespace TargetPlot;

class TestTargetPlotPaint : public QObject {
    Q_OBJECT
private slots:
    void symbolsOfEveryKind();
};

namespace {

Target at(Target::Kind kind, double rangeNm, double bearingDeg, const char* name = "")
{
    Target t;
    t.kind = kind;
    t.mmsi = QStringLiteral("2190047");
    t.name = QString::fromLatin1(name);
    t.rangeNm = rangeNm;
    t.bearingDeg = bearingDeg;
    t.offsetNm = offset(rangeNm, bearingDeg);
    return t;
}

// Pixels of `colour` (within a small tolerance) in the square of `half` pixels around `centre`.
int pixelsOf(const QImage& image, QPointF centre, int half, QColor colour, int tolerance = 20)
{
    int n = 0;
    for (int y = int(centre.y()) - half; y <= int(centre.y()) + half; ++y)
        for (int x = int(centre.x()) - half; x <= int(centre.x()) + half; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < tolerance && std::abs(c.green() - colour.green()) < tolerance
                && std::abs(c.blue() - colour.blue()) < tolerance)
                ++n;
        }
    return n;
}

} // namespace

void TestTargetPlotPaint::symbolsOfEveryKind()
{
    PlotScene s;
    s.picture.rangeNm = 4;
    s.picture.shown.push_back(at(Target::Kind::BaseStation, 2, 0));
    s.picture.shown.push_back(at(Target::Kind::AidToNavigation, 2, 90, "WEST PIER"));
    Target virtualAid = at(Target::Kind::AidToNavigation, 2, 180, "WRECK");
    virtualAid.virtualAid = true;
    s.picture.shown.push_back(virtualAid);
    Target sar = at(Target::Kind::SarAircraft, 2, 270);
    sar.motion = {120.0, 45.0};
    s.picture.shown.push_back(sar);

    const QRectF area(0, 0, 400, 400);
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&image);
        paintPlot(p, area, s);
    }
    if (const QByteArray keep = qgetenv("BRELIX_PLOT_IMAGE"); !keep.isEmpty())
        image.save(QString::fromLocal8Bit(keep));

    const QFontMetricsF fm(QGuiApplication::font());
    auto where = [&](const Target& t) {
        return toScreen(t.offsetNm, s.picture.rangeNm, std::max(10.0, 200 - (fm.height() + 4)), area.center(), 0);
    };
    // Base station: a white square with a blue outline; aid: a filled pink diamond; virtual aid:
    // only its dashed outline (the background shows inside); SAR aircraft: orange.
    const QPointF base = where(s.picture.shown[0]), aid = where(s.picture.shown[1]), wreck = where(s.picture.shown[2]),
                  plane = where(s.picture.shown[3]);
    QVERIFY(pixelsOf(image, base, 4, Qt::white) > 20);
    QVERIFY(pixelsOf(image, base, 8, QColor(20, 60, 160), 40) > 5); // antialiased outline
    QVERIFY(pixelsOf(image, aid, 3, QColor(255, 210, 255)) > 10);
    QCOMPARE(pixelsOf(image, wreck, 3, QColor(255, 210, 255)), 0);
    QVERIFY(pixelsOf(image, wreck, 8, QColor(120, 0, 120)) > 5);
    QVERIFY(pixelsOf(image, plane, 6, QColor(255, 120, 0)) > 10);
    // The names are written to the right of the diamonds.
    QVERIFY(pixelsOf(image, aid + QPointF(30, 0), 12, QColor(120, 0, 120)) > 5);
    // Nothing of these colours where no station is.
    QCOMPARE(pixelsOf(image, area.center() + QPointF(60, 60), 8, QColor(255, 120, 0)), 0);
}

QTEST_MAIN(TestTargetPlotPaint)
#include "tst_targetplotpaint.moc"
