#pragma once

#include <QIcon>

namespace quorvex {

// The pictures of the program, drawn from their outlines at whatever size is asked.
QIcon ProgramIcon();
QIcon DownArrow();

}
