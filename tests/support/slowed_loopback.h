#pragma once

#include "support/program_run.h"

namespace test
{

/// The bench's loopback as a link of 40 Mbit/s with the usual packet size, for as long as the object lives: a file
/// of 100 MB takes seconds to come down. Only inside a network namespace of the bench's own.
class SlowedLoopback
{
public:
    SlowedLoopback()
    {
        m_made = run("ip link set lo mtu 1500 && tc qdisc add dev lo root tbf rate 40mbit burst 64kb latency 200ms");
    }
    SlowedLoopback(const SlowedLoopback&) = delete;
    SlowedLoopback& operator=(const SlowedLoopback&) = delete;
    ~SlowedLoopback()
    {
        (void)run("tc qdisc del dev lo root; ip link set lo mtu 65536");
    }
    [[nodiscard]] bool made() const
    {
        return m_made;
    }

private:
    static bool run(const char* line)
    {
        const ProgramResult ran = run_program("/bin/sh", {"-c", line});
        return ran.finished && ran.exit_code == 0;
    }
    bool m_made = false;
};

} // namespace test
