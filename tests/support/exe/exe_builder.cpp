/*
 * Builds executable images in memory by overwriting chosen positions of a filler-filled buffer
 * whose size never changes. Tables, floats, signatures and pictures all end in the byte-vector
 * Put, the one place that checks the range and copies. Where writes overlap the later one wins, so
 * call order matters. GoodExecutable combines these calls into a whole image, with tables from
 * SampleTables by default or GameTables on request. OpenedBinding works from the other end, taking
 * a file already on disk through the open sequence.
 */
#include "exe_builder.h"

#include "exe/open_sequence.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kelvaro::test {

ExeBuilder& ExeBuilder::Put(std::size_t pos, const std::vector<std::uint8_t>& data)
{
    // Data may end exactly at the last byte: in a 65536-byte image, 11 bytes fit at 65525 but
    // throw at 65526.
    if (pos + data.size() > bytes_.size())
        throw std::out_of_range("fixture data past the end");
    std::memcpy(bytes_.data() + pos, data.data(), data.size());
    return *this;
}

ExeBuilder& ExeBuilder::Put(std::size_t pos, const Signature& signature)
{
    return Put(pos, std::vector<std::uint8_t>(signature.begin(), signature.end()));
}

ExeBuilder& ExeBuilder::PutTable(std::size_t pos, const MenuTable& table)
{
    const TableBytes b = EncodeTable(table);
    return Put(pos, std::vector<std::uint8_t>(b.begin(), b.end()));
}

ExeBuilder& ExeBuilder::PutBlock(std::size_t pos, const std::vector<MenuTable>& tables)
{
    // Tables stand back to back, and their number is not checked here. If one runs past the end,
    // those before it have already been written.
    for (std::size_t n = 0; n < tables.size(); ++n)
        PutTable(pos + kTableSize * n, tables[n]);
    return *this;
}

ExeBuilder& ExeBuilder::PutFloat(std::size_t pos, float value)
{
    // Shifting the bits out low byte first gives the same file on any host: 1.0f is 0x3F800000 and
    // is stored as 00 00 80 3F.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, 4);
    return Put(pos, std::vector<std::uint8_t>{std::uint8_t(bits), std::uint8_t(bits >> 8), std::uint8_t(bits >> 16),
                                              std::uint8_t(bits >> 24)});
}

ExeBuilder& ExeBuilder::PutPictures(std::int32_t PictureBase, const PictureValues& values)
{
    for (int i = 0; i < kPictureCount; ++i)
        PutFloat(static_cast<std::size_t>(PictureBase + kPictureOffsets[static_cast<std::size_t>(i)]),
                 values[static_cast<std::size_t>(i)]);
    return *this;
}

void ExeBuilder::Write(const std::string& path) const { WriteBytes(path, bytes_); }

std::vector<MenuTable> GameTables()
{
    std::ifstream in(std::string(KELVARO_SHARED_DATA) + "/game-menu-screens.csv");
    if (!in)
        throw std::runtime_error("game-menu-screens.csv not found");
    // All tables exist before the first row is read, so rows may come in any order, and tables or
    // lines without a row keep their defaults.
    std::vector<MenuTable> tables(kTableCount);
    std::string line;
    std::getline(in, line);  // column names
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        std::stringstream ss(line);
        std::string cell;
        while (std::getline(ss, cell, ','))
            f.push_back(cell);
        // getline yields no cell after a final comma, so the empty one is added to keep the column
        // count right. Quotes have no meaning here, so a cell cannot contain a comma.
        if (line.back() == ',')
            f.push_back("");
        if (f.size() != 12)
            throw std::runtime_error("bad row: " + line);
        MenuTable& t = tables.at(static_cast<std::size_t>(std::stoi(f[0])));
        t.TableNameGxt = f[1];
        t.UnkByte1 = static_cast<std::uint8_t>(std::stoi(f[2]));
        t.UnkByte2 = static_cast<std::uint8_t>(std::stoi(f[3]));
        MenuLine& l = t.lines.at(static_cast<std::size_t>(std::stoi(f[4])));
        l.LineType = static_cast<std::uint8_t>(std::stoi(f[5]));
        l.LineTextGXT = f[6];
        l.LineUnk = static_cast<std::uint8_t>(std::stoi(f[7]));
        l.LineDestMenu = static_cast<std::uint8_t>(std::stoi(f[8]));
        l.LinePosX = static_cast<std::int16_t>(std::stoi(f[9]));
        l.LinePosY = static_cast<std::int16_t>(std::stoi(f[10]));
        l.LineAligment = static_cast<std::int16_t>(std::stoi(f[11]));
    }
    return tables;
}

