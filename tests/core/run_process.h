// Runs a program as a child process: in a given directory, with standard input
// from a string, some environment variables set or removed, and its standard
// output and error collected. A child that runs too long is killed.
#pragma once

#include <string>
#include <utility>
#include <vector>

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
    int status = -1;            // exit status, or -1 when killed by a signal
    std::string out, err;
};

process_result run_process(const process_run &run);
