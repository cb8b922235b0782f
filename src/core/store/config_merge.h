#pragma once

#include "core/store/network_config.h"

namespace core
{

/// Folds `source` into `target` record by record: the later change wins, ties are broken by fixed field
/// comparisons, nothing is deleted; then checks the whole target. The source is only read. Never fails; the
/// caller holds the configuration lock when `target` is the shared configuration.
void merge_network_config(Config& target, const Config& source);

} // namespace core
