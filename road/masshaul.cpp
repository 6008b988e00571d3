/*
 * Turns a road's earthwork rows into a one-page diagram of the running total against station. The
 * constructor copies the rows and works out once the two axes, the highest and lowest rows and the
 * balance points; drawing only reads them. Stations and volumes reach the page through at(), so
 * curve, grid, axis labels and marks agree. drawPage lays down the axes first, then the curve,
 * then the marks, whose value labels ask curveSpan where the curve runs. The rows must come in
 * rising station order.
 */
#include "road/masshaul.h"

#include "platform/cdc.h"
#include "platform/numbers.h"
#include "platform/pagedriver.h"
#include "road/roadpage.h"
#include "road/roadsection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace {

constexpr int kCurvePen = 5;
constexpr int kZeroPen = 4;
constexpr int kAxisPen = 3;
constexpr QRgb kGridColour = qRgb(190, 190, 190);
constexpr QRgb kCurveColour = qRgb(160, 0, 0);
constexpr int kBalanceTick = 25;
constexpr int kMarkSize = 15;
constexpr int kBalanceRows = 4;
constexpr int kBalanceRowPitch = 35;
constexpr int kLabelGap = 20;

double finiteOr(double value, double otherwise)
{
    return std::isfinite(value) ? value : otherwise;
}

// The axis of the first step that spans [low, high] in at most `most` intervals.
template <typename NextStep>
RoundAxis roundAxis(double low, double high, double step, int most, NextStep next)
{
    // Rounds low down and high up to multiples of the step and coarsens the step until the span
    // fits. Stations 150 to 2350 at step 100 need 24 - 1 = 23 intervals, over the 20 allowed; at
    // 200 they need 12, giving an axis from 0 to 2400.
    for (;;) {
        const double first = std::floor(low / step) * step;
        double intervals = std::ceil(high / step) - std::floor(low / step);
        if (intervals <= most || !std::isfinite(step)) {
            // At least one interval, even when low and high are the same multiple: at() divides by
            // last() - first, which would be 0.
            intervals = std::clamp(intervals, 1.0, double(most));
            return {first, step, int(intervals)};
        }
        step = next(step);
    }
}

// 1, 2, 5, 10, 20, 50 … times the first step.
double nextRoundStep(double step)
{
    // The 1e-9 covers a logarithm that falls a hair short of a whole number. For 1000 the power
    // would else be 100 and the mantissa 10, the result 1000 again, and roundAxis would never end.
    const double power = std::pow(10.0, std::floor(std::log10(step) + 1e-9));
    const double mantissa = step / power;
    return mantissa < 1.5 ? 2 * power : mantissa < 3.5 ? 5 * power : 10 * power;
}

int sign(double v)
{
    return (v > 0) - (v < 0);
}

// A volume with the decimals its axis step needs.
QString volumeLabel(double value, double step)
{
    // Enough decimals to tell neighbouring labels apart: a step of 0.05 gives ceil(1.30) = 2, a
    // step of 0.2 gives 1. The 1e-9 keeps an exact 0.1 from getting a second one.
    const int decimals = step >= 1 ? 0 : std::min(12, int(std::ceil(-std::log10(step) - 1e-9)));
    // Grid values are sums of steps, so the one at zero may carry a rounding residue; less than
    // half a step from 0 it is written as 0.
    const QString text = numbers::fixed(std::fabs(value) < step / 2 ? 0.0 : value, 0, decimals);
    return text.size() > 12 ? QString::number(value, 'g', 6) : text;
}

QString cubicMetres(double value)
{
    // Values that would round to zero are made exactly 0, so that no minus sign stands before
    // 0.00.
    return numbers::fixed(std::fabs(value) < 0.005 ? 0.0 : value, 0, 2) + QStringLiteral(" m³");
}

} // namespace

RoundAxis stationAxis(double from, double to)
{
    from = finiteOr(from, 0);
    to = std::max(from, finiteOr(to, from));
    return roundAxis(from, to, 100, MassHaulDiagram::MostStationIntervals, nextRoundStep);
}

