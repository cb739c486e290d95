#include "menu_preview_page.h"

#include "exe/menu_layout.h"

namespace kelvaro {

MenuPreviewPage::MenuPreviewPage(QWidget* parent) : QWidget(parent)
{
    Canvas = new MenuPreview(this);
    Canvas->setObjectName(QStringLiteral("PreviewCanvas"));
    Canvas->setGeometry(45, 2, 480, 360);
    Canvas->setToolTip(QStringLiteral("Click a line to make its row the grid's current row"));
    Warnings = new QListWidget(this);
    Warnings->setObjectName(QStringLiteral("PreviewWarnings"));
    Warnings->setGeometry(2, 366, 567, 60);
    Warnings->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Warnings->setWordWrap(true);

    timer_.setSingleShot(true);
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] { Redraw(); });
    connect(Canvas, &MenuPreview::lineClicked, this, &MenuPreviewPage::lineChosen);
    connect(Warnings, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit lineChosen(item->data(Qt::UserRole).toInt()); });
}

void MenuPreviewPage::Redraw()
{
    Warnings->clear();
    const std::optional<PreviewInput> input = source_ ? source_() : std::nullopt;
    if (!input) {
        Canvas->ShowMessage(QStringLiteral("Choose a table in the list to see its preview."));
        return;
    }
    const MenuLayout layout = LayOutTexts(input->texts, input->table);
    Canvas->ShowLayout(layout, input->gxtTexts);
    Canvas->SetCurrentLine(input->currentLine);
    for (const LayoutWarning& warning : layout.warnings) {
        auto* item = new QListWidgetItem(QString::fromStdString(warning.text), Warnings);
        item->setData(Qt::UserRole, warning.line);
    }
}

}  // namespace kelvaro
