#include "lib/app/window_requests.h"

#include "lib/link/link_jobs.h"
#include "lib/main_window/main_window.h"
#include "lib/start/handoff.h"

#include <QPointer>

namespace lib
{

void show_window_request(MainWindow& window)
{
    window.show();
}

void open_share_page_request(MainWindow& window)
{
    window.show();
    window.open_share_folder_page();
}

void notice_request(MainWindow& window, const QString& text)
{
    window.set_notice_text(text);
}

void wire_handoff_requests(HandoffListener& listener, MainWindow& window)
{
    QObject::connect(&listener, &HandoffListener::show_requested, &window, [target = QPointer<MainWindow>(&window)] {
        if (target)
            show_window_request(*target);
    });
    QObject::connect(&listener, &HandoffListener::share_requested, &window, [target = QPointer<MainWindow>(&window)] {
        if (target)
            open_share_page_request(*target);
    });
}

core::LinkNotifierHandle main_window_link_notifier(MainWindow& window, std::function<void()> records_changed)
{
    const QPointer<MainWindow> target(&window);
    return make_link_notifier(
        QPointer<QObject>(&window),
        [target, records_changed = std::move(records_changed)] {
            if (target && records_changed)
                records_changed();
        },
        [target](const QString& text) {
            if (target)
                notice_request(*target, text);
        });
}

} // namespace lib
