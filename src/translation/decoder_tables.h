#pragma once

// The decoder's tables worked out from its rules, and written out as C++ source. The build does
// this once, with generate_decoder_tables, and compiles what it writes into the program: no start
// of a program pays for it.

#include "decoder_steps.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace quorvex::decoding {

// What StepTables looks up, each part as a whole; see there.
struct WorkedOutTables {
    std::vector<StepTables::Transition> transitions;
    std::vector<std::uint16_t> pairs;
    std::vector<std::uint8_t> held;
    std::vector<std::uint16_t> resumed;
    std::vector<std::string> atEnd;
    std::size_t mostPerCell = 1;
};

// Throws std::logic_error where the rules ask for what the tables cannot hold.
WorkedOutTables WorkOutTables();

// A C++ source file that defines StepTables::get() with tables.
void WriteTablesSource(const WorkedOutTables &tables, std::ostream &out);

}
