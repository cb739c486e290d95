// Synthetic game executables for tests: chosen filler, signatures at chosen positions, a 44-table
// block and picture values.
#pragma once

#include "exe/exe_binding.h"
#include "exe/find.h"
#include "exe/menu_table.h"
#include "exe/picture_block.h"
#include "tests/support/base/files.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvaro::test {

class ExeBuilder {
public:
    explicit ExeBuilder(std::size_t size, std::uint8_t filler = 0xCC) : bytes_(size, filler) {}

    ExeBuilder& Put(std::size_t pos, const std::vector<std::uint8_t>& data);
    ExeBuilder& Put(std::size_t pos, const Signature& signature);
    ExeBuilder& PutTable(std::size_t pos, const MenuTable& table);
    ExeBuilder& PutBlock(std::size_t pos, const std::vector<MenuTable>& tables);
    ExeBuilder& PutFloat(std::size_t pos, float value);
    ExeBuilder& PutPictures(std::int32_t PictureBase, const PictureValues& values);

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    void Write(const std::string& path) const;

private:
    std::vector<std::uint8_t> bytes_;
};

// A line as the table holds it: action, key, type, x, y, alignment.
MenuLine TableLine(int action, const char* key, int type, int x, int y, int align = 0);

// A table with that name and its first lines; the rest stay empty.
MenuTable TableOf(const char* name, const std::vector<MenuLine>& lines);

// The stock game's 44 menu tables (from tests/data/game-menu-screens.csv).
std::vector<MenuTable> GameTables();

// 44 small distinct tables for quick fixtures.
std::vector<MenuTable> SampleTables();

// A well-formed executable: signature A so that the block starts at MenuBase, the picture signature
// so that PictureBase is PictureBase, the given tables and picture values.
struct ExeLayout {
    std::size_t size = 64 * 1024;
    std::int32_t MenuBase = 4096;
    std::int32_t PictureBase = 40000;
    std::vector<MenuTable> tables = SampleTables();
    PictureValues pictures = {640.0f, 0.5f, -12.25f, 1.1f, 0.1f, 448.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f};
};
ExeBuilder GoodExecutable(const ExeLayout& layout = ExeLayout());

// The binding an Open of the executable at path gives (keys unlabelled); it must be accepted.
ExeBinding OpenedBinding(const std::string& path);

}  // namespace kelvaro::test
