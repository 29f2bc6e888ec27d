// SPDX-FileCopyrightText: 2026 Qorvin
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/stage_view.h"

#include <algorithm>

#include <cmath>

#include <QKeyEvent>
#include <QPainter>
#include <QWindow>

#include "stage/stage.h"

namespace ui {
namespace {

const QColor kBorderColor(64, 64, 64);

bool belongsToTheWindow(const QKeyEvent& event)
{
    const int key = event.key();
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape;
}

// Sprites drawn at a fractional ratio may reach one device pixel past their box scaled: repaint a pixel more.
bool isWholeRatio(qreal ratio) { return std::abs(ratio - std::round(ratio)) < 1e-6; }

// Where a stage coordinate lies in device pixels: every edge rounds the same way.
int toDevice(int pixels, qreal ratio) { return qRound(pixels * ratio); }

} // namespace

StageView::StageView(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(kSide, kSide);
}

void StageView::setStage(const stage::Stage& stage)
{
    m_stage = &stage;
    m_shown = footprints();
    m_seenRevision = stage.revision();
    update();
}

void StageView::clearStage()
{
    m_stage = nullptr;
    m_shown.clear();
    m_seenRevision = 0;
    update();
}

void StageView::addFinerDrawing(std::span<const unsigned char> picture, std::span<const unsigned char> finer, int scale)
{
    m_fine.addFinerDrawing(picture, finer, scale);
    update();
}

bool StageView::hasUnshownChange() const { return m_stage != nullptr && m_stage->revision() != m_seenRevision; }

bool StageView::stageChanged()
{
    if (!hasUnshownChange())
        return false;
    m_seenRevision = m_stage->revision();
    std::vector<Footprint> now = footprints();
    QRegion changed = changedSinceShown(now);
    m_shown = std::move(now);
    if (!isWholeRatio(devicePixelRatioF())) {
        QRegion grown;
        for (const QRect& box : changed)
            grown += box.adjusted(-1, -1, 1, 1);
        changed = grown;
    }
    changed = changed.translated(kBorder, kBorder) & QRect(kBorder, kBorder, kDrawingSide, kDrawingSide);
    if (changed.isEmpty())
        return false;
    // Painted now rather than at the next turn of the event loop: the frame is due, and asking for it
    // (update) would cost every frame one more wake-up of the loop for the posted request. A repaint
    // still pending from elsewhere (setStage, a screen change) is merged into this one by Qt.
    repaint(changed);
    return true;
}

QRegion StageView::changedSinceShown(const std::vector<Footprint>& now) const
{
    // Both lists are sorted by id: walk them together and collect the boxes of every difference.
    QRegion dirty;
    auto before = m_shown.cbegin();
    auto after = now.cbegin();
    while (before != m_shown.cend() || after != now.cend()) {
        if (after == now.cend() || (before != m_shown.cend() && before->id < after->id)) {
            dirty += (before++)->box;
        } else if (before == m_shown.cend() || after->id < before->id) {
            dirty += (after++)->box;
        } else {
            if (!(*before == *after))
                dirty += before->box.united(after->box);
            ++before;
            ++after;
        }
    }
    return dirty;
}

std::vector<StageView::Footprint> StageView::footprints() const
{
    std::vector<Footprint> prints;
    if (m_stage == nullptr)
        return prints;
    m_stage->forEachSprite([&prints](const stage::SpriteView& sprite) {
        const stage::ImageView& image = sprite.image;
        if (sprite.visible && !image.isEmpty())
            prints.push_back({sprite.id, QRect(sprite.x, sprite.y, image.width, image.height), image.pixels.data()});
    });
    std::sort(prints.begin(), prints.end(), [](const Footprint& a, const Footprint& b) { return a.id < b.id; });
    return prints;
}

void StageView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // On another screen the ratio may differ: paint everything anew (paintEvent notices the new ratio).
    if (QWindow* handle = window()->windowHandle())
        connect(handle, &QWindow::screenChanged, this, qOverload<>(&QWidget::update), Qt::UniqueConnection);
}

