#pragma once

#include "local_remote.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

namespace test
{

/// A case that copies between this computer (`here()`) and the Public share of another computer (`share()`, whose
/// files are in `share_path()`), both below a folder of the case's own (`m_root`, named by `prefix` and the process
/// id), which is removed before and after.
class LocalRemoteCase : public testing::Test
{
protected:
    explicit LocalRemoteCase(std::string prefix)
        : m_root(std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid())))
    {
    }
    void SetUp() override
    {
        std::filesystem::remove_all(m_root);
        m_remote = std::make_unique<LocalRemote>(m_root / "remote");
    }
    void TearDown() override
    {
        std::filesystem::remove_all(m_root);
    }

    [[nodiscard]] std::filesystem::path here() const
    {
        return m_root / "here";
    }
    [[nodiscard]] std::filesystem::path share_path() const
    {
        return m_root / "remote" / "10.0.0.5" / "Public";
    }
    [[nodiscard]] static core::RemoteFolder share()
    {
        return {"10.0.0.5", "Public", {}, std::nullopt};
    }

    std::filesystem::path m_root;
    std::unique_ptr<LocalRemote> m_remote;
};

} // namespace test
