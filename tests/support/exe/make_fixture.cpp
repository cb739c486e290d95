// kelvaro_make_fixture PATH: writes a small executable holding the stock 44 tables.
#include "tests/support/exe/exe_builder.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvaro_make_fixture PATH\n");
        return 2;
    }
    kelvaro::test::ExeLayout layout;
    layout.tables = kelvaro::test::GameTables();
    kelvaro::test::GoodExecutable(layout).Write(argv[1]);
    return 0;
}
