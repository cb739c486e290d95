// All 44 menu tables to and from INI: one section "Table_<n>" per table, 87 keys each.
#pragma once

#include "base/file_backup.h"
#include "exe_binding.h"
#include "table_texts.h"

#include <string>
#include <vector>

namespace kelvaro {

// The 87 key names of a table section in the order they are written: "TableNameGxt", "UnkByte1",
// "UnkByte2", then for each line k "<k>_LineType" ... "<k>_LineAligment".
const std::vector<std::string>& TableKeyNames();

// Reads all 44 tables of the bound executable first (a failure raises and writes nothing), then
// writes their 3,828 keys into the INI file at iniPath in one atomic replacement. Sections and keys
// the export does not write stay as they were. Raises "I/O error 102" when bound to no file and
// "Unable to write to <iniPath>" when the INI file cannot be written.
void ExportMenuTables(const ExeBinding& binding, const std::string& iniPath);

// The reverse: every section "Table_<n>" (n = 0..43) present in the INI file is read and converted
// with the same text rules as a stored table; all are checked before anything is written, then the
// block is written with one write. Absent sections leave their tables as they are; a present section
// that lacks one of the 87 keys raises a failure naming the section and the key, a value that does
// not convert an ImportValueFailure, a file with no such section "<iniPath> holds no Table_0 ..
// Table_43 section; nothing was written". Returns how many tables were written. A backup step, when
// given, runs right before the write.
int ImportMenuTables(const ExeBinding& binding, const std::string& iniPath, BackupStep* backup = nullptr);

// A value of an imported INI file that does not convert: the conversion's own text as what() (as the
// window shows it), and where it stands with the value, for a message that names them.
class ImportValueFailure : public Failure {
public:
    ImportValueFailure(const TextFieldFailure& cause, std::string section, std::string key, std::string value);
    // "Table_3, UnkByte1: 256 is not 0..255"; a value's control characters written as \xNN.
    std::string Located() const;

private:
    TextField field_;
    std::string section_;
    std::string key_;
    std::string value_;
};

}  // namespace kelvaro
