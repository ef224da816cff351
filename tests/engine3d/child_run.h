// Runs a piece of code in a child process and collects what it writes to
// standard output and how it ends, for code that ends the program itself.
#pragma once

#include <functional>
#include <string>

struct child_result {
    int exit_status;  // the exit status, or -1 when the child did not exit normally
    std::string out;  // everything it wrote to standard output
};

child_result run_in_child(const std::function<void()> &body);
