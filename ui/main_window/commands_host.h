// What the features the window hosts (the mods, the table files) ask of the window.
#pragma once

#include <vector>

namespace kelvaro {

class CommandsHost {
public:
    virtual ~CommandsHost() = default;
    // Before the shown table is left: edits not applied are asked about; true when the caller may go on.
    virtual bool LeaveShownTable() = 0;
    virtual bool HasUnappliedEdits() const = 0;
    // The table chosen in the list; -1 for none.
    virtual int SelectedTable() const = 0;
    // By table number: whether its bytes in the file differ from the block as the last Open read it.
    virtual std::vector<bool> TablesChangedSinceOpen() const = 0;
    // After the executable and the GXTs were written, or a write failed: the list, the shown table
    // and the texts as they now stand, the changed tables in bold.
    virtual void ShowWrittenFiles() = 0;
    // After one table was written: it is read again and shown, the changed tables in bold.
    virtual void ShowSelectedTableAgain() = 0;
    virtual void MarkChangedTables() = 0;
};

}  // namespace kelvaro
