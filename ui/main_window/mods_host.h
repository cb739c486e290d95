// What the window's mods (WindowMods) ask of the window that hosts them.
#pragma once

namespace kelvaro {

// What the mods ask of the window that hosts them.
class ModsHost {
public:
    virtual ~ModsHost() = default;
    // Before the shown table is left: edits not applied are asked about; true when the caller may go on.
    virtual bool LeaveShownTable() = 0;
    virtual bool HasUnappliedEdits() const = 0;
    // After the executable and the GXTs were written, or a write failed: the list, the shown table
    // and the texts as they now stand.
    virtual void ShowWrittenFiles() = 0;
};

}  // namespace kelvaro
