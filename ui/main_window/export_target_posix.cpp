/*
 * Puts the exported menu.ini straight into the user's home folder.
 */
#include "ui/main_window/frm_main.h"

#include <QDir>

namespace kelvaro {

QString TFrmMain::ExportTarget() { return QDir::homePath() + QStringLiteral("/menu.ini"); }

}  // namespace kelvaro