RoundAxis volumeAxis(double low, double high)
{
    // Zero is always within the range, so the zero line and the balance ticks on it fall inside
    // the plot.
    low = std::min(0.0, finiteOr(low, 0));
    high = std::max(0.0, finiteOr(high, 0));
    // An all-zero total gets the axis -1, 0, 1. When the difference overflows, each end is halved
    // before subtracting, which keeps the step finite.
    if (high - low == 0 || !std::isfinite(high - low))
        return high - low == 0 ? RoundAxis{-1, 1, 2} : RoundAxis{low, high / 2 - low / 2, 2};
    // The search starts at the power of ten at or below the smallest step that could fit. For -300
    // to 900 that is 150, so it starts at 100, which needs 12 intervals, and settles on 200, which
    // needs 7, from -400 to 1000.
    const double raw = (high - low) / MassHaulDiagram::MostVolumeIntervals;
    const double start = std::pow(10.0, std::floor(std::log10(raw)));
    return roundAxis(low, high, start, MassHaulDiagram::MostVolumeIntervals, nextRoundStep);
}

std::vector<double> balancePoints(const std::vector<EarthworkRow> &rows)
{
    std::vector<double> points;
    int lastSign = 0;
    std::optional<size_t> zeroFrom;
    for (size_t i = 0; i < rows.size(); ++i) {
        const int s = sign(rows[i].running);
        // The first row only sets the sign to compare with. If it is 0, the sign stays 0 until the
        // total first leaves zero, and that departure adds no point.
        if (i == 0) {
            lastSign = s;
            continue;
        }
        if (s == 0) {
            // A zero is only remembered here; the next non-zero row decides. Totals 40, 0, 0, -10
            // give the second row's station, while 40, 0, 20 merely touch zero and give nothing,
            // as does a total that ends at 0.
            if (lastSign != 0 && !zeroFrom)
                zeroFrom = i;
            continue;
        }
        if (lastSign != 0 && s != lastSign) {
            if (zeroFrom) {
                points.push_back(rows[*zeroFrom].station);
            } else {
                // With no zero pending, the row before has the opposite sign, so the divisor
                // cannot be 0. A total of 30 at station 100 and -10 at 120 crosses at 100 + 20 ·
                // 30 / 40 = 115.
                const EarthworkRow &a = rows[i - 1], &b = rows[i];
                points.push_back(a.station + (b.station - a.station) * a.running / (a.running - b.running));
            }
        }
        zeroFrom.reset();
        lastSign = s;
    }
    return points;
}

MassHaulDiagram::MassHaulDiagram(const QString &roadName, const Earthwork &earthwork)
    : m_roadName(roadName), m_rows(earthwork.rows)
{
    if (!m_rows.empty()) {
        const auto [low, high] = std::minmax_element(m_rows.begin(), m_rows.end(),
                                                     [](const EarthworkRow &a, const EarthworkRow &b) {
                                                         return a.running < b.running;
                                                     });
        m_lowest = size_t(low - m_rows.begin());
        m_highest = size_t(high - m_rows.begin());
        m_volumes = volumeAxis(low->running, high->running);
        m_stations = stationAxis(m_rows.front().station, m_rows.back().station);
    } else {
        // Without rows the axes still have a length, -1 to 1 and 0 to 100, so at() works and an
        // empty diagram can be drawn.
        m_volumes = volumeAxis(0, 0);
        m_stations = stationAxis(0, 0);
    }
    // minmax_element gives the last of equal largest ones; the first is marked.
    if (m_highest)
        m_highest = size_t(std::find_if(m_rows.begin(), m_rows.end(),
                                        [&](const EarthworkRow &r) { return r.running == m_rows[*m_highest].running; })
                           - m_rows.begin());
    m_balances = balancePoints(m_rows);
}

QPoint MassHaulDiagram::at(double station, double volume) const
{
    // Linear in both directions: on an axis from 0 to 2400, station 600 lies at 500 + 600 / 2400 ·
    // 3500 = 1375. Values outside the axes are not clipped.
    const double x = PlotLeft + (station - m_stations.first) / (m_stations.last() - m_stations.first)
                                    * (PlotRight - PlotLeft);
    const double y = PlotBottom + (volume - m_volumes.first) / (m_volumes.last() - m_volumes.first)
                                      * (PlotTop - PlotBottom);
    return QPoint(numbers::truncToInt(std::round(x)), numbers::truncToInt(std::round(y)));
}

QString MassHaulDiagram::docName() const
{
    return roadpage::docName(m_roadName, QStringLiteral("土方累积曲线"));
}

Result MassHaulDiagram::print(CDC &dc) const
{
    return PageDriver::print(dc, docName(), 1, [this](CDC &page, int) { drawPage(page); });
}

