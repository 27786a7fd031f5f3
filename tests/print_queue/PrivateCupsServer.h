// A CUPS server of the tests' own: cupsd run by the user who runs the tests, its configuration,
// spool, logs and socket in a temporary folder, with one queue, "office", whose paper is A4 or A3
// and A4 unless chosen otherwise, as an office printer's. CUPS_SERVER points this process and
// what it starts at the server while it runs. The CUPS library reads it at its first call, so the
// server is made before anything in the process asks for a printer.
#pragma once

#include "support/TempDir.h"

#include <QProcess>

#include <optional>
#include <string>

namespace tembra::test {

class PrivateCupsServer {
public:
    static constexpr const char* kQueue = "office";

    PrivateCupsServer();
    ~PrivateCupsServer();
    PrivateCupsServer(const PrivateCupsServer&) = delete;
    PrivateCupsServer& operator=(const PrivateCupsServer&) = delete;

    // Why the server or its queue could not be made, with what the server logged; empty once
    // the queue takes jobs.
    const std::string& Failure() const { return m_failure; }

private:
    bool Start();
    bool AddQueue();
    // What the server said and logged.
    std::string Log();

    TempDir m_dir;
    QProcess m_daemon;
    std::string m_failure;
    std::optional<std::string> m_oldServer;
};

} // namespace tembra::test
