#include "core/sharing/transfers/transfer_context.h"

#include "core/sharing/transfers/transfer_list.h"

#include <utility>

namespace core
{

TransferContext::TransferContext(TransferList& list, std::uint64_t id, JobControl control)
    : m_list(&list)
    , m_id(id)
    , m_control(std::move(control))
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

TransferContext TransferContext::writing_early() const
{
    TransferContext early = *this;
    early.m_write_early = true;
    return early;
}

} // namespace core
