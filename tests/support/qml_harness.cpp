#include "support/qml_harness.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <stdexcept>

namespace test
{

QQuickItem* required_item(QQuickItem* found, const std::string& what)
{
    if (!found)
        throw std::runtime_error(what);
    return found;
}

QmlHarness::QmlHarness()
    : m_engine(std::make_unique<QQmlEngine>())
{
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
}

QmlHarness::~QmlHarness()
{
    // The root and its window go before the engine their bindings live in.
    m_root.reset();
    m_own_window.reset();
}

QUrl QmlHarness::module_url(const QString& file_name)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Zorvik/") + file_name);
}

bool QmlHarness::load(const QUrl& url, const QVariantMap& properties, QString* error)
{
    QQmlComponent component(m_engine.get(), url);
    return create(component, properties, error);
}

bool QmlHarness::load_text(const QByteArray& qml, const QVariantMap& properties, QString* error)
{
    QQmlComponent component(m_engine.get());
    component.setData(qml, module_url(QStringLiteral("HarnessText.qml")));
    return create(component, properties, error);
}

bool QmlHarness::create(QQmlComponent& component, const QVariantMap& properties, QString* error)
{
    m_root.reset();
    m_own_window.reset();
    if (component.isError()) {
        if (error)
            *error = component.errorString();
        return false;
    }
    m_root.reset(component.createWithInitialProperties(properties));
    if (!m_root) {
        if (error)
            *error = component.errorString();
        return false;
    }
    if (auto* item = qobject_cast<QQuickItem*>(m_root.get())) {
        m_own_window = std::make_unique<QQuickWindow>();
        item->setParentItem(m_own_window->contentItem());
        const qreal width = item->width() > 0 ? item->width() : item->implicitWidth();
        const qreal height = item->height() > 0 ? item->height() : item->implicitHeight();
        m_own_window->resize(qMax(1, qRound(width)), qMax(1, qRound(height)));
    }
    return true;
}

QObject* QmlHarness::root() const
{
    return m_root.get();
}

QQuickWindow* QmlHarness::window() const
{
    if (m_own_window)
        return m_own_window.get();
    return qobject_cast<QQuickWindow*>(m_root.get());
}

bool QmlHarness::set_property(const char* name, const QVariant& value)
{
    return m_root && m_root->setProperty(name, value);
}

QVariant QmlHarness::property(const char* name) const
{
    return m_root ? m_root->property(name) : QVariant();
}

QQuickItem* QmlHarness::find_item(const QString& object_name) const
{
    return find_item(m_root.get(), object_name);
}

QQuickItem* QmlHarness::find_item(QObject* root, const QString& object_name)
{
    if (!root)
        return nullptr;
    if (auto* window = qobject_cast<QQuickWindow*>(root))
        root = window->contentItem();
    if (auto* item = qobject_cast<QQuickItem*>(root); item && item->objectName() == object_name)
        return item;
    // Visual children first (Loader and Repeater items are not QObject children of their delegates' parents).
    if (auto* item = qobject_cast<QQuickItem*>(root)) {
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = find_item(child, object_name))
                return found;
        }
    }
    return root->findChild<QQuickItem*>(object_name);
}

QRectF QmlHarness::scene_geometry(const QQuickItem* item)
{
    if (!item)
        return {};
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QImage QmlHarness::grab() const
{
    return grab(window());
}

QImage QmlHarness::grab(QQuickWindow* window)
{
    if (!window)
        return {};
    // Lets pending polish and layout work finish so the picture shows the current state.
    QCoreApplication::processEvents();
    return window->grabWindow();
}

QImage QmlHarness::grab_item(const QQuickItem* item) const
{
    const QImage whole = grab();
    if (whole.isNull() || !item)
        return {};
    const qreal ratio = whole.devicePixelRatio();
    const QRectF area = scene_geometry(item);
    return whole.copy(QRectF(area.topLeft() * ratio, area.size() * ratio).toAlignedRect());
}

} // namespace test
