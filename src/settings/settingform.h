#pragma once

#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QLineEdit;

namespace Ui {
class settingform;
}

// The settings window "Setting Form": the field separator, the number of fields per record
// and the nine field headings of the station configuration file.
class settingform : public QWidget {
    Q_OBJECT
  public:
    // Loads the single window when it is not loaded and shows it, modeless.
    static settingform* Show();

    // Runs the load step.
    explicit settingform(QWidget* parent = nullptr);
    ~settingform() override;

    // The heading rows, field k in index k - 1.
    static constexpr int kHeadingRows = 9;

  private:
    void Form_Load();
    void txtdatacol_Change();
    void txtdatacol_KeyPress(qint16& KeyAscii);
    void txthead1_KeyPress(int Index, qint16& KeyAscii);
    void cmdUpdate_Click();

    void ShowHeadingRow(int Index, bool visible);

    std::unique_ptr<Ui::settingform> ui;
    std::array<QLabel*, kHeadingRows> Label3{};
    std::array<QLineEdit*, kHeadingRows> txthead1{};
};
