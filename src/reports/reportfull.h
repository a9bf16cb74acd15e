#pragma once

#include <QWidget>

// The report window "Report With Head".
class reportfull : public QWidget {
    Q_OBJECT
public:
    // Loads the single window when it is not loaded and shows it, modeless.
    static reportfull* Show();

    explicit reportfull(QWidget* parent = nullptr);
};
