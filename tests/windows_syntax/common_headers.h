// The standard and Qt headers most sources include, precompiled once by the Windows syntax check so that each source
// does not parse them again. Only headers that every source may see belong here: nothing Windows-only, nothing of the
// project's own.
#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QString>
#include <QTimer>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>
