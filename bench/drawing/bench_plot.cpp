// Prints the median time to paint the section plot into an offscreen page image, for a typical
// section and for the worst ones, and how many times longer the worst take. A section that just
// fills the page with ruling shows the most any extent can cost: only the visible paper is drawn.
// A typical section with a 60 MB station shows that a text costs only the part that reaches the page.
// Last, the time to find the box the plot draws on the page (a thumbnail's crop), texts measured
// in the real font.
#include "platform/painterdc.h"
#include "drawing/sectionplot.h"
#include "document/vorndoc.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kRuns = 200;
constexpr int kScreenDpi = 96;

struct Case
{
    const char *name;
    int points;
    double scale;
    std::function<QPointF(int i, int n)> point;
};

std::unique_ptr<CVornDoc> make(const Case &c)
{
    auto doc = std::make_unique<CVornDoc>();
    doc->OnNewDocument();
    doc->m_nPoints = c.points;
    for (int i = 0; i < c.points; ++i) {
        const QPointF p = c.point(i, c.points);
        doc->m_dX[i] = p.x();
        doc->m_dY[i] = p.y();
    }
    doc->m_dScaleX = doc->m_dScaleY = c.scale;
    doc->m_dArea = 123.456;
    doc->m_strStation = QStringLiteral("K12+345.67");
    return doc;
}

double medianMilliseconds(const CVornDoc &doc)
{
    const int side = qRound(SectionPlot::PageUnits * kScreenDpi / 254.0);
    QImage image(side, side, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(kScreenDpi / 0.0254));
    image.setDotsPerMeterY(qRound(kScreenDpi / 0.0254));
    const SectionPlot plot(doc);
    std::vector<double> times;
    for (int run = 0; run < kRuns + 10; ++run) {
        // The page is cleared outside the timing: that is the pane's background, not the plot.
        image.fill(Qt::white);
        QElapsedTimer timer;
        timer.start();
        QPainter painter(&image);
        CPainterDC dc(&painter);
        dc.SetMapMode(MM_LOMETRIC);
        plot.draw(dc, PlotState{});
        painter.end();
        if (run >= 10)
            times.push_back(timer.nsecsElapsed() / 1.0e6);
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

double medianDrawnBoxMilliseconds(const CVornDoc &doc)
{
    QImage page(SectionPlot::PageUnits, SectionPlot::PageUnits, QImage::Format_Mono);
    page.setDotsPerMeterX(10000);
    page.setDotsPerMeterY(10000);
    const SectionPlot plot(doc);
    std::vector<double> times;
    for (int run = 0; run < kRuns + 10; ++run) {
        QElapsedTimer timer;
        timer.start();
        CPainterDC dc(&page);
        const bool drawn = plot.drawnBox(dc, PlotState{}).has_value();
        if (run >= 10 && drawn)
            times.push_back(timer.nsecsElapsed() / 1.0e6);
    }
    std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const Case typical{"typical: 10 points over 30 m at 1:100", 10, 1.0, [](int i, int n) {
                           return QPointF(-15.0 + 30.0 * i / (n - 1), 100.0 + (i % 2 ? 1.5 : -1.0));
                       }};
    const Case fullPage{"full page: 10 points over 2.6 m at 1:10", 10, 0.1, [](int i, int n) {
                            return QPointF(-1.3 + 2.6 * i / (n - 1), 100.0 + (i % 2 ? 1.3 : -1.3));
                        }};
    const Case worst[] = {
        {"wide: 50 points over 2 km at 1:10", 50, 0.1,
         [](int i, int n) { return QPointF(-1000.0 + 2000.0 * i / (n - 1), 250.0 + (i % 3) * 2.0); }},
        {"absurd: 50 points at +-1e9 m at 1:100", 50, 1.0,
         [](int i, int) { return QPointF(i % 2 ? 1e9 : -1e9, i % 3 ? -1e9 : 1e9); }},
    };

    const double base = medianMilliseconds(*make(typical));
    const double page = medianMilliseconds(*make(fullPage));
    std::printf("median paint time, %d runs, %d dpi page image\n", kRuns, kScreenDpi);
    std::printf("  %-42s %8.3f ms\n", typical.name, base);
    std::printf("  %-42s %8.3f ms   /typical %.2f\n", fullPage.name, page, page / base);
    for (const Case &c : worst) {
        const double t = medianMilliseconds(*make(c));
        std::printf("  %-42s %8.3f ms   /typical %.2f   /full page %.2f\n", c.name, t, t / base, t / page);
    }
    const auto longStation = make(typical);
    longStation->m_strStation = QStringLiteral("K12+345.67").repeated(6'000'000);
    const double t = medianMilliseconds(*longStation);
    std::printf("  %-42s %8.3f ms   /typical %.2f\n", "typical with a 60 MB station", t, t / base);
    std::printf("median time to find the drawn box on the page, %d runs\n", kRuns);
    std::printf("  %-42s %8.3f ms\n", "typical", medianDrawnBoxMilliseconds(*make(typical)));
    std::printf("  %-42s %8.3f ms\n", "typical with a 60 MB station", medianDrawnBoxMilliseconds(*longStation));
    return 0;
}
