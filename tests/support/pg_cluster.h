#pragma once
// A throwaway PostgreSQL cluster for the world leaderboard's tests and tools: initdb into a
// temporary folder and pg_ctl on a loopback port, as an unprivileged user (the "postgres" system
// user when run as root, which PostgreSQL refuses to run as). Stopped and removed when it goes.
// `available()` is false, with `why()` saying so, on a machine without PostgreSQL's programs.
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace ld::testing {

class PgCluster {
 public:
  PgCluster() {
    namespace fs = std::filesystem;
    bin_ = FindBin();
    if (bin_.empty()) {
      why_ = "no initdb (install postgresql)";
      return;
    }
    if (geteuid() == 0) {
      const passwd* pg = getpwnam("postgres");
      if (!pg) {
        why_ = "running as root and there is no postgres user to run the cluster as";
        return;
      }
      as_ = "runuser -u postgres -- ";
      uid_ = pg->pw_uid;
      gid_ = pg->pw_gid;
    }
    char pattern[] = "/tmp/lanedash-pg-XXXXXX";
    if (!mkdtemp(pattern)) {
      why_ = "no temporary folder";
      return;
    }
    dir_ = pattern;
    if (geteuid() == 0 && chown(dir_.c_str(), uid_, gid_) != 0) {
      why_ = "cannot give the folder to postgres";
      return;
    }
    port_ = FreePort();
    const std::string data = dir_ + "/data";
    if (!Run(bin_ + "/initdb -D " + data + " -U lanedash --auth=trust -E UTF8 --no-sync")) {
      why_ = "initdb failed";
      return;
    }
    if (!Start()) {
      why_ = "pg_ctl start failed";
      return;
    }
    uri_ = "postgresql://lanedash@127.0.0.1:" + std::to_string(port_) + "/postgres";
  }
  ~PgCluster() {
    if (!dir_.empty()) {
      Stop();
      std::error_code ec;
      std::filesystem::remove_all(dir_, ec);
    }
  }
  PgCluster(const PgCluster&) = delete;
  PgCluster& operator=(const PgCluster&) = delete;

  bool available() const { return !uri_.empty(); }
  const std::string& why() const { return why_; }
  const std::string& uri() const { return uri_; }
  // A fresh database of the cluster for one test (each gets its own tables).
  std::string NewDatabase(const std::string& name) {
    Run(bin_ + "/psql -q -h 127.0.0.1 -p " + std::to_string(port_) +
        " -U lanedash -d postgres -c 'CREATE DATABASE " + name + "'");
    return "postgresql://lanedash@127.0.0.1:" + std::to_string(port_) + "/" + name;
  }
  bool Start() {
    return Run(bin_ + "/pg_ctl -D " + dir_ + "/data -l " + dir_ + "/log -w -s -o \"-k " + dir_ +
               " -c listen_addresses=127.0.0.1 -p " + std::to_string(port_) +
               " -c fsync=off\" start");
  }
  bool Stop() { return Run(bin_ + "/pg_ctl -D " + dir_ + "/data -w -s -m fast stop"); }

 private:
  static std::string FindBin() {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string best;
    for (const auto& e : fs::directory_iterator("/usr/lib/postgresql", ec))
      if (fs::exists(e.path() / "bin" / "initdb", ec) && e.path().string() > best)
        best = e.path().string();
    return best.empty() ? std::string() : best + "/bin";
  }
  static int FreePort() {
    const int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    int port = 55432;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) == 0)
      port = ntohs(a.sin_port);
    close(s);
    return port;
  }
  bool Run(const std::string& command) const {
    const std::string line =
        as_ + command + " > " + (dir_.empty() ? "/dev/null" : dir_ + "/out") + " 2>&1";
    return std::system(line.c_str()) == 0;
  }

  std::string bin_, as_, dir_, uri_, why_;
  uid_t uid_ = 0;
  gid_t gid_ = 0;
  int port_ = 0;
};

}  // namespace ld::testing
