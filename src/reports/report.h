#pragma once

#include <QWidget>

// The report window "Report".
class report : public QWidget {
    Q_OBJECT
public:
    // Loads the single window when it is not loaded and shows it, modeless.
    static report* Show();

    explicit report(QWidget* parent = nullptr);
};
