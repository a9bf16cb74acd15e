#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>

#include "capture/frmCLientMain.h"
#include "support/fake_clock.h"
#include "support/fake_device.h"
#include "support/fake_dialogs.h"
#include "support/program_folder.h"

// A main window in a program folder of its own, with dialogs and a clock that tests
// control. The INI file and the database are made per test before Load().
class MainWindowTest : public ::testing::Test {
  protected:
    // Section Param of quillet.INI, one "key=value" line each.
    void WriteIni(const QStringList& paramLines);
    // A standard station: separator ",", three fields, the database made.
    void SetUpStation(const QString& separator = ",", const QString& fieldCount = "3");
    // Makes the window, runs its load step and shows it.
    void Load();

    template <class Control>
    Control* control(const char* name) const {
        auto* found = window->findChild<Control*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString pane() const;
    // Connects the window to the fake device and waits until both ends see the link.
    void ConnectToDevice();
    // Sends one record from the device and waits until the station has handled it.
    void Arrive(const QByteArray& record);
    // The capture lines of a file as they were written, dated by the fake clock.
    QString captureFile() const;
    QString errorFile() const;
    // The date suffix that the fake clock gives every capture line.
    QString dated() const;

    ProgramFolder folder;
    FakeDialogs dialogs;
    FakeClock clock{QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53))};
    FakeDevice device;
    std::unique_ptr<frmCLientMain> window;
};
