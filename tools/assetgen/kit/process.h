#pragma once
// Runs an external tool (the encoder, the speech synthesiser) without a shell: the arguments go to
// the program as they are, so text with quotes or spaces cannot turn into commands.

#include <string>
#include <vector>

namespace wl::gen {

// Runs argv[0] (looked up on PATH) with the arguments, waits, and returns its exit status; -1 when it
// could not be started. Its standard output is discarded; its errors are kept on stderr. `env` holds
// NAME=VALUE entries that replace or join this process's environment for the program alone.
int runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env = {});

// A file name in the system's temporary folder that no other run or thread uses.
std::string temporaryPath(const std::string& stem, const std::string& extension);

}  // namespace wl::gen
