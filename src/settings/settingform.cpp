#include "settings/settingform.h"

#include <exception>

#include "platform/form_instance.h"
#include "platform/window_shell.h"
#include "services/config_keys.h"
#include "services/conversions.h"
#include "services/failure_boundary.h"
#include "services/ini.h"
#include "services/messages.h"
#include "settings/key_press.h"
#include "settings/typed_length_limit.h"
#include "ui_settingform.h"

namespace {

constexpr int kSplitMaxLength = 1;
constexpr int kDataColMaxLength = 1;
constexpr int kHeadingMaxLength = 15;
constexpr qint16 kBlank = 32;

}  // namespace

settingform* settingform::Show() {
    return platform::ShowOnce<settingform>();
}

settingform::settingform(QWidget* parent)
    : QWidget(parent), ui(platform::SetUpUi<Ui::settingform>(this)) {
    platform::SetStationFont(*this);

    Label3 = {ui->Label3_0, ui->Label3_1, ui->Label3_2, ui->Label3_3, ui->Label3_4,
              ui->Label3_5, ui->Label3_6, ui->Label3_7, ui->Label3_8};
    txthead1 = {ui->txthead1_0, ui->txthead1_1, ui->txthead1_2, ui->txthead1_3, ui->txthead1_4,
                ui->txthead1_5, ui->txthead1_6, ui->txthead1_7, ui->txthead1_8};

    LimitTypedLength(*ui->txtDataSplit, kSplitMaxLength);
    LimitTypedLength(*ui->txtdatacol, kDataColMaxLength);
    // Every handler runs inside the failure boundary; the load step and "Update" show their
    // failures, the others skip them.
    using modStrings::SkipFailure;
    OnKeyPress(*ui->txtdatacol,
               [this](qint16& KeyAscii) { SkipFailure([&] { txtdatacol_KeyPress(KeyAscii); }); });
    modStrings::OnEvent(ui->txtdatacol, &QLineEdit::textChanged, this,
                        [this] { txtdatacol_Change(); });
    for (int Index = 0; Index < kHeadingRows; ++Index) {
        LimitTypedLength(*txthead1[Index], kHeadingMaxLength);
        OnKeyPress(*txthead1[Index], [this, Index](qint16& KeyAscii) {
            SkipFailure([&] { txthead1_KeyPress(Index, KeyAscii); });
        });
    }
    modStrings::OnEvent(ui->cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });

    platform::CentreOnScreen(*this);
    Form_Load();
}

settingform::~settingform() = default;

void settingform::Form_Load() {
    modStrings::ShowFailures([this] {
        SetBoxText(*ui->txtDataSplit, modStrings::ReadParam(modStrings::kKeyDataSplit));
        // A value read here runs the Change step, which shows the heading rows.
        SetBoxText(*ui->txtdatacol, modStrings::ReadParam(modStrings::kKeyDataCol));
        for (int k = 1; k <= kHeadingRows; ++k) {
            SetBoxText(*txthead1[k - 1], modStrings::ReadParam(modStrings::HeadKey(k)));
        }
    });
}

void settingform::txtdatacol_Change() {
    for (int Index = 0; Index < kHeadingRows; ++Index) {
        ShowHeadingRow(Index, false);
    }
    const double n = modStrings::Val(ui->txtdatacol->text());
    for (int k = 1; k <= kHeadingRows && k <= n; ++k) {
        ShowHeadingRow(k - 1, true);
    }
}

void settingform::txtdatacol_KeyPress(qint16& KeyAscii) {
    modStrings::OnlyNumeric(KeyAscii);
}

void settingform::txthead1_KeyPress(int /*Index*/, qint16& KeyAscii) {
    if (KeyAscii == kBlank) {
        KeyAscii = 0;
    }
}

void settingform::cmdUpdate_Click() {
    modStrings::ShowFailures([this] {
        modStrings::WriteParam(modStrings::kKeyDataSplit, ui->txtDataSplit->text());
        modStrings::WriteParam(modStrings::kKeyDataCol, ui->txtdatacol->text());
        // Hidden rows are written too: a heading outlives a smaller field count.
        for (int k = 1; k <= kHeadingRows; ++k) {
            modStrings::WriteParam(modStrings::HeadKey(k), txthead1[k - 1]->text());
        }
        modStrings::ShowMsg(QStringLiteral("Setting Update "));
    });
}

void settingform::ShowHeadingRow(int Index, bool visible) {
    Label3[Index]->setVisible(visible);
    txthead1[Index]->setVisible(visible);
}
