// SPDX-License-Identifier: GPL-3.0-or-later
// The chart control of the Qt view: lines of values by step, painted on a
// white ground with a grey grid, a scale on the left and a key at the top.
// Its data is the model's (pf::chart_set); the widget only draws it.
#include <QPainter>
#include <QPainterPath>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/qt_backend.h"

namespace pf {
namespace {

constexpr int MARGIN_LEFT = 44, MARGIN_RIGHT = 10, MARGIN_TOP = 24, MARGIN_BOTTOM = 20;
// A fixed ground gets fixed inks, whatever the desktop's palette says.
constexpr QRgb GROUND = 0xFFFFFF, GRID = 0xD8D8D8, INK = 0x202020;

// A round step of the scale: 1, 2 or 5 times a power of ten, about five lines.
double scale_step(double span) {
    const double raw = std::max(span, 1.0) / 5;
    const double ten = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * ten >= raw) return m * ten;
    return 10 * ten;
}

class ChartWidget : public QWidget {
public:
    ChartWidget(Ctl c, QWidget* parent) : QWidget(parent), id(c) {}
    Ctl id;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor(GROUND));
        if (!qtv::alive(id, this)) return;
        const std::vector<ChartLine>& lines = control(id).chart;
        double lo = INFINITY, hi = -INFINITY;
        std::size_t steps = 0;
        for (const ChartLine& l : lines) {
            for (double v : l.values) {
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
            steps = std::max(steps, l.values.size());
        }
        if (steps == 0) return;
        const double step = scale_step(hi - lo);
        lo = std::floor(lo / step) * step;
        hi = std::max(lo + step, std::ceil(hi / step) * step);
        const QRectF plot(MARGIN_LEFT, MARGIN_TOP, width() - MARGIN_LEFT - MARGIN_RIGHT,
                          height() - MARGIN_TOP - MARGIN_BOTTOM);
        auto x_of = [&](std::size_t i) { return plot.left() + plot.width() * (steps > 1 ? double(i) / double(steps - 1) : 0.5); };
        auto y_of = [&](double v) { return plot.bottom() - plot.height() * (v - lo) / (hi - lo); };

        QFont small = font();
        small.setPointSizeF(std::max(6.0, font().pointSizeF() - 1));
        p.setFont(small);
        for (double v = lo; v <= hi + step / 2; v += step) {
            p.setPen(QColor(GRID));
            p.drawLine(QPointF(plot.left(), y_of(v)), QPointF(plot.right(), y_of(v)));
            p.setPen(QColor(INK));
            p.drawText(QRectF(0, y_of(v) - 8, MARGIN_LEFT - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(v, 'f', 0));
        }
        p.setPen(QColor(INK));
        p.drawRect(plot);
        p.drawText(QRectF(plot.left(), plot.bottom() + 2, plot.width(), MARGIN_BOTTOM - 2), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("Beginn"));
        p.drawText(QRectF(plot.left(), plot.bottom() + 2, plot.width(), MARGIN_BOTTOM - 2), Qt::AlignRight | Qt::AlignTop,
                   QStringLiteral("Ende"));

        int key_left = MARGIN_LEFT;
        for (const ChartLine& l : lines) {
            const QColor c = qtv::colour(l.colour);
            QPainterPath path;
            for (std::size_t i = 0; i < l.values.size(); ++i) {
                const QPointF pt(x_of(i), y_of(l.values[i]));
                if (i == 0) path.moveTo(pt);
                else path.lineTo(pt);
            }
            p.setPen(QPen(c, 2));
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
            p.drawLine(key_left, MARGIN_TOP / 2, key_left + 18, MARGIN_TOP / 2);
            p.setPen(QColor(INK));
            const QString name = QString::fromStdString(l.name);
            p.drawText(QPointF(key_left + 22, MARGIN_TOP / 2 + 4), name);
            key_left += 40 + p.fontMetrics().horizontalAdvance(name);
        }
    }
};

}  // namespace

QWidget* qtv::make_chart(Ctl c, QWidget* parent) { return new ChartWidget(c, parent); }

}  // namespace pf
