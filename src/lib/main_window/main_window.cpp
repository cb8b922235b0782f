#include "lib/main_window/main_window.h"

#include "lib/window/symbol_font.h"
#include "lib/window/window_image_provider.h"
#include "lib/window/window_result_callbacks.h"

#include <QIcon>
#include <QQmlApplicationEngine>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(ZorvikPlugin)
Q_IMPORT_QML_PLUGIN(Zorvik_NativePlugin)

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

} // namespace

MainWindow::MainWindow(std::unique_ptr<QQmlApplicationEngine> engine, QQuickWindow* root, WindowImageProvider* images)
    : m_engine(std::move(engine))
    , m_root(root)
    , m_images(images)
{
    attach_models();
    connect_callbacks();
}

MainWindow::~MainWindow() = default;

ZORVIK_WINDOW_FACADE_DEFINITIONS(MainWindow, ZORVIK_MAIN_WINDOW_MEMBERS)

const std::vector<WindowMember>& MainWindow::members()
{
    static const std::vector<WindowMember> table{ZORVIK_WINDOW_MEMBER_TABLE(ZORVIK_MAIN_WINDOW_MEMBERS)};
    return table;
}

std::unique_ptr<MainWindow> MainWindow::create(QString* error)
{
    register_symbol_font_once();

    auto engine = std::make_unique<QQmlApplicationEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    auto* images = new WindowImageProvider;
    engine->addImageProvider(QStringLiteral("window"), images);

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
    root->setIcon(QIcon(program_icon_path));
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

core::LookValues MainWindow::looks() const
{
    core::LookValues values;
    const QObject* looks = looks_object();
    if (!looks)
        return values;
    values.main_button_style = looks->property("main_button_style").toInt();
    values.dark = looks->property("dark").toBool();
    values.theme_number = looks->property("theme_number").toInt();
    values.hue_shift = looks->property("hue_shift").toFloat();
    values.accent_hue_shift = looks->property("accent_hue_shift").toFloat();
    values.accent_saturation_factor = looks->property("accent_saturation_factor").toFloat();
    values.accent_value_factor = looks->property("accent_value_factor").toFloat();
    values.saturation_factor = looks->property("saturation_factor").toFloat();
    values.button_style = looks->property("button_style").toInt();
    values.dim_light_backgrounds = looks->property("dim_light_backgrounds").toBool();
    values.light_saturation_factor = looks->property("light_saturation_factor").toFloat();
    values.value_factor = looks->property("value_factor").toFloat();
    return values;
}

void MainWindow::set_looks(const core::LookValues& values)
{
    QObject* looks = looks_object();
    if (!looks)
        return;
    looks->setProperty("main_button_style", values.main_button_style);
    looks->setProperty("dark", values.dark);
    looks->setProperty("theme_number", values.theme_number);
    looks->setProperty("hue_shift", static_cast<double>(values.hue_shift));
    looks->setProperty("accent_hue_shift", static_cast<double>(values.accent_hue_shift));
    looks->setProperty("accent_saturation_factor", static_cast<double>(values.accent_saturation_factor));
    looks->setProperty("accent_value_factor", static_cast<double>(values.accent_value_factor));
    looks->setProperty("saturation_factor", static_cast<double>(values.saturation_factor));
    looks->setProperty("button_style", values.button_style);
    looks->setProperty("dim_light_backgrounds", values.dim_light_backgrounds);
    looks->setProperty("light_saturation_factor", static_cast<double>(values.light_saturation_factor));
    looks->setProperty("value_factor", static_cast<double>(values.value_factor));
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
