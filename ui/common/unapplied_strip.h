// The mark of changes that wait to be applied, where they are made (above the Preview and Map pages and
// in their own windows): what is not applied, and an Apply button beside it. Hidden while nothing waits.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QWidget>

namespace kelvaro {

class UnappliedStrip : public QWidget {
    Q_OBJECT
public:
    explicit UnappliedStrip(QWidget* parent = nullptr);

    // what: the sentence saying what waits; empty when nothing does (the strip hides).
    void Show(const QString& what);

    QLabel* Note;
    QPushButton* ApplyButton;

signals:
    void applyRequested();
};

}  // namespace kelvaro
