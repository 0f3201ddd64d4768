// generate_decoder_tables FILE: works out the decoder's tables from its rules and writes them to
// FILE as C++ source. The build runs it; a rule the tables cannot hold fails the build here.

#include "decoder_tables.h"

#include <exception>
#include <fstream>
#include <iostream>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::cerr << "usage: generate_decoder_tables FILE\n";
        return 2;
    }
    try {
        const quorvex::decoding::WorkedOutTables tables = quorvex::decoding::WorkOutTables();
        std::ofstream out(argv[1], std::ios::binary);
        quorvex::decoding::WriteTablesSource(tables, out);
        out.close();
        if (!out) {
            std::cerr << "generate_decoder_tables: cannot write " << argv[1] << '\n';
            return 1;
        }
    } catch (const std::exception &error) {
        std::cerr << "generate_decoder_tables: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
