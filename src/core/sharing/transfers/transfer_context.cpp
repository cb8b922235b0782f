#include "core/sharing/transfers/transfer_context.h"

#include "core/sharing/transfers/transfer_list.h"

#include <chrono>
#include <thread>

namespace core
{

namespace
{

constexpr std::chrono::milliseconds pause_poll{100};

} // namespace

TransferContext::TransferContext(TransferList& list, std::uint64_t id)
    : m_list(&list)
    , m_id(id)
{
}

void TransferContext::add_total_bytes(std::uint64_t bytes, bool exact) const
{
    if (counts())
        m_list->add_total_bytes(m_id, bytes, exact);
}

void TransferContext::add_done_bytes(std::uint64_t bytes) const
{
    if (counts())
        m_list->add_done_bytes(m_id, bytes);
}

void TransferContext::set_piece_bytes(std::uint64_t bytes) const
{
    if (counts())
        m_list->set_piece_bytes(m_id, bytes);
}

void TransferContext::commit_piece() const
{
    if (counts())
        m_list->commit_piece(m_id);
}

bool TransferContext::paused() const
{
    return m_list && m_list->transfer_paused(m_id);
}

bool TransferContext::cancelled() const
{
    return m_list && m_list->transfer_cancelled(m_id);
}

bool TransferContext::wait_while_paused() const
{
    while (paused()) {
        if (cancelled())
            return true;
        std::this_thread::sleep_for(pause_poll);
    }
    return false;
}

std::function<bool()> TransferContext::pause_question() const
{
    return [context = *this] {
        return context.paused();
    };
}

void TransferContext::clean_up_after(std::function<void()> step) const
{
    if (m_list)
        m_list->clean_up_after(m_id, std::move(step));
    else if (step)
        step();
}

bool TransferContext::counts() const
{
    return m_list && m_count;
}

TransferContext TransferContext::without_counting() const
{
    TransferContext quiet = *this;
    quiet.m_count = false;
    return quiet;
}

} // namespace core
