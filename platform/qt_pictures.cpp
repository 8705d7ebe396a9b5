// SPDX-License-Identifier: GPL-3.0-or-later
// The program's pictures, painted with QPainter at whatever size and device
// pixel ratio they are shown: the window icon, the hold mark, the release
// symbol, the two arrows and the 30 die faces in five colour sets.  Labels and
// images paint them directly; buttons and windows get them as icons.
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cstdlib>

#include "platform/qt_backend.h"
#include "resources/resources.h"

namespace pf {
namespace {

// Body and pip colours of the five dice sets: red, green, blue, yellow, lilac.
struct DieColours { QRgb body, pip; };
constexpr DieColours DIE_SETS[5] = {
    {qRgb(204, 32, 40), qRgb(255, 255, 255)},
    {qRgb(28, 150, 64), qRgb(255, 255, 255)},
    {qRgb(36, 88, 204), qRgb(255, 255, 255)},
    {qRgb(246, 204, 44), qRgb(70, 46, 10)},
    {qRgb(150, 92, 204), qRgb(255, 255, 255)},
};

// Pip positions on a 3 x 3 grid (column, row), for faces 1 to 6.
struct Pip { int col, row; };
struct Face { int count; Pip pips[6]; };
constexpr Face FACES[6] = {
    {1, {{1, 1}}},
    {2, {{0, 0}, {2, 2}}},
    {3, {{0, 0}, {1, 1}, {2, 2}}},
    {4, {{0, 0}, {2, 0}, {0, 2}, {2, 2}}},
    {5, {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}}},
    {6, {{0, 0}, {0, 1}, {0, 2}, {2, 0}, {2, 1}, {2, 2}}},
};

// The largest rectangle of aspect w:h centred in r.
QRectF fit(const QRectF& r, qreal w, qreal h) {
    qreal s = std::min(r.width() / w, r.height() / h);
    QSizeF size(w * s, h * s);
    return QRectF(r.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

// A rounded die with a light bevel: lit from the top left, shaded bottom right.
void draw_die(QPainter& p, const QRectF& area, int set, int face) {
    const DieColours& c = DIE_SETS[set];
    QRectF r = fit(area, 1, 1).adjusted(1.5, 1.5, -1.5, -1.5);
    qreal radius = r.width() * 0.18;
    QColor body(c.body);
    p.setPen(QPen(body.darker(190), std::max<qreal>(1.0, r.width() / 40)));
    QLinearGradient shade(r.topLeft(), r.bottomRight());
    shade.setColorAt(0, body.lighter(150));
    shade.setColorAt(0.45, body);
    shade.setColorAt(1, body.darker(135));
    p.setBrush(shade);
    p.drawRoundedRect(r, radius, radius);
    // The flat top face, a little inset, gives the bevel its edge.
    qreal inset = r.width() * 0.08;
    QRectF top = r.adjusted(inset, inset, -inset, -inset);
    QLinearGradient flat(top.topLeft(), top.bottomRight());
    flat.setColorAt(0, body.lighter(118));
    flat.setColorAt(1, body.darker(108));
    p.setPen(QPen(QColor(255, 255, 255, 70), std::max<qreal>(0.8, r.width() / 60)));
    p.setBrush(flat);
    p.drawRoundedRect(top, radius * 0.7, radius * 0.7);

    qreal step = top.width() * 0.29, pip = top.width() * 0.105;
    QPointF centre = top.center();
    QColor pc(c.pip);
    for (int i = 0; i < FACES[face - 1].count; ++i) {
        const Pip& at = FACES[face - 1].pips[i];
        QPointF pt = centre + QPointF((at.col - 1) * step, (at.row - 1) * step);
        QRadialGradient g(pt - QPointF(pip * 0.35, pip * 0.35), pip * 1.3);
        g.setColorAt(0, pc.lighter(115));
        g.setColorAt(1, pc.darker(pc.lightness() > 128 ? 118 : 100));
        p.setPen(QPen(QColor(0, 0, 0, 60), std::max<qreal>(0.6, pip / 6)));
        p.setBrush(g);
        p.drawEllipse(pt, pip, pip);
    }
}

// The hold mark: a bold green tick on a pale disc.
void draw_ok(QPainter& p, const QRectF& area) {
    QRectF r = fit(area, 1, 1).adjusted(1, 1, -1, -1);
    qreal s = r.width();
    QRadialGradient disc(r.center() - QPointF(s * 0.15, s * 0.15), s * 0.7);
    disc.setColorAt(0, QColor(236, 252, 236));
    disc.setColorAt(1, QColor(176, 226, 176));
    p.setPen(QPen(QColor(40, 120, 50), std::max<qreal>(1.0, s / 24)));
    p.setBrush(disc);
    p.drawEllipse(r);
    QPainterPath tick;
    tick.moveTo(r.left() + s * 0.24, r.top() + s * 0.52);
    tick.lineTo(r.left() + s * 0.43, r.top() + s * 0.71);
    tick.lineTo(r.left() + s * 0.77, r.top() + s * 0.30);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(24, 130, 40), s * 0.14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
}

// The release symbol: an arrow bending back to the left.
void draw_ret(QPainter& p, const QRectF& area) {
    QRectF r = fit(area, 1, 1).adjusted(1, 1, -1, -1);
    qreal s = r.width();
    QColor ink(200, 90, 20);
    QPainterPath bend;
    bend.moveTo(r.left() + s * 0.34, r.top() + s * 0.62);
    bend.lineTo(r.left() + s * 0.62, r.top() + s * 0.62);
    bend.arcTo(QRectF(r.left() + s * 0.44, r.top() + s * 0.22, s * 0.40, s * 0.40), -90, 180);
    bend.lineTo(r.left() + s * 0.40, r.top() + s * 0.22);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, s * 0.12, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(bend);
    QPolygonF head;
    head << QPointF(r.left() + s * 0.12, r.top() + s * 0.62)
         << QPointF(r.left() + s * 0.38, r.top() + s * 0.42)
         << QPointF(r.left() + s * 0.38, r.top() + s * 0.82);
    p.setPen(QPen(ink.darker(120), std::max<qreal>(0.8, s / 32), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(ink);
    p.drawPolygon(head);
}

// An up or down arrow, 15 by 18 in its own proportions.
void draw_arrow(QPainter& p, const QRectF& area, bool up) {
    QRectF r = fit(area, 15, 18);
    qreal w = r.width(), h = r.height();
    QPolygonF a;
    a << QPointF(0.5, 0.0) << QPointF(1.0, 0.5) << QPointF(0.68, 0.5) << QPointF(0.68, 1.0)
      << QPointF(0.32, 1.0) << QPointF(0.32, 0.5) << QPointF(0.0, 0.5);
    for (QPointF& pt : a) pt = QPointF(r.left() + pt.x() * w, r.top() + (up ? pt.y() : 1.0 - pt.y()) * h);
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, QColor(90, 140, 220));
    g.setColorAt(1, QColor(30, 70, 160));
    p.setPen(QPen(QColor(20, 45, 110), std::max<qreal>(0.8, w / 18), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(g);
    p.drawPolygon(a);
}

class PictureEngine : public QIconEngine {
public:
    explicit PictureEngine(std::string n) : name(std::move(n)) {}
    void paint(QPainter* p, const QRect& r, QIcon::Mode mode, QIcon::State) override {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        qtv::draw_picture(*p, QRectF(r), name, mode != QIcon::Disabled);
        p->restore();
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        QPixmap pm(size * scale);
        pm.setDevicePixelRatio(scale);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64), QSize(128, 128)};
    }
    QIconEngine* clone() const override { return new PictureEngine(name); }
    QString key() const override { return QStringLiteral("morvadel"); }

private:
    std::string name;
};

}  // namespace

namespace qtv {

void draw_picture(QPainter& p, const QRectF& r, const std::string& name, bool enabled) {
    if (!res::picture_known(name)) return;
    p.save();
    if (!enabled) p.setOpacity(0.4);
    if (name == ":wf") draw_die(p, r, 0, 5);
    else if (name == ":ok") draw_ok(p, r);
    else if (name == ":ret") draw_ret(p, r);
    else if (name == ":arrup") draw_arrow(p, r, true);
    else if (name == ":arrdo") draw_arrow(p, r, false);
    else {
        int n = std::atoi(name.c_str() + 5);  // "iml1:n", known to be 1..30
        draw_die(p, r, (n - 1) / 6, (n - 1) % 6 + 1);
    }
    p.restore();
}

QIcon picture_icon(const std::string& name) { return QIcon(new PictureEngine(name)); }

}  // namespace qtv
}  // namespace pf
