#pragma once
// Runs a piece of a test in a child process that is ended if it takes longer than `seconds`: a
// test of "this never hangs" fails, rather than hangs, when it does. The child's exit code is
// what `body` returns (0 for success); a hung child reads as -1.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace ld::testing {

inline int EndsInTime(unsigned seconds, const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    ::alarm(seconds);  // the default action of SIGALRM ends the process
    ::_exit(body());
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return -2;
  if (WIFSIGNALED(status)) return WTERMSIG(status) == SIGALRM ? -1 : -3;
  return WEXITSTATUS(status);
}

}  // namespace ld::testing
