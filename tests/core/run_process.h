// Runs a program as a child process: in a given directory, with standard input
// from a string, some environment variables set or removed, and its standard
// output and error collected. A child that runs too long is killed.
#pragma once

#include <memory>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

#include "temp_dir.h"

struct process_run {
    std::string program;
    std::vector<std::string> args;
    std::string directory;
    std::string input;
    std::vector<std::pair<std::string, std::string>> set_env;
    std::vector<std::string> unset_env;
    unsigned timeout_seconds = 120;
};

struct process_result {
    int status = -1;  // exit status, or -1 when killed by a signal
    std::string out, err;
};

struct running_process {
    pid_t pid = -1;
    std::unique_ptr<temp_dir> io;  // the child's standard input, output and error
};

running_process start_process(const process_run &run);
process_result finish_process(running_process &child);  // waits for the end
process_result run_process(const process_run &run);     // start, then finish
