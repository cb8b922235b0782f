#pragma once

#include <functional>
#include <memory>
#include <string>

namespace core
{

/// Where the Link operations report: `changed` asks the UI thread to store and show the changed Link state,
/// `notice` hands it a sentence for the main window. Both only post; they may be called from any thread and are
/// never called with one of the Link state's locks held. An unset handler does nothing.
struct LinkNotifier {
    std::function<void()> on_changed;
    std::function<void(const std::string&)> on_notice;

    void changed() const
    {
        if (on_changed)
            on_changed();
    }
    void notice(const std::string& text) const
    {
        if (on_notice)
            on_notice(text);
    }
};

using LinkNotifierHandle = std::shared_ptr<const LinkNotifier>;

} // namespace core
