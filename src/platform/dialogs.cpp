#include "platform/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>

#include "platform/file_types_by_name.h"

namespace platform {

namespace {

QMessageBox::Icon IconFor(int buttons) {
    switch (buttons & 0x70) {
        case msgbox::Critical:
            return QMessageBox::Critical;
        case msgbox::Question:
            return QMessageBox::Question;
        case msgbox::Exclamation:
            return QMessageBox::Warning;
        case msgbox::Information:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

class QtDialogs : public Dialogs {
  public:
    int MsgBox(const QString& prompt, int buttons, const QString& title) override {
        QMessageBox box(IconFor(buttons), title.isEmpty() ? QString(kApplicationTitle) : title,
                        prompt, QMessageBox::NoButton, QApplication::activeWindow());
        // Prompts carry device text, file names and database errors: text that looks like
        // markup is shown as it stands, never interpreted (nor its images loaded).
        box.setTextFormat(Qt::PlainText);
        if ((buttons & 7) == msgbox::YesNo) {
            QPushButton* yes = box.addButton(QMessageBox::Yes);
            QPushButton* no = box.addButton(QMessageBox::No);
            box.setDefaultButton((buttons & 0x300) == msgbox::DefaultButton2 ? no : yes);
            // Closing the box without choosing is not a "Yes".
            box.setEscapeButton(no);
            box.exec();
            return box.clickedButton() == yes ? msgbox::Yes : msgbox::No;
        }
        box.setDefaultButton(box.addButton(QMessageBox::Ok));
        box.exec();
        return msgbox::OK;
    }

    void Beep() override { QApplication::beep(); }

    std::optional<QString> ShowOpen(QWidget* parent, const QString& filter,
                                    int filterIndex) override;
};

QtDialogs& RealDialogs() {
    static QtDialogs real;
    return real;
}

Dialogs* installedDialogs = nullptr;

}  // namespace

std::optional<QString> QtDialogs::ShowOpen(QWidget* parent, const QString& filter,
                                           int filterIndex) {
    const QStringList filters = QtFileFilters(filter);
    QFileDialog dialog(parent);
    // Qt's own dialog, never the desktop's: a native dialog loaded into the process would read
    // the files it lists, the station's database among them, as Qt's own provider of icons
    // would.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    FileTypesByName typesByName;
    dialog.setIconProvider(&typesByName);
    // The station's Open dialog does not check that the named file or its folder exists:
    // the reader that takes the name reports a missing one with a message of its own.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The dialog keeps its entries with the blanks around them dropped: select the one
        // it holds at the index.
        const QStringList entries = dialog.nameFilters();
        const int index = filterIndex >= 1 && filterIndex <= entries.size() ? filterIndex : 1;
        dialog.selectNameFilter(entries.at(index - 1));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

namespace {

// Qt reads an entry's patterns from the parentheses that end its name, so a name that
// already ends with its own patterns, as "Text File (*.txt)" does, is an entry as it is.
bool EndsWithItsPatterns(const QString& name, const QStringList& patterns) {
    static const QRegularExpression trailing(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    static const QRegularExpression separators(QStringLiteral("[\\s;]+"));
    const QRegularExpressionMatch match = trailing.match(name);
    return match.hasMatch() && match.captured(1).split(separators, Qt::SkipEmptyParts) == patterns;
}

}  // namespace

QStringList QtFileFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& name = parts.at(i);
        // Patterns come separated by ";"; Qt separates them by spaces.
        QStringList patterns = parts.at(i + 1).split(u';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
        }
        patterns.removeAll(QString());
        if (patterns.isEmpty()) {
            continue;
        }
        result.append(EndsWithItsPatterns(name, patterns)
                          ? name
                          : QStringLiteral("%1 (%2)").arg(name, patterns.join(u' ')));
    }
    return result;
}

Dialogs& dialogs() {
    return installedDialogs ? *installedDialogs : RealDialogs();
}

void setDialogs(Dialogs* replacement) {
    installedDialogs = replacement == &RealDialogs() ? nullptr : replacement;
}

}  // namespace platform
