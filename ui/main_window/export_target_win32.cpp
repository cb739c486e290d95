#include "ui/main_window/frm_main.h"

namespace kelvaro {

// The fixed place Button1 has always written to on Windows.
QString TFrmMain::ExportTarget() { return QStringLiteral("E:\\menu.ini"); }

}  // namespace kelvaro
