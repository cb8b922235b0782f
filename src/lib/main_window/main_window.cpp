#include "lib/main_window/main_window.h"

#include "lib/pictures/device_picture_images.h"
#include "lib/window/plain_picture_provider.h"
#include "lib/window/plain_png.h"
#include "lib/window/symbol_font.h"
#include "lib/window/window_image_provider.h"
#include "lib/window/window_looks.h"
#include "lib/window/window_result_callbacks.h"

#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ZorvikPlugin)
Q_IMPORT_QML_PLUGIN(Zorvik_NativePlugin)
Q_IMPORT_QML_PLUGIN(Zorvik_LooksPlugin)

namespace lib
{

namespace
{

const QString main_window_url = QStringLiteral("qrc:/qt/qml/Zorvik/MainWindow.qml");
const QString program_icon_path = QStringLiteral(":/zorvik/program-icon.png");

void register_symbol_font_once()
{
    static const bool registered = register_symbol_font(symbol_font_path());
    Q_UNUSED(registered);
}

// The program icon is the build's plain PNG, read without an image reader: even one told the format first asks
// every image-format plugin whether it reads PNG, which loads all their descriptions before the first frame. The
// built-in PNG reader is the fallback.
QIcon program_icon()
{
    QFile file(program_icon_path);
    if (file.open(QIODevice::ReadOnly)) {
        QImage plain = read_plain_png(file.readAll());
        if (!plain.isNull())
            return QIcon(QPixmap::fromImage(std::move(plain)));
    }
    QImageReader reader(program_icon_path, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

} // namespace

MainWindow::MainWindow(std::unique_ptr<QQmlApplicationEngine> engine, QQuickWindow* root, WindowImageProvider* images)
    : m_engine(std::move(engine))
    , m_root(root)
    , m_images(images)
{
    attach_models();
    attach_model("link_page_state", m_link_page_state.get());
    attach_model("map_page_state", m_map_page_state.get());
    connect_callbacks();
}

MainWindow::~MainWindow() = default;

ZORVIK_WINDOW_FACADE_DEFINITIONS(MainWindow, ZORVIK_MAIN_WINDOW_MEMBERS)

const std::vector<WindowMember>& MainWindow::members()
{
    static const std::vector<WindowMember> table = [] {
        std::vector<WindowMember> listed{ZORVIK_WINDOW_MEMBER_TABLE(ZORVIK_MAIN_WINDOW_MEMBERS)};
        // A page's state object is handed to the root like a model: the facade owns it, the root only holds it.
        listed.push_back(
            WindowMember{WindowMemberKind::model, "link_page_state", QMetaType::fromType<LinkPageState*>(), {}, {}});
        listed.push_back(
            WindowMember{WindowMemberKind::model, "map_page_state", QMetaType::fromType<MapPageState*>(), {}, {}});
        return listed;
    }();
    return table;
}

LinkPageState& MainWindow::link_page_state()
{
    return *m_link_page_state;
}

MapPageState& MainWindow::map_page_state()
{
    return *m_map_page_state;
}

const MapPageState& MainWindow::map_page_state() const
{
    return *m_map_page_state;
}

std::unique_ptr<MainWindow> MainWindow::create(QString* error)
{
    register_symbol_font_once();

    auto engine = std::make_unique<QQmlApplicationEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    auto* images = new WindowImageProvider;
    engine->addImageProvider(QStringLiteral("window"), images);
    engine->addImageProvider(QStringLiteral("devicepicture"), new DevicePictureImages(engine.get()));
    engine->addImageProvider(QStringLiteral("plain"), new PlainPictureProvider);

    QQmlComponent component(engine.get(), QUrl(main_window_url));
    std::unique_ptr<QObject> object(component.create());
    auto* root = qobject_cast<QQuickWindow*>(object.get());
    if (!root) {
        if (error)
            *error = component.isError() ? component.errorString().trimmed()
                                         : QStringLiteral("the main window is not a window");
        return nullptr;
    }
    object.release();
    root->setIcon(program_icon());
    return std::unique_ptr<MainWindow>(new MainWindow(std::move(engine), root, images));
}

QQuickWindow* MainWindow::window() const
{
    return m_root.get();
}

void MainWindow::show()
{
    if (!m_root)
        return;
    m_root->show();
    m_root->raise();
    m_root->requestActivate();
}

void MainWindow::hide()
{
    if (m_root)
        m_root->hide();
}

bool MainWindow::is_visible() const
{
    return m_root && m_root->isVisible();
}

void MainWindow::open_task_page_by_title(const QString& title)
{
    if (m_root)
        QMetaObject::invokeMethod(m_root.get(), "open_task_page_by_title", Q_ARG(QVariant, QVariant(title)));
}

void MainWindow::ask_stop_sharing(const QString& share_name)
{
    if (m_root)
        QMetaObject::invokeMethod(m_root.get(), "ask_stop_sharing", Q_ARG(QVariant, QVariant(share_name)));
}

void MainWindow::open_share_folder_page()
{
    open_task_page_by_title(QStringLiteral("Share a Folder"));
    invoke_sharing_state_requested();
    invoke_share_search_requested();
}

void MainWindow::clear_shown_wifi_password()
{
    set_wifi_password_text(QString());
    set_wifi_password_shown(false);
    set_wifi_join_code(QImage());
    set_wifi_secret_message(QString());
}

core::LookValues MainWindow::looks() const
{
    return read_window_looks(looks_object());
}

void MainWindow::set_looks(const core::LookValues& values)
{
    write_window_looks(looks_object(), values);
}

QObject* MainWindow::root_object() const
{
    return m_root.get();
}

WindowImageProvider* MainWindow::image_store() const
{
    return m_images;
}

QObject* MainWindow::looks_object() const
{
    // The root hands out its engine's Looks singleton, so this reaches the very object its bindings read.
    return m_root ? m_root->property("looks").value<QObject*>() : nullptr;
}

void MainWindow::connect_callbacks()
{
    relay_root_signals(members(), this);
    auto* results = new WindowResultCallbacks(
        [this](const QString& password, int min_length) {
            return invoke_password_hint(password, min_length);
        },
        this);
    QQmlEngine::setObjectOwnership(results, QQmlEngine::CppOwnership);
    m_root->setProperty("result_callbacks", QVariant::fromValue(static_cast<QObject*>(results)));
}

} // namespace lib
