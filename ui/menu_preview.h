// The menu as the game draws it: a 640 x 448 frame shown at 4:3, black, with the background picture's
// place, the title, the label and every drawn line at its resolved place. It only shows; it writes
// nothing.
#pragma once

#include "base/key_lookup.h"
#include "exe/menu_layout.h"

#include <QFont>
#include <QString>
#include <QWidget>

#include <array>

namespace kelvaro {

class MenuPreview : public QWidget {
    Q_OBJECT
    friend struct WindowProbe;  // what tests read of the shown layout

public:
    explicit MenuPreview(QWidget* parent = nullptr);

    // Shows a layout; texts come from the GXT dictionary ("[KEY]" where it has none).
    void ShowLayout(const MenuLayout& layout, const KeyLookup& gxtTexts);

    // Shows nothing but the message.
    void ShowMessage(const QString& message);

    // The grid's current line (0..11), drawn in the highlight colour; -1 for none.
    void SetCurrentLine(int line);

    bool HasLayout() const { return hasLayout_; }

    // Where a line's text stands in the widget; empty when it is not drawn.
    QRectF LineRect(int line) const;

    // The frame's place in the widget: the largest 4:3 rectangle that fits, centred.
    QRectF FrameRect() const;

    // Paints the frame into any target rectangle (also used to measure a redraw).
    void Render(QPainter& painter, const QRectF& target) const;

signals:
    void lineClicked(int line);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct DrawnText {
        QString text;
        QRectF box;  // in frame units
        QFont font;
        QColor colour;
        int flags = 0;
    };

    void PaintLine(QPainter& painter, int line) const;

    MenuLayout layout_;
    bool hasLayout_ = false;
    QString message_;
    int currentLine_ = -1;
    DrawnText title_;
    std::array<DrawnText, kLineCount> lines_;
};

}  // namespace kelvaro