void MassHaulDiagram::drawPage(CDC &dc) const
{
    roadpage::begin(dc);
    roadpage::title(dc, (PlotLeft + PlotRight) / 2, 2870, QStringLiteral("土方累积曲线"));
    const SelectedObject font(dc, FontDesc{.height = roadpage::TextHeight});
    dc.TextOut(PlotLeft, 2780, QStringLiteral("道路：") + m_roadName.left(200));
    drawAxes(dc);
    if (!m_rows.empty()) {
        const SelectedObject pen(dc, PenDesc{kCurvePen, kCurveColour});
        const QPoint start = at(m_rows.front().station, m_rows.front().running);
        dc.MoveTo(start.x(), start.y());
        for (const EarthworkRow &row : m_rows) {
            const QPoint p = at(row.station, row.running);
            dc.LineTo(p.x(), p.y());
        }
    }
    drawMarks(dc);
}

// The grid at every round station and volume, the labels beside the axes, the plot's frame and
// the zero line over them.
void MassHaulDiagram::drawAxes(CDC &dc) const
{
    {
        const SelectedObject pen(dc, PenDesc{0, kGridColour});
        // Both end values are left out, as the frame is drawn there.
        for (int i = 1; i < m_stations.intervals; ++i) {
            const int x = at(m_stations.at(i), 0).x();
            roadpage::segment(dc, x, PlotBottom, x, PlotTop);
        }
        for (int i = 1; i < m_volumes.intervals; ++i) {
            const int y = at(0, m_volumes.at(i)).y();
            roadpage::segment(dc, PlotLeft, y, PlotRight, y);
        }
    }
    for (int i = 0; i <= m_stations.intervals; ++i)
        roadpage::centredText(dc, at(m_stations.at(i), 0).x(), PlotBottom - 20, roadStationLabel(m_stations.at(i)));
    for (int i = 0; i <= m_volumes.intervals; ++i) {
        const QString label = volumeLabel(m_volumes.at(i), m_volumes.step);
        // Right-aligned to end 30 left of the plot. A text's y is its top, so half a text height
        // is added to centre it on its grid line.
        dc.TextOut(PlotLeft - 30 - dc.GetTextExtent(label).width(), at(0, m_volumes.at(i)).y() + roadpage::TextHeight / 2, label);
    }
    roadpage::centredText(dc, (PlotLeft + PlotRight) / 2, PlotBottom - 80, QStringLiteral("桩号"));
    dc.TextOut(PlotLeft - 300, PlotTop + 80, QStringLiteral("累计土方 (天然 m³)"));
    dc.TextOut(PlotLeft, 220, QStringLiteral("注：累计为各段挖方减去换算为天然方的填方之和，正为挖余，负为填缺；零线上为平衡点。"));
    {
        const SelectedObject pen(dc, PenDesc{kAxisPen, qRgb(0, 0, 0)});
        roadpage::rectangle(dc, PlotLeft, PlotBottom, PlotRight, PlotTop);
    }
    const SelectedObject pen(dc, PenDesc{kZeroPen, qRgb(0, 0, 0)});
    const int zero = at(0, 0).y();
    roadpage::segment(dc, PlotLeft, zero, PlotRight, zero);
}

