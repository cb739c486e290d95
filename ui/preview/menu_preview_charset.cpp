// The Preview page's character table: the edition's table the game folder's texts are read and
// written through, chosen beside the language and remembered with it; a suggestion under the frame
// when the texts look written for the Russian edition and the standard table reads them.
#include "ui/preview/menu_preview_page.h"

#include "base/failure.h"

#include <QDir>
#include <QFileInfo>

namespace kelvaro {

void MenuPreviewPage::SetCharsetFolder(const QString& folder)
{
    charsetFolder_ = folder;
    ShowCharsets();
}

void MenuPreviewPage::ShowCharsets()
{
    const QSignalBlocker quiet(CharsetBox);
    CharsetBox->clear();
    CharsetBox->addItem(QStringLiteral("Standard"), QStringLiteral("standard"));
    CharsetBox->addItem(QStringLiteral("Russian"), QStringLiteral("russian"));
    if (!charsetFolder_.isEmpty()) {
        const QDir folder(charsetFolder_);
        for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name))
            CharsetBox->addItem(file.completeBaseName(), QDir::toNativeSeparators(file.absoluteFilePath()));
    }
    int at = CharsetBox->findData(settings_.charset);
    if (at < 0) {  // a file chosen elsewhere, or no longer in the folder
        CharsetBox->addItem(QFileInfo(settings_.charset).completeBaseName(), settings_.charset);
        at = CharsetBox->count() - 1;
    }
    CharsetBox->setCurrentIndex(at);
}

void MenuPreviewPage::ChooseCharset(const QString& nameOrPath)
{
    settings_.charset = nameOrPath;
    SavePreviewSettings(settings_);
    ShowCharsets();
    ReadGameFiles();
}

void MenuPreviewPage::ReadCharTable()
{
    charTableFault_.clear();
    try {
        charTable_ = std::make_shared<CharTable>(CharTable::Named(settings_.charset.toStdString()));
    } catch (const Failure& failure) {
        charTableFault_ = std::string(failure.what()) + "; the standard table reads the texts";
        charTable_ = std::make_shared<CharTable>(CharTable::Standard());
    }
}

std::vector<std::string> MenuPreviewPage::CharsetWarnings() const
{
    std::vector<std::string> warnings;
    if (!charTableFault_.empty())
        warnings.push_back(charTableFault_);
    if (assets_ && assets_->texts && *charTable_ == CharTable::Standard()) {
        std::vector<std::string> texts;
        for (const std::uint32_t hash : assets_->texts->Hashes())
            texts.push_back(*assets_->texts->RawOfHash(hash));
        if (LooksRussian(texts))
            warnings.push_back(assets_->textsFile +
                               " looks written for the Russian edition: choose the Russian character table beside "
                               "the language to read and write its letters");
    }
    return warnings;
}

}  // namespace kelvaro
