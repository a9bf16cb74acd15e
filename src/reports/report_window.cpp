#include "reports/report_window.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QThreadPool>
#include <exception>

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/recordset_model.h"
#include "platform/twips.h"
#include "platform/window_shell.h"
#include "reports/report_search.h"
#include "reports/report_statements.h"
#include "services/app_state.h"
#include "services/excel_export.h"
#include "services/failure_boundary.h"
#include "services/messages.h"
#include "services/station_connection.h"
#include "ui_report_window.h"

ReportWindow::ReportWindow(const QString& caption, platform::Statement& lastSearch,
                           std::vector<GridColumn> designedColumns, QWidget* parent)
    : QWidget(parent),
      ui(platform::SetUpUi<Ui::ReportWindow>(this)),
      strSQL(lastSearch),
      designedColumns_(std::move(designedColumns)) {
    setWindowTitle(caption);
    // A fixed single border: the window keeps its designed size and has no maximize button.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(platform::Pixels(15480), platform::Pixels(9225));
    platform::SetStationFont(*this);

    // The grid's first "Time" column is designed as a hair line.
    ui->DataGrid1->horizontalHeader()->setMinimumSectionSize(1);

    using modStrings::OnEvent;
    OnEvent(ui->cmdConnect, &QPushButton::clicked, this, [this] { cmdConnect_Click(); });
    OnEvent(ui->txt1_0, &QLineEdit::textChanged, this, [this] { txt1_Change(0); });
    OnEvent(ui->cmddelete, &QPushButton::clicked, this, [this] { cmddelete_Click(); });
    OnEvent(ui->cmdExcel, &QPushButton::clicked, this, [this] { cmdExcel_Click(); });
    Form_Load();
}

ReportWindow::~ReportWindow() = default;

void ReportWindow::Form_Load() {
    const QDate today = platform::clock().Now().date();
    ui->dt1->setDate(today);
    ui->dt2->setDate(today);
}

void ReportWindow::SearchProce() {
    // A search still running for an earlier text or dates is stopped also when this one fails
    // to start: its rows are no longer the window's.
    searches_.Cancel();
    modStrings::ShowFailures([this] {
        auto search = std::make_shared<reports::ReportSearch>(
            SelectList(), ui->txt1_0->text(), ui->dt1->date(), ui->dt2->date(), strSQL);
        searches_.Start([search] { return search->Fetch(); }, [search] { search->Interrupt(); });
    });
}

void ReportWindow::SearchEnded(reports::LatestSearch::Outcome outcome) {
    modStrings::ShowFailures([&outcome, this] {
        if (outcome.failure) {
            std::rethrow_exception(outcome.failure);
        }
        ShowRecords(std::move(outcome.records));
    });
}

void ReportWindow::SearchToTheEnd() {
    searches_.Cancel();
    modStrings::ShowFailures([this] {
        ShowRecords(reports::Search(SelectList(), ui->txt1_0->text(), ui->dt1->date(),
                                    ui->dt2->date(), strSQL));
    });
}

void ReportWindow::cmdConnect_Click() {
    SearchProce();
}

void ReportWindow::txt1_Change(int /*Index*/) {
    SearchProce();
}

void ReportWindow::cmddelete_Click() {
    const int answer =
        platform::dialogs().MsgBox(QStringLiteral("Are you sure delete all data"),
                                   platform::msgbox::YesNo | platform::msgbox::DefaultButton1,
                                   QString::fromLatin1(platform::kApplicationTitle));
    if (answer != platform::msgbox::Yes) {
        return;
    }
    const bool deleted = modStrings::ShowFailures([] {
        modStrings::OpenConnection(reports::DatabaseFile());
        modStrings::DbConn->Execute({QStringLiteral("delete from DB"), {}});
    });
    if (deleted) {
        SearchToTheEnd();
    }
}

void ReportWindow::cmdExcel_Click() {
    // The export runs whatever the search left in strSQL, also after a failed search: it then
    // reports its own failure after the search's.
    SearchToTheEnd();
    modStrings::ExportToExcel(modStrings::AppPath, QStringLiteral("db"), strSQL,
                              QStringLiteral("add"));
}

void ReportWindow::ShowAll() {
    // Silent by design: on a failure the grid keeps what it showed.
    modStrings::SkipFailure([this] {
        modStrings::OpenConnection(reports::DatabaseFile());
        std::shared_ptr<platform::Recordset> records;
        modStrings::OpenRecordset(reports::AllRowsStatement(), records, modStrings::DbConn);
        ShowRecords(std::move(records));
    });
}

void ReportWindow::ShowRecords(std::shared_ptr<platform::Recordset> records) {
    std::shared_ptr<platform::Recordset> previous = ui->Adodc1->Recordset();
    ui->Adodc1->setRecordset(std::move(records));

    // The previous model and its selection go with the previous record set.
    QAbstractItemModel* previousModel = ui->DataGrid1->model();
    QItemSelectionModel* previousSelection = ui->DataGrid1->selectionModel();
    std::vector<platform::RecordsetModel::Column> columns;
    for (const GridColumn& column : designedColumns_) {
        columns.push_back({column.caption, column.field});
    }
    ui->DataGrid1->setModel(
        new platform::RecordsetModel(ui->Adodc1->Recordset(), columns, ui->DataGrid1));
    delete previousSelection;
    delete previousModel;
    for (std::size_t c = 0; c < designedColumns_.size(); ++c) {
        ui->DataGrid1->setColumnWidth(int(c), platform::Pixels(designedColumns_[c].widthTwips));
    }
    // A result of a million rows takes tens of milliseconds to free: the previous one goes
    // on another thread, so that the window answers meanwhile.
    if (previous.use_count() == 1) {
        QThreadPool::globalInstance()->start(
            [released = std::move(previous)]() mutable { released.reset(); });
    }
}