std::vector<MenuTable> SampleTables()
{
    std::vector<MenuTable> tables(kTableCount);
    for (int n = 0; n < kTableCount; ++n) {
        MenuTable& t = tables[static_cast<std::size_t>(n)];
        t.TableNameGxt = n == 0 ? "FEP_STA" : "TAB_" + std::to_string(n);
        t.UnkByte1 = static_cast<std::uint8_t>(n);
        // With 44 tables this runs from 200 to 243, which still fits a byte.
        t.UnkByte2 = static_cast<std::uint8_t>(200 + n % 50);
        for (int k = 0; k < kLineCount; ++k) {
            MenuLine& l = t.lines[static_cast<std::size_t>(k)];
            l.LineType = static_cast<std::uint8_t>((n + k) % 66);
            l.LineTextGXT = "L" + std::to_string(n) + "_" + std::to_string(k);
            l.LineUnk = static_cast<std::uint8_t>(k);
            l.LineDestMenu = static_cast<std::uint8_t>(255 - k);
            // Starts at -60, so negative coordinates are covered as well.
            l.LinePosX = static_cast<std::int16_t>(10 * k - 60);
            l.LinePosY = static_cast<std::int16_t>(100 + 20 * n);
            l.LineAligment = static_cast<std::int16_t>(k % 4);
        }
    }
    return tables;
}

ExeBuilder GoodExecutable(const ExeLayout& layout)
{
    ExeBuilder b(layout.size);
    // The eleven signature bytes start four before MenuBase, so the last seven lie under the first
    // table. The block is written afterwards and wins: the signature stays whole only if that
    // table encodes to the same seven bytes.
    b.Put(static_cast<std::size_t>(layout.MenuBase - 4), MenuSignatureA);
    b.PutBlock(static_cast<std::size_t>(layout.MenuBase), layout.tables);
    // The signature ends just before PictureBase: for 40000 it fills 39989 to 39999.
    b.Put(static_cast<std::size_t>(layout.PictureBase - 11), PictureSignature);
    b.PutPictures(layout.PictureBase, layout.pictures);
    return b;
}

MenuLine TableLine(int action, const char* key, int type, int x, int y, int align)
{
    // LineDestMenu is not a parameter and keeps its default.
    MenuLine l;
    l.LineType = static_cast<std::uint8_t>(action);
    l.LineTextGXT = key;
    l.LineUnk = static_cast<std::uint8_t>(type);
    l.LinePosX = static_cast<std::int16_t>(x);
    l.LinePosY = static_cast<std::int16_t>(y);
    l.LineAligment = static_cast<std::int16_t>(align);
    return l;
}

MenuTable TableOf(const char* name, const std::vector<MenuLine>& lines)
{
    MenuTable t;
    t.TableNameGxt = name;
    // Lines beyond the table's capacity are dropped without an error.
    for (std::size_t i = 0; i < lines.size() && i < t.lines.size(); ++i)
        t.lines[i] = lines[i];
    return t;
}

ExeBinding OpenedBinding(const std::string& path)
{
    const OpenOutcome outcome = RunOpenSequence(path, [](const std::string&) { return std::string(); });
    if (!outcome.accepted)
        throw std::logic_error("fixture rejected: " + path);
    return BindOpened(path, outcome);
}

}  // namespace kelvaro::test
