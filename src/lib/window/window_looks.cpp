#include "lib/window/window_looks.h"

#include <QObject>
#include <QVariant>

namespace lib
{

core::LookValues read_window_looks(const QObject* looks)
{
    core::LookValues values;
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

void write_window_looks(QObject* looks, const core::LookValues& values)
{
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

QObject* root_looks_object(const QObject* root)
{
    return root ? root->property("looks").value<QObject*>() : nullptr;
}

void copy_window_looks(const QObject* from_root, QObject* to_root)
{
    const QObject* from = root_looks_object(from_root);
    QObject* to = root_looks_object(to_root);
    if (from && to && from != to)
        write_window_looks(to, read_window_looks(from));
}

} // namespace lib