void StageView::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    if (!qFuzzyCompare(ratio, 1.0)) {
        paintInDevicePixels(painter, ratio, event->region());
        return;
    }
    painter.fillRect(rect(), kBorderColor);
    const QRect drawingArea(kBorder, kBorder, kDrawingSide, kDrawingSide);
    painter.fillRect(drawingArea, Qt::white);
    if (m_stage == nullptr)
        return;
    painter.setClipRect(drawingArea);
    painter.translate(kBorder, kBorder);
    paintSprites(painter, event->region().translated(-kBorder, -kBorder));
}

void StageView::paintInDevicePixels(QPainter& painter, qreal ratio, const QRegion& region)
{
    m_fine.setRatio(ratio);
    painter.scale(1 / ratio, 1 / ratio);
    const int inner = toDevice(kBorder, ratio);
    const int outer = toDevice(kSide - kBorder, ratio);
    painter.fillRect(QRect(0, 0, toDevice(kSide, ratio), toDevice(kSide, ratio)), kBorderColor);
    const QRect drawingArea(QPoint(inner, inner), QPoint(outer - 1, outer - 1));
    painter.fillRect(drawingArea, Qt::white);
    if (m_stage == nullptr)
        return;
    painter.setClipRect(drawingArea);
    m_stage->forEachSprite([&](const stage::SpriteView& sprite) {
        const stage::ImageView& image = sprite.image;
        if (!sprite.visible || image.isEmpty())
            return;
        // As at scale 1, a sprite outside the boxes repainted is not drawn; its pixels scaled may reach one
        // device pixel past its box.
        if (!region.intersects(
                QRect(kBorder + sprite.x, kBorder + sprite.y, image.width, image.height).adjusted(-1, -1, 1, 1)))
            return;
        const QPoint at(toDevice(kBorder + sprite.x, ratio), toDevice(kBorder + sprite.y, ratio));
        if (const QImage* fine = m_fine.imageFor(sprite)) {
            painter.drawImage(at, *fine);
            return;
        }
        // No finer drawing: the stage's own pixels, each a block of about the ratio's size, edges rounded as
        // the border's.
        const QImage frame(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
            qsizetype(image.width) * 4, QImage::Format_ARGB32_Premultiplied);
        const QPoint end(
            toDevice(kBorder + sprite.x + image.width, ratio), toDevice(kBorder + sprite.y + image.height, ratio));
        painter.drawImage(QRect(at, end - QPoint(1, 1)), frame);
    });
}

void StageView::paintSprites(QPainter& painter, const QRegion& region) const
{
    m_stage->forEachSprite([&painter, &region](const stage::SpriteView& sprite) {
        const stage::ImageView& image = sprite.image;
        if (!sprite.visible || image.isEmpty())
            return;
        // Most frames repaint a few small boxes: a sprite outside them is not drawn at all.
        if (!region.intersects(QRect(sprite.x, sprite.y, image.width, image.height)))
            return;
        // Transparent pixels are stored as 0, so the pixels read the same premultiplied or not.
        const QImage frame(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
            qsizetype(image.width) * 4, QImage::Format_ARGB32_Premultiplied);
        painter.drawImage(QPoint(sprite.x, sprite.y), frame);
    });
}

// The stage shows nothing of the keyboard focus, so taking or losing it repaints nothing. QWidget's own
// handlers would repaint the whole stage at every Start and Stop; sent to the X server without shared memory,
// one box that large leaves a buffer of Qt's a megabyte large for the rest of the run.
void StageView::focusInEvent(QFocusEvent* /*event*/) { }

void StageView::focusOutEvent(QFocusEvent* /*event*/) { }

void StageView::keyPressEvent(QKeyEvent* event)
{
    if (belongsToTheWindow(*event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    emit keyDown(event);
}

} // namespace ui
