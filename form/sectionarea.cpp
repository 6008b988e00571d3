/*
 * Computes the area of a closed outline and tests whether the outline meets itself. The area is
 * summed in floating metres, while the crossing test rounds the points to whole millimetres and
 * goes on in integers, so that its signs are exact. The points are appended to an Outline in
 * order, and crossesItself() is called after the last one.
 */
#include "form/sectionarea.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

double sectionArea(const double *x, const double *y, int n)
{
    if (n <= 0)
        return 0.0;
    double s = 0.0;
    for (int i = 0; i < n - 1; ++i)
        s = (s + x[i] * y[i + 1]) - x[i + 1] * y[i];
    // The closing edge, from the last point back to the first. The unit square sums to 2 and gives
    // 1; fabs() makes the direction of entry irrelevant.
    s = (s + x[n - 1] * y[0]) - x[0] * y[n - 1];
    return 0.5 * std::fabs(s);
}

namespace {

// Coordinates up to a thousand million kilometres fit whole millimetres in 64 bits, and their
// products in 128, so the test is exact; beyond that rounding could invent or hide a crossing.
constexpr double kExactLimit = 1.0e12;

template <typename Coord, typename Wide>
class Outline
{
public:
    struct Point
    {
        Coord x, y;
        bool operator==(const Point &) const = default;
    };

    void append(Point p)
    {
        if (m_points.empty() || !(m_points.back() == p))
            m_points.push_back(p);
    }

    bool crossesItself()
    {
        // A first point entered again at the end would make a closing edge of no length.
        while (m_points.size() > 1 && m_points.back() == m_points.front())
            m_points.pop_back();
        const int m = int(m_points.size());
        if (m < 3)
            return false;
        for (int i = 0; i < m; ++i) {
            for (int j = i + 1; j < m; ++j) {
                const bool follows = j == i + 1;
                const bool closes = i == 0 && j == m - 1;
                if (follows && doublesBack(at(i), at(j), at(j + 1)))
                    return true;
                if (closes && doublesBack(at(1), at(0), at(m - 1)))
                    return true;
                // Edges that share an end point would always be found to meet here, so they are
                // tested for doubling back instead.
                if (!follows && !closes && segmentsMeet(at(i), at(i + 1), at(j), at(j + 1)))
                    return true;
            }
        }
        return false;
    }

private:
    const Point &at(int i) const { return m_points[size_t(i) % m_points.size()]; }

    static int orientation(const Point &a, const Point &b, const Point &c)
    {
        const Wide v = Wide(b.x - a.x) * Wide(c.y - a.y) - Wide(b.y - a.y) * Wide(c.x - a.x);
        // 1 when c lies left of the line from a to b, -1 when right, 0 when on it.
        return (v > 0) - (v < 0);
    }

    // p on the segment ab, given that the three lie on one line.
    static bool within(const Point &a, const Point &b, const Point &p)
    {
        return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y
               && p.y <= std::max(a.y, b.y);
    }

    static bool segmentsMeet(const Point &p1, const Point &p2, const Point &q1, const Point &q2)
    {
        const int d1 = orientation(q1, q2, p1);
        const int d2 = orientation(q1, q2, p2);
        const int d3 = orientation(p1, p2, q1);
        const int d4 = orientation(p1, p2, q2);
        if (d1 * d2 < 0 && d3 * d4 < 0)
            return true;
        // A zero means an end point on the other edge's line; it counts as touching only within
        // that edge.
        return (d1 == 0 && within(q1, q2, p1)) || (d2 == 0 && within(q1, q2, p2))
               || (d3 == 0 && within(p1, p2, q1)) || (d4 == 0 && within(p1, p2, q2));
    }

    // The edges a-v and v-b that join at v run over each other: a and b on one ray from v.
    static bool doublesBack(const Point &a, const Point &v, const Point &b)
    {
        const Wide dot = Wide(a.x - v.x) * Wide(b.x - v.x) + Wide(a.y - v.y) * Wide(b.y - v.y);
        // From (0,0) over (2,0), going on to (3,0) gives a dot product of -2 and is allowed; going
        // back to (1,0) gives 2.
        return orientation(v, a, b) == 0 && dot > 0;
    }

    std::vector<Point> m_points;
};

bool exactlyHeld(const double *x, const double *y, int n)
{
    // Written as a negated <= so that a NaN, for which each comparison is false, is turned away
    // too.
    for (int i = 0; i < n; ++i)
        if (!(std::fabs(x[i]) <= kExactLimit && std::fabs(y[i]) <= kExactLimit))
            return false;
    return true;
}

} // namespace

bool outlineCrossesItself(const double *x, const double *y, int n)
{
    if (n < 3 || !exactlyHeld(x, y, n))
        return false;
    Outline<std::int64_t, __int128> outline;
    for (int i = 0; i < n; ++i)
        outline.append({std::llround(x[i] * 1000.0), std::llround(y[i] * 1000.0)});
    return outline.crossesItself();
}
