// The Preview page's text editing: a line's text changed in place, kept as an unapplied edit that the
// preview draws at once, written into the game's GXT files when the table is applied.
#include "ui/preview/menu_preview_page.h"

#include "base/failure.h"
#include "scene/menu_layout.h"
#include "ui/common/user_dialogs.h"

#include <algorithm>

namespace kelvaro {

namespace {

// In the canvas's pixels; a short text would otherwise leave hardly any room to type.
constexpr double kEditorMinWidth = 220;

}  // namespace

void MenuPreviewPage::EditText(int line)
{
    // One editor at a time: a second call while textEditor_ is set does nothing. The range test
    // also keeps the index into layout->lines below valid, with kTitleLine handled apart.
    if (Play->Playing() || textEditor_ || line < kTitleLine || line >= kLineCount)
        return;
    const MenuLayout* layout = ShownLayout();
    if (!layout)
        return;
    const PlacedLine& placed = line == kTitleLine ? layout->title : layout->lines[static_cast<std::size_t>(line)];
    // A copy, because the layout may be laid out anew while the editor is open and the kept
    // handler still needs the key.
    const std::string key = placed.shownKey;
    if (key.empty()) {
        dialogs_.Beep();  // a text the game writes itself, or a line without a key
        return;
    }
    // Over the drawn text; a line not drawn (its key has no text yet) at its place on the frame.
    QRectF at = Canvas->LineRect(line);
    if (at.isEmpty())
        at = QRectF(Canvas->FromFrame(QPointF(placed.x, placed.y)), QSizeF(kEditorMinWidth, 24));
    // The width is settled before the place, as the clamp depends on it. On a canvas 640 wide, a
    // text 50 wide at 500 becomes 220 wide and moves left to 420. On a canvas narrower than the
    // editor the upper bound is 0, so it starts at the left edge.
    at.setWidth(std::max(at.width(), kEditorMinWidth));
    at.moveLeft(std::clamp(at.left(), 0.0, std::max(0.0, Canvas->width() - at.width())));

    textEditor_ = new InPlaceTextEditor(Canvas);
    textEditor_->setText(GameText(QString::fromStdString(key)));
    // At least 24 pixels high: a text 15 high gets 9 more at its lower edge, a taller one gets
    // none.
    textEditor_->setGeometry(at.toAlignedRect().adjusted(0, 0, 0, std::max(0, 24 - int(at.height()))));
    connect(textEditor_, &InPlaceTextEditor::kept, this, [this, key](const QString& text) { KeepText(key, text); });
    connect(textEditor_, &InPlaceTextEditor::dropped, this, [this] { CloseTextEditor(); });
    textEditor_->show();
    textEditor_->selectAll();
    textEditor_->setFocus();
}

void MenuPreviewPage::KeepText(const std::string& key, const QString& text)
{
    const std::string utf8 = text.toStdString();
    // Checked before anything is stored, so a text with a fault never becomes an edit and the
    // editor stays open for another try. textEditor_ is tested again after the message, since a
    // modal dialog runs events that may have closed it.
    if (const std::optional<std::string> fault = GxtEditFault({key, utf8}, *charTable_)) {
        dialogs_.ShowFailure(QString::fromStdString(WithFullStop(*fault)), QStringLiteral("Kelvaro"));
        if (textEditor_) {
            textEditor_->TakeBack();
            textEditor_->setFocus();
        }
        return;
    }
    // GameText already includes earlier edits, so leaving the text as it was shown stores nothing.
    // A key without a text gives a null string, which compares equal to an empty one: left empty,
    // it makes no edit either.
    if (GameText(QString::fromStdString(key)) != text) {
        textEdits_.Set(settings_.language, key, utf8);
        emit textsEdited();
        ScheduleRedraw();
    }
    CloseTextEditor();
}

void MenuPreviewPage::CloseTextEditor()
{
    // Keeping and dropping both end here; a repeated call finds null and does nothing.
    if (!textEditor_)
        return;
    textEditor_->hide();
    textEditor_->deleteLater();  // it may be sending the signal that closes it
    textEditor_ = nullptr;
    Canvas->setFocus();
}

void MenuPreviewPage::EditTextsOfKey(const QString& shownKey)
{
    const std::string key = shownKey.trimmed().toStdString();
    if (key.empty()) {
        dialogs_.Beep();
        return;
    }
    std::vector<LanguageText> texts;
    std::vector<GameLanguage> languages;
    // The two lists are filled in step: index i is the same language in both, and the answer of
    // AskTexts must keep that number and order of rows.
    for (const GameTextEdits::KeyText& text : textEdits_.TextsOfKey(GameFolder().toStdString(), key, *charTable_)) {
        texts.push_back({QString::fromStdString(GameLanguageName(text.language)), QString::fromStdString(text.text)});
        languages.push_back(text.language);
    }
    if (texts.empty()) {
        dialogs_.ShowFailure(QStringLiteral("The game folder %1 holds no GXT file (text/american.gxt and the "
                                            "other languages), so the texts of %2 cannot be edited.")
                                 .arg(GameFolder(), shownKey.trimmed()),
                             QStringLiteral("Kelvaro"));
        return;
    }
    // What was typed last goes into asked, while texts stays as first read, to tell below which
    // languages changed. Cancelling the dialog ends the loop with nothing stored.
    std::vector<LanguageText> asked = texts;
    while (const std::optional<std::vector<LanguageText>> answer = dialogs_.AskTexts(shownKey.trimmed(), asked)) {
        asked = *answer;
        std::optional<std::string> fault;
        // Stops at the first fault and names its language. No text is stored until all of them
        // pass, so one bad text holds back the others too.
        for (std::size_t i = 0; i < asked.size() && !fault; ++i)
            if ((fault = GxtEditFault({key, asked[i].text.toStdString()}, *charTable_)))
                *fault = "In " + asked[i].language.toStdString() + ": " + *fault;
        if (fault) {
            dialogs_.ShowFailure(QString::fromStdString(WithFullStop(*fault)), QStringLiteral("Kelvaro"));
            continue;  // asked again with what was typed
        }
        bool changed = false;
        // Only the languages that differ become edits: one changed among five makes one Set, and
        // one signal and redraw follow for the whole answer.
        for (std::size_t i = 0; i < asked.size(); ++i)
            if (asked[i].text != texts[i].text) {
                textEdits_.Set(languages[i], key, asked[i].text.toStdString());
                changed = true;
            }
        if (changed) {
            emit textsEdited();
            ScheduleRedraw();
        }
        return;
    }
}

void MenuPreviewPage::DropTextEdits()
{
    if (textEdits_.Empty())
        return;
    textEdits_.Clear();
    emit textsEdited();
    ScheduleRedraw();
}

GameTextEdits::Written MenuPreviewPage::WriteTextEdits()
{
    if (textEdits_.Empty())
        return {};
    // The edits are cleared only after Write returns: when it throws, they stay and can be written
    // again. They go before the folder is read, so that GameText then answers from the files.
    GameTextEdits::Written written = textEdits_.Write(GameFolder().toStdString(), true, *charTable_);
    textEdits_.Clear();
    ReadGameFiles();  // the texts as the files now hold them
    return written;
}

}  // namespace kelvaro
