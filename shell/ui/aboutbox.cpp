/*
 * Builds the about dialog. It shows the product name larger and bold, then the program version,
 * the Qt version and the company database server's version, each centred, above a single OK button
 * that accepts.
 */
#include "shell/ui/aboutbox.h"

#include "app/core/appcontext.h"
#include "app/core/appversion.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAboutBox::TAboutBox(AppContext &context, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TAboutBox"));
    setWindowTitle(QStringLiteral("حول النظام"));
    setLayoutDirection(Qt::RightToLeft);

    auto *product = new QLabel(QStringLiteral("سجلان للحسابات العامة"), this);
    product->setObjectName(QStringLiteral("ProductName"));
    QFont f = product->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    product->setFont(f);

    auto *version = new QLabel(QStringLiteral("الاصدار %1").arg(GetAppVersion()), this);
    version->setObjectName(QStringLiteral("Version"));
    // Latin version texts keep their own order inside the right-to-left box.
    const auto latin = [](const QString &text) { return QChar(0x2066) + text + QChar(0x2069); };
    // qVersion() gives the running Qt library's version; latin() wraps it in U+2066 and U+2069
    // (left-to-right isolate and its pop), so its digits and dots keep their order in the
    // right-to-left box.
    auto *qt = new QLabel(latin(QStringLiteral("Qt %1").arg(QString::fromLatin1(qVersion()))), this);
    qt->setObjectName(QStringLiteral("QtVersion"));
    // An empty server version shows a fixed Arabic text instead, which is not wrapped because it
    // is already right-to-left.
    const QString serverVersion = context.companyConnection.serverVersion();
    auto *server = new QLabel(QStringLiteral("خادم قاعدة البيانات: %1")
                                  .arg(serverVersion.isEmpty() ? QStringLiteral("غير متصل") : latin(serverVersion)),
                              this);
    server->setObjectName(QStringLiteral("ServerVersion"));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("موافق"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OKButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    // The casts give the braced list a single element type, QWidget *, so that it forms an
    // initializer_list.
    for (QWidget *w : {static_cast<QWidget *>(product), static_cast<QWidget *>(version),
                       static_cast<QWidget *>(qt), static_cast<QWidget *>(server)}) {
        layout->addWidget(w, 0, Qt::AlignHCenter);
    }
    layout->addWidget(buttons);
}