// Each balance point a tick across the zero line with its station; the highest and lowest
// points a cross with their value.
std::pair<int, int> MassHaulDiagram::curveSpan(int from, int to) const
{
    // If no segment meets the range, these limits come back unchanged: low above any label and
    // high below any, so callers find the strip free.
    int low = std::numeric_limits<int>::max(), high = std::numeric_limits<int>::min();
    const auto take = [&](double y) {
        const int v = numbers::truncToInt(std::round(y));
        low = std::min(low, v);
        high = std::max(high, v);
    };
    for (size_t i = 0; i + 1 < m_rows.size(); ++i) {
        const QPoint a = at(m_rows[i].station, m_rows[i].running);
        const QPoint b = at(m_rows[i + 1].station, m_rows[i + 1].running);
        if (b.x() < from || a.x() > to)
            continue;
        // The segment cut to [from, to]; a vertical one is taken whole.
        const auto yAt = [&](int x) {
            return b.x() == a.x() ? double(a.y()) : a.y() + double(b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
        };
        take(yAt(std::max(a.x(), from)));
        take(yAt(std::min(b.x(), to)));
        // For a vertical segment yAt gives the upright's start both times, so its other end is
        // taken here.
        if (b.x() == a.x())
            take(b.y());
    }
    return {low, high};
}

void MassHaulDiagram::drawMarks(CDC &dc) const
{
    const SelectedObject pen(dc, PenDesc{kAxisPen, qRgb(0, 0, 0)});
    const int zero = at(0, 0).y();
    // The right ends of the labels in each row over and under the line: a label takes the first
    // row it clears, the one that ends leftmost when it clears none.
    std::array<std::array<int, kBalanceRows>, 2> rowEnds;
    // Far enough left that the first label on either side takes the row nearest the line.
    for (auto &rows : rowEnds)
        rows.fill(std::numeric_limits<int>::min() / 2);
    for (size_t i = 0; i < m_balances.size(); ++i) {
        const int x = at(m_balances[i], 0).x();
        roadpage::segment(dc, x, zero - kBalanceTick, x, zero + kBalanceTick);
        // Beside the tick on the side the curve leaves free: over the line where it goes on below.
        auto after = std::upper_bound(m_rows.begin(), m_rows.end(), m_balances[i],
                                      [](double s, const EarthworkRow &r) { return s < r.station; });
        // Stations still at zero do not show which way the curve goes on, so they are passed over.
        while (after != m_rows.end() && after->running == 0)
            ++after;
        const bool over = after != m_rows.end() && after->running < 0;
        const QString label = roadStationText(m_balances[i]);
        const int left = x + 15;
        auto &ends = rowEnds[over ? 0 : 1];
        // After a label from 1015 to 1215, one starting at 1115 moves to the next row, 35 further
        // from the line; one starting at 1235 fits the first row again, since 1215 + 20 <= 1235.
        auto row = std::find_if(ends.begin(), ends.end(), [&](int end) { return end + kLabelGap <= left; });
        if (row == ends.end())
            row = std::min_element(ends.begin(), ends.end());
        *row = left + dc.GetTextExtent(label).width();
        const int shift = int(row - ends.begin()) * kBalanceRowPitch;
        dc.TextOut(left, over ? zero + 15 + roadpage::TextHeight + shift : zero - 15 - shift, label);
    }
    // The value beside its cross, over the highest point and under the lowest where the plot has
    // room, right of the cross where it has room; a label that would cross the curve there moves
    // to the other side, or else away from the point until it clears the curve.
    const auto mark = [&](size_t row, const QString &what, bool highest) {
        const QPoint p = at(m_rows[row].station, m_rows[row].running);
        roadpage::segment(dc, p.x() - kMarkSize, p.y() - kMarkSize, p.x() + kMarkSize, p.y() + kMarkSize);
        roadpage::segment(dc, p.x() - kMarkSize, p.y() + kMarkSize, p.x() + kMarkSize, p.y() - kMarkSize);
        const QString label = what + QLatin1Char(' ') + cubicMetres(m_rows[row].running);
        const int width = dc.GetTextExtent(label).width();
        constexpr int height = roadpage::TextHeight;
        const int right = p.x() + 25, left = p.x() - 25 - width;
        const bool rightFits = right + width <= PlotRight;
        // A text's y is its top; over the point its bottom, under it its top, stands 20 away.
        const int over = p.y() + 20 + height, under = p.y() - 20;
        // The label fills top - height to top. It must lie inside the plot, with the curve wholly
        // above or below it across its full width.
        const auto clear = [&](int x, int top) {
            const auto [low, high] = curveSpan(x, x + width);
            return top - height >= PlotBottom && top <= PlotTop && (high < top - height || low > top);
        };
        const int toward = highest ? over : under;
        const int away = highest ? under : over;
        // Four places are tried in turn: the preferred side of the point, right then left, then
        // the opposite side, right then left.
        for (const int top : {toward, away}) {
            for (const int x : {right, left}) {
                if ((x == right ? rightFits : left >= PlotLeft) && clear(x, top)) {
                    dc.TextOut(x, top, label);
                    return;
                }
            }
        }
        const int x = rightFits ? right : left;
        const auto [low, high] = curveSpan(x, x + width);
        // The last resort goes 20 beyond the curve's extreme over the label's width, under it for
        // the highest point and over it for the lowest. The plot's edge has the final say, even if
        // the label then meets the curve.
        const int top = highest ? std::max(std::min(under, low - 20), PlotBottom + height)
                                : std::min(std::max(over, high + 20 + height), PlotTop);
        dc.TextOut(x, top, label);
    };
    if (m_highest)
        mark(*m_highest, QStringLiteral("最高"), true);
    // Where all totals are equal, both indices name the first row, and one mark is enough.
    if (m_lowest && m_lowest != m_highest)
        mark(*m_lowest, QStringLiteral("最低"), false);
}
