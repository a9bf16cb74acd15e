#pragma once

#include <QWidget>

// The settings window "Setting Form".
class settingform : public QWidget {
    Q_OBJECT
public:
    // Loads the single window when it is not loaded and shows it, modeless.
    static settingform* Show();

    explicit settingform(QWidget* parent = nullptr);
};
